// Letter case and white space of 8-bit texts, for every layer above: keys, names, paths
// and language texts are compared ignoring the case of ASCII letters only, so the
// national letters of a code page never change under a locale.
#pragma once

#include <string>
#include <string_view>

char UpperAscii(char c);
char LowerAscii(char c);
// Upper- or lower-cases ASCII letters only (8-bit national letters stay as they are).
std::string UpperAscii(std::string text);
std::string LowerAscii(std::string text);
bool SameTextAscii(std::string_view a, std::string_view b);
// Orders texts ignoring the letter case of ASCII letters.
bool LessTextAscii(std::string_view a, std::string_view b);

// The text without leading and trailing spaces and control characters.
std::string_view Trim(std::string_view text);
