// Text helpers shared by the editor and the installer: fields of a separated text and
// the lookup of a language text by its key. Letter case and trimming come from
// platform/AsciiText.h, which the layers below use too.
#pragma once

#include "platform/AsciiText.h"

#include <string>
#include <string_view>
#include <vector>

// The n-th field (from 1) of a text split at one separator character, without quoting or
// trimming; empty when there is no such field.
std::string GetField(std::string_view text, int n, char separator);

// The text with every character a replaced by b.
std::string ReplaceChar(std::string text, char a, char b);

// The language-text rule of both programs over a list of "key=value" lines: the value of
// the first line whose key (everything before the first '=') matches ignoring letter
// case; the default when there is none or the value is empty; then every '|' becomes a
// carriage return.
std::string LookupText(const std::vector<std::string>& texts, std::string_view key,
                       std::string_view englishDefault);
