/*
 * Splits separated text, swaps characters and looks up language texts. LookupText passes its
 * result through ReplaceChar so that '|' in a value becomes a line break.
 */
#include "Texts.h"

std::string GetField(std::string_view text, int n, char separator) {
    if (n < 1)
        return {};
    size_t start = 0;
    // Steps past n-1 separators. For "a,b,c" with n=3, start moves to 2 and then 4, and the field
    // "c" runs to the end. With n=4 the third search fails and the result is empty.
    for (int field = 1; field < n; ++field) {
        const size_t sep = text.find(separator, start);
        if (sep == std::string_view::npos)
            return {};
        start = sep + 1;
    }
    const size_t end = text.find(separator, start);
    return std::string(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
}

std::string ReplaceChar(std::string text, char a, char b) {
    for (char& c : text)
        if (c == a)
            c = b;
    return text;
}

std::string LookupText(const std::vector<std::string>& texts, std::string_view key,
                       std::string_view englishDefault) {
    std::string value;
    for (const std::string& line : texts) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos && SameTextAscii(std::string_view(line).substr(0, eq), key)) {
            value = line.substr(eq + 1);
            break;
        }
    }
    // Only the first matching line counts, even when its value is empty; an empty value also falls
    // back to the default.
    if (value.empty())
        value = englishDefault;
    return ReplaceChar(std::move(value), '|', '\r');
}
