/*
 * Escapes and decodes the three entities &lt; &gt; and &amp; in texts written between tags.
 */
#include "MarkupText.h"

std::string EscapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

std::string DecodeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("&lt;")) {
            out += '<';
            // The skip plus the loop's ++i passes the whole four-character entity.
            i += 3;
        } else if (rest.starts_with("&gt;")) {
            out += '>';
            i += 3;
        } else if (rest.starts_with("&amp;")) {
            // A single pass never decodes its own output: "&amp;lt;" becomes "&lt;", not "<".
            out += '&';
            i += 4;
        } else {
            out += text[i];
        }
    }
    return out;
}
