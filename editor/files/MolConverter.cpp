// The molfile walk: header lines, counts line, atom block, bond block.
//
// Atom numbers count every line of the atom block, also lines whose coordinates do not
// parse (those are skipped), so the bond lines keep pointing at the right atoms; the
// skipped atom leaves a gap in the numbering. Bond fields are copied unchecked: the .chem
// reader drops wires whose atom numbers are not valid.
#include "editor/files/MolConverter.h"

#include "editor/files/ImportHelpers.h"
#include "platform/Numbers.h"
#include "shared/Texts.h"

#include <charconv>

namespace {

using conv::Columns;

// A coordinate as the document's four-decimal text gives it back.
bool ParseCoordinate(std::string_view line, size_t from, double& value) {
    return platform::ParseNumberAsFixed(Trim(Columns(line, from, from + 9)), 4, value);
}

void AddAtom(TImportDocument& doc, int number, std::string_view line) {
    double x, y, z;
    if (!ParseCoordinate(line, 1, x) || !ParseCoordinate(line, 11, y) ||
        !ParseCoordinate(line, 21, z))
        return;
    char id[16];
    const auto written = std::to_chars(id, id + sizeof id, number);
    doc.Atoms.push_back({TShortText({id, size_t(written.ptr - id)}),
                         TShortText(Trim(Columns(line, 31, 33))), x, y, z});
}

bool Refuse(std::string& reason, const char* why) {
    reason = why;
    return false;
}

void AddBond(TImportDocument& doc, std::string_view line) {
    doc.Wires.push_back({TShortText(Trim(Columns(line, 1, 3))),
                         TShortText(Trim(Columns(line, 4, 6))),
                         TShortText(Trim(Columns(line, 7, 9)))});
}

} // namespace

bool ImportMol(std::string_view bytes, TImportDocument& doc, std::string& reason) {
    doc = {};
    platform::TLineReader lines(bytes);
    // Header lines 1 to 3 and the counts line.
    std::string_view header[4];
    size_t read = 0;
    while (read < 4 && lines.Next(header[read]))
        ++read;
    if (read == 0)
        return Refuse(reason, "the file is empty");
    if (read < 4)
        return Refuse(reason, "no counts line after the three header lines");
    const std::string_view counts = header[3];
    if (counts.find("V3000") != std::string_view::npos)
        return Refuse(reason, "V3000 molfiles are not supported");
    int32_t atomsLeft = 0, bondsLeft = 0;
    if (!platform::ParseInt(Columns(counts, 1, 3), atomsLeft) ||
        !platform::ParseInt(Columns(counts, 4, 6), bondsLeft))
        return Refuse(reason, "the counts line does not start with an atom and a bond count");

    for (const char* name : {"ofilename", "system", "title"})
        doc.Headers.push_back({name, false, {std::string(header[doc.Headers.size()])}});
    doc.HasAtoms = true;

    // A count of 0 or less never reaches 0 again: the block then runs to the end.
    int number = 1;
    for (std::string_view line; lines.Next(line);) {
        if (!doc.HasWires) {
            AddAtom(doc, number++, line);
            if (--atomsLeft == 0)
                doc.HasWires = true;
        } else {
            AddBond(doc, line);
            if (--bondsLeft == 0)
                break;
        }
    }
    return true;
}

bool ConvertMol(const platform::Lines& input, platform::Lines& output, std::string& reason) {
    output.clear();
    TImportDocument doc;
    if (!ImportMol(platform::JoinLines(input), doc, reason))
        return false;
    output = doc.ToLines();
    return true;
}
