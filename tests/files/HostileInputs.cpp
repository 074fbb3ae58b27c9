/*
 * Builds a fixed list of named molfile and PDB byte strings for the importer comparison tests. A
 * splitmix64 generator seeded with one constant makes every choice, so the order of the calls
 * matters: adding or moving a single draw changes every input after it. Molfile and PdbFile write
 * well-formed line lists. MutateMolfile and MutatePdb then damage single lines, and Join turns the
 * lines into bytes with a drawn line-end style. Hand-written odd cases follow the random ones, and
 * the header lines holding markup come last.
 */
#include "HostileInputs.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

// splitmix64: small, fully specified, the same everywhere.
class Random {
public:
    explicit Random(uint64_t seed) : state(seed) {}
    // Each call advances the state by a fixed step and mixes the result with shifts and
    // multiplies, so one seed always gives one sequence.
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The result is a remainder, so n must be positive. Every caller below passes at least 1.
    int Below(int n) { return int(Next() % uint64_t(n)); }
    // Below(100) gives 0 to 99, so Chance(30) is true for 30 of those 100 values.
    bool Chance(int percent) { return Below(100) < percent; }
    // Below gives 0 to 2000000. Subtracting 1000000 and dividing by 10000 gives -100.0000 to
    // 100.0000 in steps of 0.0001; for example, 1234567 gives 23.4567.
    double Coordinate() { return double(Below(2000001) - 1000000) / 10000.0; }
    // N comes from the array type, so only a real array can be passed, never a pointer.
    template <typename T, size_t N> const T& Pick(const T (&list)[N]) { return list[Below(N)]; }

private:
    uint64_t state;
};

using Lines = std::vector<std::string>;

template <typename... Args> std::string Format(const char* format, Args... args) {
    // snprintf cuts anything past 511 characters, and the result is built from the truncated
    // buffer.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// Puts text right-aligned into a field of the line, cutting it to the field's width.
void SetField(std::string& line, size_t from, size_t width, std::string_view text) {
    // The column numbers are 1-based, as in the file format tables. The line is padded with spaces
    // until the field fits: from 32 with width 3 covers string indices 31 to 33.
    if (line.size() < from - 1 + width)
        line.resize(from - 1 + width, ' ');
    // A text that is too long keeps its first width characters: "12345678901" in a 10-wide field
    // becomes "1234567890".
    if (text.size() > width)
        text = text.substr(0, width);
    // Padding on the left right-aligns the text: "C" in a 3-wide field becomes "  C".
    std::string field(width - text.size(), ' ');
    field += text;
    line.replace(from - 1, width, field);
}

void Replace(std::string& line, char from, char to) {
    for (char& c : line)
        if (c == from)
            c = to;
}

// Header texts without '<', '>' or '&' (those are the markup cases' own).
std::string PlainText(Random& r) {
    // The list holds an empty word, quotes, tabs, upper-half bytes and item-like text, but never
    // '<', '>' or '&'.
    static const char* const words[] = {
        "benzene",   "  leading",    "trailing  ", "RDKit 3D",    "",
        "\tTAB",     "a\"quote",     "x=\"1\"",    "\xe1rv\xedz", "-OEChem-01012000003D",
        "/ slash /", "item id=\"5\""};
    std::string text;
    // Below(3) gives 0 to 2, and the loop also runs for 0, so each text joins one to three words.
    for (int i = r.Below(3); i >= 0; --i)
        text += r.Pick(words);
    return text;
}

// Only the markup inputs use these texts, which keeps them the only header texts holding '<', '>'
// or '&'.
constexpr const char* MarkupTexts[] = {
    "<atoms>",
    "<item id=\"9\" symbol=\"C\" x=\"1\" y=\"2\" z=\"3\"/>",
    "<atoms><item id=\"7\" symbol=\"N\" x=\"4\" y=\"5\" z=\"6\" /></atoms>",
    "<wires><item id1=\"1\" id2=\"2\" typ=\"3\"/>",
    "A & B",
    "x < y",
    "a > b",
    "<title>",
    "<title>Not this</title>",
    "</tevanochem>",
    "<tevanochem>",
    "<!-- comment",
    "&lt;escaped&gt; &amp;",
    "<settings MinFactor=\"1\" MaxFactor=\"1\" BallFactor=\"1\"/>",
    "<I/SIGMA(I)>",
    "R < 0.25 & Rfree > 0.3",
};

// --- Molfiles ------------------------------------------------------------------------

constexpr const char* Symbols[] = {"C",  "Cl",   "CL",    "cl", "N",  "O",  "H", "Xyz", "",  "*",
                                   "R#", "\xe1", "H\xe9", "\"", "C>", "<N", "&", "D",   "Q", "Na"};
// Texts for the 10-column coordinate fields: decimal commas, exponents that overflow or underflow,
// signs, empty and non-numeric texts, tabs, and an 11-character text that SetField cuts.
constexpr const char* CoordinateTexts[] = {
    "1,5000", "-0,0934",    "1E+300",     "-1.7E308", "1e309", "-1e309",   "1e-320",     "0",
    "-0",     "+3.25",      ".5",         "5.",       "1.2.3", "1,2.3",    "- 3.0",      "abc",
    "",       "nan",        "inf",        "0x10",     "1e5",   "1E-05",    "1.5e",       "e5",
    "1e+",    "9999999.99", "-99999.999", "\t1.0",    "1.0\t", "00003.25", "12345678901"};
// These replace the first six columns of the counts line. Some are shorter or longer than six,
// which shifts the rest of the line.
constexpr const char* CountsTexts[] = {"022024", "  0  0", " -1 -1", "abc",   "999999", "  3",
                                       "",       "  5 99", "\t2\t1", "+2+1",  "1.5  2", "  2  0",
                                       "  0  3", "-02 -1", " 2 1",   "00200", "  1   "};
// Whole replacement bond lines: atom numbers that are negative, zero or out of range, odd bond
// types, an atom bonded to itself, and lines too short to hold three fields.
constexpr const char* BondTexts[] = {
    "abc",     "  1 99  1", " -1  2  1", "  1  2  0", "  1  2  9", "  1  2 -1", "  1  2  x", "  1",
    "1  2  1", "\"  2  1",  "  1 >2  1", "",          "  2  1  4", "  0  0  0", "  1  1  1"};

std::string MolAtomLine(double x, double y, double z, std::string_view symbol) {
    // Three 10-column coordinates use 30 columns. After one space, the symbol fills columns 32 to
    // 34, the field that case 5 of MutateMolfile overwrites.
    return Format("%10.4f%10.4f%10.4f %-3s 0  0  0  0  0  0  0  0  0  0  0  0", x, y, z,
                  std::string(symbol).c_str());
}

// Builds three header lines, the counts line, the atom lines, the bond lines and "M  END". With
// zero atoms, each bond still names atom 1, because Below gets 1 instead of 0.
Lines Molfile(Random& r, int atoms, int bonds) {
    Lines lines = {PlainText(r), "  -Generated-" + std::to_string(r.Below(1000)) + "3D",
                   PlainText(r)};
    lines.push_back(Format("%3d%3d  0  0  0  0  0  0  0  0999 V2000", atoms, bonds));
    for (int i = 0; i < atoms; ++i)
        lines.push_back(MolAtomLine(r.Coordinate(), r.Coordinate(), r.Coordinate(),
                                    r.Below(3) ? "C" : r.Pick(Symbols)));
    for (int i = 0; i < bonds; ++i)
        lines.push_back(Format("%3d%3d%3d  0  0  0  0", 1 + r.Below(atoms > 0 ? atoms : 1),
                               1 + r.Below(atoms > 0 ? atoms : 1), 1 + r.Below(4)));
    lines.push_back("M  END");
    return lines;
}

// One random change to a molfile's lines.
void MutateMolfile(Random& r, Lines& lines) {
    if (lines.size() < 5)
        return;
    std::string& line = lines[4 + size_t(r.Below(int(lines.size()) - 4))];
    switch (r.Below(10)) {
    case 0: // decimal commas
        Replace(line, '.', ',');
        break;
    case 1: // a shifted line
        line.insert(0, r.Chance(50) ? " " : "  ");
        break;
    case 2: // a column dropped
        if (!line.empty())
            line.erase(size_t(r.Below(int(line.size()))), 1);
        break;
    case 3: // truncated
        line.resize(size_t(r.Below(int(line.size()) + 1)));
        break;
    case 4: // an odd coordinate text
        // Columns 1, 11 and 21 start the x, y and z fields of an atom line.
        SetField(line, 1 + 10 * size_t(r.Below(3)), 10, r.Pick(CoordinateTexts));
        break;
    case 5: // an odd symbol
        SetField(line, 32, 3, r.Pick(Symbols));
        break;
    case 6: // another counts line
        // Only the counts line changes in this case; the picked line is left as it was.
        lines[3].replace(0, std::min<size_t>(6, lines[3].size()), r.Pick(CountsTexts));
        break;
    case 7: // an odd bond line
        line = r.Pick(BondTexts);
        break;
    case 8: // a blank line or a duplicate
        // Inserting at index 4 or later keeps the headers and the counts line in place. The
        // duplicate copies the picked line.
        lines.insert(lines.begin() + 4 + r.Below(int(lines.size()) - 4),
                     r.Chance(50) ? std::string() : line);
        break;
    default: // a very long line
        // Appends 200 to 2199 spaces or nines.
        line += std::string(size_t(200 + r.Below(2000)), r.Chance(50) ? ' ' : '9');
        break;
    }
}

// --- PDB files -----------------------------------------------------------------------

constexpr const char* AtomNames[] = {" CA ", " N  ", " C  ", " O  ",   "HD21", " CB ",
                                     "FE  ", "ZN  ", " C>A", "\"O\" ", " H1 ", "CL1 "};
constexpr const char* ElementTexts[] = {" C", " N", "FE", "Zn", " c", "1+", "  ", "Se", "X"};
constexpr const char* SerialTexts[] = {"A0001", "99999", "   -5", "    0", "     ",
                                       "1 2 3", "00007", "  +12", "  1.5", "abcde"};
constexpr const char* PdbNumberTexts[] = {"1,500",    "-100.000", "-1000.000", "1.0E+300", "1e309",
                                          "-9.9E307", "   ",      "abc",       ".5",       "5.",
                                          "1e-320",   "+0.000",   "- 1.0",     "1.2.3",    "nan"};
constexpr const char* ConectFields[] = {"  abc", "     ", "-9999", "99999", "    0",
                                        "   +3", " 1 2 ", "00001", "  1.5"};

std::string PdbAtomLine(Random& r, int serial, double x, double y, double z) {
    const char* record = r.Chance(85) ? "ATOM  " : "HETATM";
    // The columns follow the fixed PDB layout: record 1-6, serial 7-11, atom name 13-16, x, y and
    // z in 8-column fields from column 31, element 77-78. Serials 1 to 9 share residue 1, and 10
    // to 19 share residue 2. Fifteen in a hundred lines are HETATM, and ten get an 'A' in column
    // 17.
    std::string line =
        Format("%-6s%5d %-4s%c%3s %c%4d%c   %8.3f%8.3f%8.3f%6.2f%6.2f          %2s  ", record,
               serial, r.Pick(AtomNames), r.Chance(10) ? 'A' : ' ', "ALA", 'A', 1 + serial / 10,
               ' ', x, y, z, 1.0, 20.0, r.Pick(ElementTexts));
    return line;
}

std::string ConectLine(Random& r, int atoms) {
    // A source atom, then one to five partners, each from 1 to atoms, in 5-column fields. Repeats
    // and self-links can occur.
    std::string line = Format("CONECT%5d", 1 + r.Below(atoms));
    for (int i = r.Below(5); i >= 0; --i)
        line += Format("%5d", 1 + r.Below(atoms));
    return line;
}

Lines PdbFile(Random& r, int atoms, int models) {
    Lines lines;
    lines.push_back("HEADER    " + PlainText(r));
    // Writes zero to two REMARK lines, numbered downwards, so two lines read REMARK 2 and then
    // REMARK 1.
    for (int i = r.Below(3); i > 0; --i)
        lines.push_back("REMARK   " + std::to_string(i) + " " + PlainText(r));
    if (r.Chance(30))
        lines.push_back("COMPND    " + PlainText(r));
    if (r.Chance(20))
        lines.push_back("AUTHOR    " + PlainText(r));
    for (const char* matrix : {"ORIGX", "SCALE"}) {
        // Each matrix is left out 40 times in a hundred. When written, its three rows form an
        // identity matrix with a zero last value.
        if (r.Chance(40))
            continue;
        for (int row = 1; row <= 3; ++row)
            lines.push_back(Format("%s%d    %10.6f%10.6f%10.6f        %10.5f", matrix, row,
                                   row == 1 ? 1.0 : 0.0, row == 2 ? 1.0 : 0.0, row == 3 ? 1.0 : 0.0,
                                   0.0));
    }
    // MODEL and ENDMDL appear only when there are several models. Each model repeats the serials 1
    // to atoms with new coordinates.
    for (int model = 1; model <= models; ++model) {
        if (models > 1)
            lines.push_back(Format("MODEL     %4d", model));
        for (int i = 1; i <= atoms; ++i)
            lines.push_back(PdbAtomLine(r, i, r.Coordinate(), r.Coordinate(), r.Coordinate()));
        lines.push_back("TER");
        if (models > 1)
            lines.push_back("ENDMDL");
    }
    // Below(atoms + 2) gives zero to atoms + 1 CONECT lines.
    for (int i = r.Below(atoms + 2); i > 0; --i)
        lines.push_back(ConectLine(r, atoms));
    if (r.Chance(50))
        lines.push_back(Format("MASTER        0    0    0    0    0    0    0    3%5d    0%5d    0",
                               atoms, atoms));
    lines.push_back("END");
    return lines;
}

void MutatePdb(Random& r, Lines& lines) {
    // Any line may be picked, HEADER and END included.
    std::string& line = lines[size_t(r.Below(int(lines.size())))];
    switch (r.Below(14)) {
    // Cases 0 to 3 damage the line as MutateMolfile does: decimal commas, a shift, a dropped
    // column, truncation.
    case 0:
        Replace(line, '.', ',');
        break;
    case 1:
        line.insert(0, r.Chance(50) ? " " : "  ");
        break;
    case 2:
        if (!line.empty())
            line.erase(size_t(r.Below(int(line.size()))), 1);
        break;
    case 3:
        line.resize(size_t(r.Below(int(line.size()) + 1)));
        break;
    case 4: // an odd coordinate, also one that runs into its neighbour's columns
        // Only lines longer than 54 hold all three coordinates. Columns 31, 39 and 47 start x, y
        // and z.
        if (line.size() > 54)
            SetField(line, 31 + 8 * size_t(r.Below(3)), 8, r.Pick(PdbNumberTexts));
        break;
    case 5:
        // Columns 7 to 11 are the serial field.
        if (line.size() > 11)
            SetField(line, 7, 5, r.Pick(SerialTexts));
        break;
    case 6: // the record name in another case, or moved
        // Each upper-case letter in the first six columns is lowered with even chance.
        for (size_t i = 0; i < 6 && i < line.size(); ++i)
            if (line[i] >= 'A' && line[i] <= 'Z' && r.Chance(50))
                line[i] = char(line[i] - 'A' + 'a');
        break;
    case 7: // lines that end before the element columns
        if (line.size() > 54)
            line.resize(54 + size_t(r.Below(int(line.size()) - 53)));
        break;
    case 8: // duplicate records: CONECT twice, an atom again
        lines.insert(lines.begin() + r.Below(int(lines.size())), line);
        break;
    case 9: // an odd CONECT field
        if (line.starts_with("CONECT") && line.size() > 11)
            SetField(line, 12 + 5 * size_t(r.Below(int(line.size() - 6) / 5)), 5,
                     r.Pick(ConectFields));
        break;
    case 10: // an early END, or a record that looks like one
        // Inserts either a real END, an "ENDX" that only begins with END, or a lower-case "end"
        // after two spaces.
        lines.insert(lines.begin() + r.Below(int(lines.size())),
                     r.Chance(50) ? "END" : (r.Chance(50) ? "ENDX" : "  end"));
        break;
    case 11: // odd matrix values
        if (line.starts_with("SCALE") || line.starts_with("ORIGX"))
            SetField(line, 11 + 10 * size_t(r.Below(3)), 10,
                     r.Chance(50) ? std::string(r.Pick(PdbNumberTexts))
                                  : std::string("1.0       ").substr(size_t(r.Below(4))));
        break;
    case 12: // a tab or a byte of the upper half
        if (!line.empty())
            line[size_t(r.Below(int(line.size())))] = r.Chance(50) ? '\t' : '\xe9';
        break;
    default:
        // Adds up to 299 trailing spaces.
        line += std::string(size_t(r.Below(300)), ' ');
        break;
    }
}

// --- Line ends -----------------------------------------------------------------------

std::string Join(Random& r, const Lines& lines) {
    // 0 to 4 give LF, 5 to 7 give CR LF, 8 gives CR alone, and 9 draws a fresh end for every line.
    const int style = r.Below(10); // mostly LF, then CR LF, CR only, mixed
    std::string bytes;
    for (size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i];
        // The mixed style draws before the last-line check, so one draw is made for every line
        // either way.
        int s = style < 5 ? 0 : style < 8 ? 1 : style < 9 ? 2 : r.Below(3);
        // One file in ten lacks the final line end.
        if (i + 1 == lines.size() && r.Chance(10))
            break; // no line end after the last line
        bytes += s == 0 ? "\n" : s == 1 ? "\r\n" : "\r";
    }
    return bytes;
}

std::string Numbered(const char* prefix, int n, const char* extension) {
    // %03d pads to three digits, so ("mol", 17, ".mol") gives "mol_017.mol".
    return Format("%s_%03d%s", prefix, n, extension);
}

} // namespace

std::vector<THostileInput> HostileInputs() {
    // The list ends with 366 inputs: 160 + 8 molfiles, 160 + 6 PDB files, and two for each of the
    // 16 markup texts.
    std::vector<THostileInput> inputs;
    // Every input below depends on this seed and on the order of the draws.
    Random r(20261212);

    // Molfiles: random molecules with one to four random changes.
    for (int n = 0; n < 160; ++n) {
        // Uses 0 to 24 atoms and 0 to 24 bonds, so bonds can exist with no atoms.
        Lines lines = Molfile(r, r.Below(25), r.Below(25));
        // Below(4), counted down to 0 inclusive, applies one to four changes.
        for (int k = r.Below(4); k >= 0; --k)
            MutateMolfile(r, lines);
        inputs.push_back({Numbered("mol", n, ".mol"), Join(r, lines)});
    }
    // Molfiles that are not molfiles, or end early.
    const std::pair<const char*, std::string> odd[] = {
        {"empty", ""},
        {"blank_lines", "\n\n\n\n\n"},
        {"three_lines", "a\nb\nc\n"},
        {"v3000", "x\ny\nz\n  0  0  0     0  0            999 V3000\nM  END\n"},
        {"cr_only", "cr\r\r\r  1  0\r    1.0000    2.0000    3.0000 C   0\r"},
        {"counts_only", "a\nb\nc\n  2  1\n"},
        {"nul_byte", std::string("a\nb\nc\n  1  0\n    1.0000\0   2.0000    3.0000 C\n", 46)},
        {"sd_two_records",
         "one\n\n\n  1  0\n    1.0000    0.0000    0.0000 C   0\nM  END\n$$$$\ntwo\n\n\n  1  0\n"
         "    2.0000    0.0000    0.0000 N   0\nM  END\n$$$$\n"},
    };
    int i = 0;
    for (const auto& [name, bytes] : odd)
        inputs.push_back({Numbered("mol_odd", i++, "_") + name + ".mol", bytes});

    // PDB files: random structures, some with several models, with one to five changes.
    for (int n = 0; n < 160; ++n) {
        // Uses 1 to 30 atoms, and 20 files in a hundred have two or three models.
        Lines lines = PdbFile(r, 1 + r.Below(30), r.Chance(20) ? 2 + r.Below(2) : 1);
        // Applies one to five changes.
        for (int k = r.Below(5); k >= 0; --k)
            MutatePdb(r, lines);
        inputs.push_back({Numbered("pdb", n, ".pdb"), Join(r, lines)});
    }
    const std::pair<const char*, const char*> oddPdb[] = {
        {"empty", ""},
        {"no_atoms", "HEADER    nothing\nREMARK   1 none\nEND\n"},
        {"end_first", "END\nATOM      1  C   ALA A   1       1.000   2.000   3.000\n"},
        {"cr_only", "ATOM      1  C   ALA A   1       1.000   2.000   3.000\rATOM      2  N   ALA A"
                    "   1       2.000   2.000   3.000\rCONECT    1    2\rCONECT    2    1\r"},
        {"short_atom", "ATOM      1  C   ALA A   1       1.000   2.000   3.0"},
        {"conect_first_bad",
         "ATOM      1  C\nATOM      1  C   ALA A   1       1.000   2.000   3.000"
         "\nCONECT  abc    1    2\nCONECT    1    1    1\n"},
    };
    i = 0;
    for (const auto& [name, bytes] : oddPdb)
        inputs.push_back({Numbered("pdb_odd", i++, "_") + name + ".pdb", bytes});

    // Header texts holding markup: the only inputs with '<', '>' or '&' in a header.
    i = 0;
    for (const char* markup : MarkupTexts) {
        Lines mol = Molfile(r, 3, 2);
        // i % 3 puts the markup into the first, second and third header line in turn.
        mol[size_t(i % 3)] = markup;
        inputs.push_back({Numbered("mol_markup", i, ".mol"), Join(r, mol)});
        Lines pdb = PdbFile(r, 3, 1);
        // The line goes right after HEADER. Odd i use COMPND and even i use REMARK 2.
        pdb.insert(pdb.begin() + 1, std::string(i % 2 ? "COMPND    " : "REMARK   2 ") + markup);
        inputs.push_back({Numbered("pdb_markup", i, ".pdb"), Join(r, pdb)});
        ++i;
    }
    return inputs;
}
