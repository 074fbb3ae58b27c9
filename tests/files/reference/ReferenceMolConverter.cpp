// The molfile walk: header lines, counts line, atom block, bond block.
//
// Atom numbers count every line of the atom block, also lines whose coordinates do not
// parse (those are skipped), so the bond lines keep pointing at the right atoms; the
// skipped atom leaves a gap in the numbering. Bond fields are copied unchecked: the .chem
// reader drops wires whose atom numbers are not valid.
#include "editor/files/MolConverter.h"

#include "ReferenceNumbers.h"
#include "platform/Numbers.h"
#include "shared/Texts.h"
#include "shared/XmlDocument.h"

#include <string>

namespace {

using refconv::Columns;

bool ParseCoordinate(std::string_view line, size_t from, double& value) {
    return refconv::ParseNumber(Trim(Columns(line, from, from + 9)), value);
}

void AddAtom(mxml::TXMLNode& atoms, int number, std::string_view line) {
    double x, y, z;
    if (!ParseCoordinate(line, 1, x) || !ParseCoordinate(line, 11, y) ||
        !ParseCoordinate(line, 21, z))
        return;
    mxml::TXMLNode* item = atoms.AddChild("item");
    item->Attributes.reserve(5); // id, symbol, x, y, z
    item->SetAttribute("id", std::to_string(number));
    item->SetAttribute("symbol", Trim(Columns(line, 31, 33)));
    item->SetAttribute("x", refconv::FormatCoordinate(x));
    item->SetAttribute("y", refconv::FormatCoordinate(y));
    item->SetAttribute("z", refconv::FormatCoordinate(z));
}

bool Refuse(std::string& reason, const char* why) {
    reason = why;
    return false;
}

void AddBond(mxml::TXMLNode& wires, std::string_view line) {
    mxml::TXMLNode* item = wires.AddChild("item");
    item->SetAttribute("id1", Trim(Columns(line, 1, 3)));
    item->SetAttribute("id2", Trim(Columns(line, 4, 6)));
    item->SetAttribute("typ", Trim(Columns(line, 7, 9)));
}

} // namespace

bool ReferenceConvertMol(const platform::Lines& input, platform::Lines& output,
                         std::string& reason) {
    output.clear();
    if (input.empty())
        return Refuse(reason, "the file is empty");
    // Header lines 1 to 3 and the counts line.
    if (input.size() < 4)
        return Refuse(reason, "no counts line after the three header lines");
    const std::string& counts = input[3];
    if (counts.find("V3000") != std::string::npos)
        return Refuse(reason, "V3000 molfiles are not supported");
    int32_t atomsLeft = 0, bondsLeft = 0;
    if (!platform::ParseInt(Columns(counts, 1, 3), atomsLeft) ||
        !platform::ParseInt(Columns(counts, 4, 6), bondsLeft))
        return Refuse(reason, "the counts line does not start with an atom and a bond count");

    mxml::TXML doc;
    mxml::TXMLNode* root = refconv::StartDocument(doc);
    root->AddChild("ofilename")->Text = input[0];
    root->AddChild("system")->Text = input[1];
    root->AddChild("title")->Text = input[2];
    mxml::TXMLNode* atoms = root->AddChild("atoms");
    mxml::TXMLNode* wires = nullptr;

    // A count of 0 or less never reaches 0 again: the block then runs to the end.
    int number = 1;
    for (size_t i = 4; i < input.size(); ++i) {
        if (!wires) {
            AddAtom(*atoms, number++, input[i]);
            if (--atomsLeft == 0)
                wires = root->AddChild("wires");
        } else {
            AddBond(*wires, input[i]);
            if (--bondsLeft == 0)
                break;
        }
    }
    output = doc.ToLines();
    return true;
}
