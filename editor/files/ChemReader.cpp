#include "ChemReader.h"

#include "ChemLayout.h"
#include "FlatXml.h"
#include "ImportDocument.h"
#include "MarkupText.h"
#include "editor/core/Molekula.h"
#include "platform/Numbers.h"
#include "shared/Texts.h"

#include <algorithm>
#include <cmath>

namespace {

// A coordinate in file units; 0 when it is not a number, and also when it is too large
// for the model to hold in hundredths (it would turn into an infinity).
double Coordinate(std::string_view text) {
    double v = 0;
    if (!platform::ParseNumber(text, v) || !std::isfinite(v * 100))
        return 0;
    return v;
}

double Coordinate(double v) {
    return std::isfinite(v * 100) ? v : 0;
}

// Atom slot of a file id (slot + 1); -1 for ids that are not positive integers, which
// appends (atoms) or is refused (wires). Atom ids beyond the slot bound never get here:
// the document is refused first.
int SlotOfId(std::string_view text) {
    const int32_t id = platform::IntOr(text, 0);
    return id > 0 ? id - 1 : -1;
}

// Whether a tag holds a run of eight digits, the shortest that can name an id beyond
// the slot bound; it spares parsing every atom's attributes twice.
bool HasLongNumber(std::string_view tag) {
    int run = 0;
    for (char c : tag) {
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        if (run == 8)
            return true;
    }
    return false;
}

// A positive integer id beyond the slot bound, however many digits it has (so also one
// too large for a 32-bit integer).
bool IsIdBeyondBound(std::string_view text) {
    if (text.size() < 8) // at most seven digits: below the bound
        return false;
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
    const std::string bound = std::to_string(MaxAtomSlots);
    return text.size() > bound.size() || (text.size() == bound.size() && text > bound);
}

std::string RefusalOfId(std::string_view id) {
    return "atom id " + std::string(Trim(id)) + " is larger than the largest supported id " +
           std::to_string(MaxAtomSlots);
}

// The first atom id beyond the slot bound, as a reason to refuse the document; empty
// when there is none.
std::string OversizedAtomId(const fxml::TXML& xml, const TChemLayout& layout,
                            fxml::TAttributes& attributes) {
    for (size_t i = 0; i < layout.Roles.size(); ++i) {
        if (layout.Roles[i] != TChemRole::Atom || !HasLongNumber(xml.Items()[i].Tag))
            continue;
        fxml::ParseAttributes(xml.Items()[i].Tag, attributes);
        if (IsIdBeyondBound(attributes.Value("id")))
            return RefusalOfId(attributes.Value("id"));
    }
    return {};
}

void ReadSettings(TMolekula& m, const fxml::TAttributes& a) {
    double v = 0;
    if (const std::string_view t = a.Value("MinFactor"); !t.empty())
        m.MinFactor = platform::ParseNumber(t, v) ? v : 0.2;
    if (const std::string_view t = a.Value("MaxFactor"); !t.empty())
        m.MaxFactor = platform::ParseNumber(t, v) ? v : 2.5;
    if (const std::string_view t = a.Value("BallFactor"); !t.empty())
        m.BallFactor = platform::LeadingNumber(t);
    // The factor is clamped even when the element leaves it out, and a range whose bounds
    // are crossed only raises it: the save writes the factor back, so it must read back
    // the same, or the ball size would change on every open and save.
    if (!(m.BallFactor >= m.MinFactor))
        m.BallFactor = m.MinFactor;
    else if (m.BallFactor > m.MaxFactor && m.MaxFactor >= m.MinFactor)
        m.BallFactor = m.MaxFactor;
}

// What every load starts with: an empty molecule at the starting angles.
void StartLoading(TMolekula& m) {
    m.ClearAtoms();
    m.ClearWires();
    m.SetAngleX(0);
    m.SetAngleY(0);
    m.SetAngleZ(0);
    m.BallFactor = 1.0;
}

void ReadAtom(TMolekula& m, const fxml::TAttributes& a) {
    m.AddAtom(SlotOfId(a.Value("id")), a.Value("symbol"), Coordinate(a.Value("x")),
              Coordinate(a.Value("y")), Coordinate(a.Value("z")));
}

void ReadWire(TMolekula& m, const fxml::TAttributes& a) {
    m.AddWire(SlotOfId(a.Value("id1")), SlotOfId(a.Value("id2")),
              platform::IntOr(a.Value("typ"), 1));
}

// Replaces the molecule by the one the parsed document describes.
bool LoadFromXml(TMolekula& m, const fxml::TXML& xml, std::string* reason) {
    const TChemLayout layout = ChemLayout(xml);
    fxml::TAttributes attributes;
    if (std::string refused = OversizedAtomId(xml, layout, attributes); !refused.empty()) {
        if (reason)
            *reason = std::move(refused);
        return false;
    }

    StartLoading(m);
    // A document without any element keeps the title; otherwise the title element decides.
    if (!xml.Items().empty()) {
        std::string title;
        xml.FindText("title", title);
        m.SetTitle(DecodeMarkup(title));
    }
    for (size_t i = 0; i < layout.Roles.size(); ++i) {
        if (layout.Roles[i] == TChemRole::Ignored)
            continue;
        fxml::ParseAttributes(xml.Items()[i].Tag, attributes);
        switch (layout.Roles[i]) {
        case TChemRole::Settings:
            ReadSettings(m, attributes);
            break;
        case TChemRole::Atom:
            ReadAtom(m, attributes);
            break;
        case TChemRole::Wire:
            ReadWire(m, attributes);
            break;
        case TChemRole::Ignored:
            break;
        }
    }
    m.FitToView();
    return true;
}

} // namespace

bool LoadFromStrings(TMolekula& m, const platform::Lines& lines, std::string* reason) {
    fxml::TXML xml;
    xml.LoadFromStrings(lines);
    return LoadFromXml(m, xml, reason);
}

bool LoadFromText(TMolekula& m, std::string_view text, std::string* reason) {
    fxml::TXML xml;
    xml.LoadFromText(text);
    return LoadFromXml(m, xml, reason);
}

bool LoadFromImport(TMolekula& m, const TImportDocument& doc, std::string* reason) {
    // Values that the text would not give back as they are held go the way of the text.
    if (!doc.ValuesReadAsHeld())
        return LoadFromStrings(m, doc.ToLines(), reason);
    for (const TImportAtom& atom : doc.Atoms) {
        if (IsIdBeyondBound(atom.Id.View())) {
            if (reason)
                *reason = RefusalOfId(atom.Id.View());
            return false;
        }
    }
    // The importers' header texts are escaped, so only the atoms and wires sections hold
    // items the reader takes, and the title element is the one the importer wrote.
    StartLoading(m);
    m.SetTitle(doc.Title());
    m.Atoms.reserve(doc.Atoms.size());
    m.Wires.reserve(doc.Wires.size());
    for (const TImportAtom& atom : doc.Atoms)
        m.AddAtom(SlotOfId(atom.Id.View()), atom.Symbol.View(), Coordinate(atom.X),
                  Coordinate(atom.Y), Coordinate(atom.Z));
    for (const TImportWire& wire : doc.Wires)
        m.AddWire(SlotOfId(wire.Id1.View()), SlotOfId(wire.Id2.View()),
                  doc.WiresTyped ? platform::IntOr(wire.Typ.View(), 1) : 1);
    m.FitToView();
    return true;
}
