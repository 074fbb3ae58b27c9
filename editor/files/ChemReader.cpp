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
#include <vector>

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

// What an atom item gives the molecule.
struct TAtomText {
    int Slot = -1;
    std::string_view Symbol; // a view into the parsed text
    double X = 0, Y = 0, Z = 0;
};

// The atoms of the document in document order, read before the molecule changes so that
// a document naming an atom id beyond the slot bound is refused with the molecule as it
// was: false, with the reason for the first such id.
bool ReadAtoms(const fxml::TXML& xml, const TChemLayout& layout, fxml::TAttributes& attributes,
               std::vector<TAtomText>& atoms, std::string* reason) {
    atoms.reserve(size_t(std::count(layout.Roles.begin(), layout.Roles.end(), TChemRole::Atom)));
    for (size_t i = 0; i < layout.Roles.size(); ++i) {
        if (layout.Roles[i] != TChemRole::Atom)
            continue;
        fxml::ParseAttributes(xml.Items()[i].Tag, attributes);
        const std::string_view id = attributes.Value("id");
        if (IsIdBeyondBound(id)) {
            if (reason)
                *reason = RefusalOfId(id);
            return false;
        }
        atoms.push_back({SlotOfId(id), attributes.Value("symbol"),
                         Coordinate(attributes.Value("x")), Coordinate(attributes.Value("y")),
                         Coordinate(attributes.Value("z"))});
    }
    return true;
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

void ReadWire(TMolekula& m, const fxml::TAttributes& a) {
    m.AddWire(SlotOfId(a.Value("id1")), SlotOfId(a.Value("id2")),
              platform::IntOr(a.Value("typ"), 1));
}

// Replaces the molecule by the one the parsed document describes.
bool LoadFromXml(TMolekula& m, const fxml::TXML& xml, const TChemLayout& layout,
                 std::string* reason) {
    fxml::TAttributes attributes;
    std::vector<TAtomText> atoms;
    if (!ReadAtoms(xml, layout, attributes, atoms, reason))
        return false;

    StartLoading(m);
    // A document without any element keeps the title; otherwise the title element decides.
    if (!xml.Items().empty()) {
        std::string title;
        xml.FindText("title", title);
        m.SetTitle(DecodeMarkup(title));
    }
    // Items are taken in document order: a wire joins only atoms read before it.
    auto atom = atoms.begin();
    for (size_t i = 0; i < layout.Roles.size(); ++i) {
        switch (layout.Roles[i]) {
        case TChemRole::Settings:
            fxml::ParseAttributes(xml.Items()[i].Tag, attributes);
            ReadSettings(m, attributes);
            break;
        case TChemRole::Atom:
            m.AddAtom(atom->Slot, atom->Symbol, atom->X, atom->Y, atom->Z);
            ++atom;
            break;
        case TChemRole::Wire:
            fxml::ParseAttributes(xml.Items()[i].Tag, attributes);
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
    return LoadFromXml(m, xml, ChemLayout(xml), reason);
}

bool LoadFromText(TMolekula& m, std::string_view text, std::string* reason, TChemLayout* layout) {
    fxml::TXML xml;
    xml.LoadFromText(text);
    TChemLayout own;
    TChemLayout& used = layout ? *layout : own;
    used = ChemLayout(xml);
    return LoadFromXml(m, xml, used, reason);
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
