// The PDB record passes: header copies, SCALEn and ORIGXn matrices, atoms, CONECT pairs.
//
// Atom serials are columns 7-11 and the element columns 77-78. Four-character atom names
// start in column 13 (HD21), so a serial read up to column 13 would not be a number, and
// a symbol cut from the atom name would turn alpha carbons (CA) into calcium. Lines that
// end before the element column, or hold no letters there, take the symbol from the
// atom name's columns 14-16.
//
// One pass over the records fills every part of the document, each in file order.
// CONECT records list every bond from both ends; a hash set beside the ordered pair list
// keeps each pair once in the order first met, without searching the list.
#include "editor/files/PdbConverter.h"

#include "editor/files/ImportHelpers.h"
#include "platform/Numbers.h"
#include "shared/Texts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using conv::Columns;

bool IsLetters(std::string_view text) {
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return !text.empty();
}

std::string_view AtomSymbol(std::string_view line) {
    if (line.size() >= 77) {
        const std::string_view element = Trim(Columns(line, 77, 78));
        if (IsLetters(element))
            return element;
    }
    return Trim(Columns(line, 14, 16));
}

// The record name: columns 1-6 without surrounding spaces, in upper case.
std::string_view RecordName(std::string_view line, std::array<char, 6>& buffer) {
    const std::string_view name = Trim(Columns(line, 1, 6));
    for (size_t i = 0; i < name.size(); ++i)
        buffer[i] = UpperAscii(name[i]);
    return {buffer.data(), name.size()};
}

constexpr const char* HeaderNames[] = {"HEADER", "REMARK",    "MASTER",
                                       "AUTHOR", "GENERATED", "COMPND"};

// SCALE1-3 or ORIGX1-3: three untrimmed ten-column numbers from column 11.
void AddMatrixRow(std::vector<TImportMatrixRow>& rows, std::string_view name,
                  std::string_view line) {
    double xyz[3];
    if (!platform::ParseNumber(Columns(line, 11, 20), xyz[0]) ||
        !platform::ParseNumber(Columns(line, 21, 30), xyz[1]) ||
        !platform::ParseNumber(Columns(line, 31, 40), xyz[2]))
        return;
    rows.push_back(
        {std::string(name), FourDecimals(xyz[0]), FourDecimals(xyz[1]), FourDecimals(xyz[2])});
}

bool IsMatrixRow(std::string_view name, std::string_view prefix) {
    return name.size() == prefix.size() + 1 && name.starts_with(prefix) && name.back() >= '1' &&
           name.back() <= '3';
}

void AddAtom(std::vector<TImportAtom>& atoms, std::string_view line) {
    // Coordinates as the document's four-decimal texts give them back.
    double xyz[3];
    if (!platform::ParseNumberAsFixed(Trim(Columns(line, 31, 38)), 4, xyz[0]) ||
        !platform::ParseNumberAsFixed(Trim(Columns(line, 39, 46)), 4, xyz[1]) ||
        !platform::ParseNumberAsFixed(Trim(Columns(line, 47, 54)), 4, xyz[2]))
        return;
    atoms.push_back({TShortText(Trim(Columns(line, 7, 11))), TShortText(AtomSymbol(line)), xyz[0],
                     xyz[1], xyz[2]});
}

// Bonded pairs, smaller number first, each once, in the order first met.
class PairCollector {
public:
    void Add(std::string_view line) {
        numbers.clear();
        for (size_t from = 7; from <= line.size(); from += 5) {
            const std::string_view field = Trim(Columns(line, from, from + 4));
            if (field.empty())
                break;
            int32_t number;
            if (platform::ParseInt(field, number))
                numbers.push_back(number);
            else if (from == 7)
                break; // without the atom's own number the partners have nothing to pair with
        }
        for (size_t i = 1; i < numbers.size(); ++i) {
            const auto [low, high] = std::minmax(numbers[0], numbers[i]);
            const uint64_t key = uint64_t(uint32_t(low)) << 32 | uint32_t(high);
            if (seen.insert(key).second)
                Pairs.emplace_back(low, high);
        }
    }
    std::vector<std::pair<int32_t, int32_t>> Pairs;

private:
    std::unordered_set<uint64_t> seen;
    std::vector<int32_t> numbers;
};

TShortText Decimal(int32_t value) {
    char text[16];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return TShortText({text, size_t(written.ptr - text)});
}

} // namespace

bool ImportPdb(std::string_view bytes, TImportDocument& doc, std::string& reason) {
    doc = {};
    // An atom record has at least 54 characters and a line end: room for every atom at
    // once (pages that stay unused are never touched).
    doc.Atoms.reserve(bytes.size() / 55 + 1);
    std::vector<std::string> headers[std::size(HeaderNames)];
    PairCollector pairs;
    platform::TLineReader lines(bytes);
    std::array<char, 6> buffer;
    for (std::string_view line; lines.Next(line);) {
        const std::string_view name = RecordName(line, buffer);
        if (name.empty())
            continue;
        if (name == "ATOM" || name == "HETATM") {
            AddAtom(doc.Atoms, line);
        } else if (name == "CONECT") {
            pairs.Add(line);
        } else if (IsMatrixRow(name, "SCALE")) {
            AddMatrixRow(doc.Scale, name, line);
        } else if (IsMatrixRow(name, "ORIGX")) {
            AddMatrixRow(doc.Origx, name, line);
        } else if (name == "END") {
            break;
        } else {
            for (size_t i = 0; i < std::size(HeaderNames); ++i)
                if (name == HeaderNames[i])
                    headers[i].emplace_back(Columns(line, 7, line.size()));
        }
    }
    if (doc.Atoms.empty()) {
        doc = {};
        reason = "no atom records";
        return false;
    }
    for (size_t i = 0; i < std::size(HeaderNames); ++i)
        if (!headers[i].empty())
            doc.Headers.push_back({LowerAscii(HeaderNames[i]), true, std::move(headers[i])});
    doc.HasAtoms = true;
    doc.HasWires = !pairs.Pairs.empty();
    doc.WiresTyped = false;
    doc.Wires.reserve(pairs.Pairs.size());
    for (const auto& [low, high] : pairs.Pairs)
        doc.Wires.push_back({Decimal(low), Decimal(high), {}});
    return true;
}

bool ConvertPdb(const platform::Lines& input, platform::Lines& output, std::string& reason) {
    output.clear();
    TImportDocument doc;
    if (!ImportPdb(platform::JoinLines(input), doc, reason))
        return false;
    output = doc.ToLines();
    return true;
}
