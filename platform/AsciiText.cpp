/*
 * Changes the case of whole strings and orders strings ignoring case, using the header's inline
 * one-character forms.
 */
#include "platform/AsciiText.h"

#include <algorithm>

std::string UpperAscii(std::string text) {
    for (char& c : text)
        c = UpperAscii(c);
    return text;
}

std::string LowerAscii(std::string text) {
    for (char& c : text)
        c = LowerAscii(c);
    return text;
}

bool LessTextAscii(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Bytes are compared as unsigned, so national letters above 127 sort after every ASCII
        // letter.
        return static_cast<unsigned char>(LowerAscii(x)) <
               static_cast<unsigned char>(LowerAscii(y));
    });
}
