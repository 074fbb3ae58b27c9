// Texts written between tags of a .chem document: '<', '>' and '&' are written as the
// entities &lt; &gt; &amp;, so a header line of a foreign file can never be taken for
// markup, and the title is decoded again when the reader takes it.
#pragma once

#include <string>
#include <string_view>

std::string EscapeMarkup(std::string_view text);
// Decodes &lt; &gt; and &amp; in one pass from the left; anything else stays as it is.
std::string DecodeMarkup(std::string_view text);
