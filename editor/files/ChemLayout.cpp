/*
 * Walks the parsed items once, in document order, with a small section state, giving each item its
 * role and collecting the stretches a load reads. Closing tags come as a separate list: before
 * each item, closeUpTo consumes those lying before it, so a section's own closing tag ends its
 * span there. A section with no closing tag ends at its last item once the next section or root
 * start tag comes, or at the end.
 */
#include "ChemLayout.h"

#include "platform/AsciiText.h"

namespace {

enum class Section { BeforeRoot, InRoot, InAtoms, InWires };

} // namespace

TChemLayout ChemLayout(const fxml::TXML& xml) {
    TChemLayout layout;
    const std::vector<fxml::TXMLItem>& items = xml.Items();
    const std::vector<fxml::TXMLClosing>& closings = xml.Closings();
    layout.Roles.assign(items.size(), TChemRole::Ignored);

    Section section = Section::BeforeRoot;
    TChemSpan open;         // the current section's stretch so far
    // Pushes a span only when an atoms or wires section is open; from InRoot it changes nothing,
    // so callers may call it freely.
    auto endSection = [&] { // at the last item read in it
        if (section == Section::InAtoms || section == Section::InWires)
            layout.Read.push_back(open);
        section = Section::InRoot;
    };
    size_t next = 0; // next closing tag to look at
    auto closeUpTo = [&](size_t itemIndex) {
        // A closing tag with ItemsBefore <= i precedes item i; next only moves forward, so each
        // closing tag is looked at once.
        for (; next < closings.size() && closings[next].ItemsBefore <= itemIndex; ++next) {
            const std::string_view name = closings[next].Name();
            if ((section == Section::InAtoms && SameTextAscii(name, "atoms")) ||
                (section == Section::InWires && SameTextAscii(name, "wires"))) {
                const std::string_view tag = closings[next].Tag;
                open.End = size_t(tag.data() - xml.Source().data()) + tag.size();
                endSection();
            }
        }
    };

    for (size_t i = 0; i < items.size(); ++i) {
        closeUpTo(i);
        const fxml::TXMLItem& item = items[i];
        const std::string_view name = item.Name();
        const TChemSpan tag{xml.TagBegin(item), xml.TagEnd(item)};
        if (SameTextAscii(name, "tevanochem")) {
            // Only the first root start tag sets RootEnd; a later one just closes any open
            // section.
            if (section == Section::BeforeRoot)
                layout.RootEnd = tag.End;
            else
                endSection();
            section = Section::InRoot;
        } else if (section == Section::BeforeRoot) {
            continue;
        } else if (SameTextAscii(name, "atoms") || SameTextAscii(name, "wires")) {
            endSection();
            section = SameTextAscii(name, "atoms") ? Section::InAtoms : Section::InWires;
            open = tag;
        } else if (SameTextAscii(name, "settings")) {
            layout.Roles[i] = TChemRole::Settings;
            // Inside a section, a settings tag only stretches the section's span, keeping the
            // spans free of overlap.
            if (section == Section::InRoot)
                layout.Read.push_back(tag);
            else
                open.End = tag.End;
        } else if (section == Section::InAtoms || section == Section::InWires) {
            layout.Roles[i] = section == Section::InAtoms ? TChemRole::Atom : TChemRole::Wire;
            open.End = tag.End;
        }
    }
    closeUpTo(items.size());
    // Closes a section still open at the end of the document.
    endSection();
    return layout;
}
