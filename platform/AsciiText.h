// Letter case and white space of 8-bit texts, for every layer above: keys, names, paths
// and language texts are compared ignoring the case of ASCII letters only, so the
// national letters of a code page never change under a locale.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// The one-character forms, the comparison and Trim are inline: file readers call them for
// every attribute of every atom.
inline char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}
inline char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
// Upper- or lower-cases ASCII letters only (8-bit national letters stay as they are).
std::string UpperAscii(std::string text);
std::string LowerAscii(std::string text);
inline bool SameTextAscii(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}
// Orders texts ignoring the letter case of ASCII letters.
bool LessTextAscii(std::string_view a, std::string_view b);

// The text without leading and trailing spaces and control characters.
inline std::string_view Trim(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}
