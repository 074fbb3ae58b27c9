/*
 * Helpers shared by the importers: slicing fixed-width record columns, four-decimal coordinate
 * text, and the declaration and root of a new .chem document.
 */
#include "editor/files/ImportHelpers.h"

#include "platform/Numbers.h"

namespace conv {

// Columns are 1-based and inclusive, so Columns("ABCDEFG", 4, 6) is "DEF"; a line that ends early
// gives fewer characters or none.
std::string_view Columns(std::string_view line, size_t from, size_t to) {
    if (from > line.size())
        return {};
    return line.substr(from - 1, to - from + 1);
}

std::string FormatCoordinate(double value) {
    // Correctly rounded like "%.4f", but always with a point.
    std::string text;
    platform::AppendFixedPoint(text, value, 4);
    return text;
}

mxml::TXMLNode* StartDocument(mxml::TXML& doc) {
    mxml::TXMLNode* declaration = doc.Root.AddChild();
    declaration->Raw = true;
    declaration->Data = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    return doc.Root.AddChild("tevanochem");
}

} // namespace conv
