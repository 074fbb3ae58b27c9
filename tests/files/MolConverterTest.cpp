/*
 * Tests ConvertMol, which turns molfile lines into .chem XML lines or refuses with a reason.
 * Helpers from ImportTestSupport read the output back: SectionTexts gives the text of a section's
 * items, SectionItems gives their attributes, and HasSection says whether an element exists. Cases
 * cover real files, every refusal reason, fixed-column parsing with no separating spaces, and how
 * the atom and bond counts of the counts line steer the walk through the atom and bond blocks.
 */
#include "editor/files/MolConverter.h"

#include "ImportTestSupport.h"

#include <gtest/gtest.h>

using platform::Lines;

namespace {

// Converts, forgetting the reason of a failure.
bool Convert(const Lines& input, Lines& chem) {
    // Callers that only check success use this; the refusal tests call ConvertMol directly to
    // compare the reason.
    std::string reason;
    return ConvertMol(input, chem, reason);
}

// Three header lines, then the given lines.
Lines Molfile(std::initializer_list<std::string> body) {
    // These three lines become the ofilename, system and title texts, and the counts line follows
    // as the fourth.
    Lines lines = {"name", "  program", "comment"};
    lines.insert(lines.end(), body);
    return lines;
}

} // namespace

// No atom line in cyclohexane fails to parse, so ids run 1 to 18 in file order. Coordinates are
// written with four decimals, and every bond is single.
TEST(MolConverter, RealFileGivesEveryAtomAndBond) {
    Lines chem;
    ASSERT_TRUE(Convert(ReadTestLines("mol/cyclohexane.mol"), chem));
    EXPECT_EQ(chem[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_EQ(chem[1], "<tevanochem>");
    EXPECT_EQ(chem.back(), "</tevanochem>");
    EXPECT_EQ(SectionTexts(chem, "ofilename"), std::vector<std::string>{"Cyclohexane"});
    EXPECT_EQ(SectionTexts(chem, "system"), std::vector<std::string>{" OpenBabel12112614283D"});
    EXPECT_EQ(SectionTexts(chem, "title"), std::vector<std::string>{""});

    const auto atoms = SectionItems(chem, "atoms");
    ASSERT_EQ(atoms.size(), 18u);
    EXPECT_EQ(atoms[0], "id=\"1\" symbol=\"H\" x=\"1.8130\" y=\"-1.6542\" z=\"-0.2911\"");
    for (size_t i = 0; i < atoms.size(); ++i)
        EXPECT_TRUE(atoms[i].starts_with("id=\"" + std::to_string(i + 1) + "\" ")) << atoms[i];
    const auto wires = SectionItems(chem, "wires");
    ASSERT_EQ(wires.size(), 18u);
    // Bond types are copied from the bond line, so each wire must end with typ 1.
    for (const std::string& wire : wires)
        EXPECT_TRUE(wire.ends_with(" typ=\"1\"")) << wire;
    // One element per line, as the .chem reader expects.
    EXPECT_NE(std::find(chem.begin(), chem.end(),
                        "<item id=\"1\" symbol=\"H\" x=\"1.8130\" y=\"-1.6542\" z=\"-0.2911\" />"),
              chem.end());
}

// Bond types are not mapped: six of the eleven wires keep type 4 just as the file gives it.
TEST(MolConverter, BondTypesPassThroughAndBlankCountFieldsAreRead) {
    Lines chem;
    ASSERT_TRUE(Convert(ReadTestLines("mol/github360.mol"), chem));
    EXPECT_EQ(SectionItems(chem, "atoms").size(), 10u);
    const auto wires = SectionItems(chem, "wires");
    ASSERT_EQ(wires.size(), 11u);
    EXPECT_EQ(std::count_if(wires.begin(), wires.end(),
                            [](const std::string& w) { return w.ends_with("typ=\"4\""); }),
              6);
}

// Each case starts with a non-empty output to prove it is cleared on refusal. The counts fields
// are columns 1-3 and 4-6 read as they stand: " 3 " with its trailing space fails, as does "--3".
// V3000 is checked before the counts are parsed, so counts that would parse still give the V3000
// reason.
TEST(MolConverter, FailuresGiveAReasonAndLeaveTheOutputEmpty) {
    const std::string badCounts = "the counts line does not start with an atom and a bond count";
    const std::string v3000 = "V3000 molfiles are not supported";
    struct Case {
        const char* what;
        Lines input;
        std::string reason;
    } cases[] = {
        {"no lines", {}, "the file is empty"},
        {"header lines only, no counts line",
         {"a", "b", "c"},
         "no counts line after the three header lines"},
        {"counts line is a word", Molfile({"counts"}), badCounts},
        {"bond count missing", Molfile({"  3"}), badCounts},
        {"trailing space inside the atom count", Molfile({" 3   2"}), badCounts},
        {"a second sign in the atom count", Molfile({"--3  2"}), badCounts},
        {"V3000 table", Molfile({"  0  0  0     0  0            999 V3000", "M  V30 BEGIN CTAB"}),
         v3000},
        {"V3000 with counts that look usable", Molfile({"  1  0  0  0  0  0            999 V3000"}),
         v3000},
    };
    for (const Case& c : cases) {
        Lines chem = {"stale"};
        std::string reason;
        EXPECT_FALSE(ConvertMol(c.input, chem, reason)) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
        EXPECT_TRUE(chem.empty()) << c.what;
    }
    Lines chem;
    std::string reason;
    // A real V3000 file gets the same refusal as the built-up counts lines.
    EXPECT_FALSE(ConvertMol(ReadTestLines("mol/Issue3432136_2.v3k.mol"), chem, reason));
    EXPECT_EQ(reason, v3000);
}

// The fields touch, so only fixed columns can split them. "002001" gives 2 atoms and 1 bond.
// "00000.3097", "-0001.1116" and "-0000.366 " come from columns 1-10, 11-20 and 21-30, and the
// symbol from columns 31-33. The comma in "1,5000" reads as a decimal point, and all coordinates
// are printed with four decimals.
TEST(MolConverter, FixedColumnsOfCountsAndAtomLines) {
    Lines chem;
    ASSERT_TRUE(Convert(Molfile({"002001", "00000.3097-0001.1116-0000.366  C",
                                 "    1,5000    0.0000   -2.0000 Cl  0  0", "  1  2  2"}),
                        chem));
    EXPECT_EQ(SectionItems(chem, "atoms"),
              (std::vector<std::string>{
                  "id=\"1\" symbol=\"C\" x=\"0.3097\" y=\"-1.1116\" z=\"-0.3660\"",
                  "id=\"2\" symbol=\"Cl\" x=\"1.5000\" y=\"0.0000\" z=\"-2.0000\""}));
    EXPECT_EQ(SectionItems(chem, "wires"),
              std::vector<std::string>{"id1=\"1\" id2=\"2\" typ=\"2\""});
}

// The atom count decides when the bond block starts: the wires element appears only once that
// count reaches zero. A count of 0 never reaches zero, so every later line is taken as an atom,
// and a bond count of 0 likewise turns every later line into a wire. A skipped atom line still
// uses up its number, which keeps bond numbers pointing at the right atoms.
TEST(MolConverter, AtomBlockCountsEveryLineAndShortFilesKeepWhatWasRead) {
    struct Case {
        const char* what;
        Lines input;
        std::vector<std::string> atomIds;
        bool hasWires;
        size_t wires;
    } cases[] = {
        {"a line without coordinates leaves a gap in the numbering",
         Molfile({"  3  1", "    0.0000    0.0000    0.0000 C", "    x.0000    0.0000    0.0000 C",
                  "    1.0000    0.0000    0.0000 O", "  1  3  1", "M  END"}),
         {"1", "3"},
         true,
         1},
        {"fewer atom lines than announced: no wires element",
         Molfile({"  3  1", "    0.0000    0.0000    0.0000 C"}),
         {"1"},
         false,
         0},
        {"atom count 0: every numeric line is an atom",
         Molfile({"  0  0", "    0.0000    0.0000    0.0000 C", "  1  2  1",
                  "    1.0000    0.0000    0.0000 O", "M  END"}),
         {"1", "3"},
         false,
         0},
        {"bond count 0: every later line is a bond line",
         Molfile({"  1  0", "    0.0000    0.0000    0.0000 C", "M  END", "$$$$"}),
         {"1"},
         true,
         2},
    };
    for (const Case& c : cases) {
        Lines chem;
        ASSERT_TRUE(Convert(c.input, chem)) << c.what;
        std::vector<std::string> ids;
        for (const std::string& item : SectionItems(chem, "atoms"))
            ids.push_back(item.substr(4, item.find('"', 4) - 4));
        EXPECT_EQ(ids, c.atomIds) << c.what;
        EXPECT_EQ(HasSection(chem, "wires"), c.hasWires) << c.what;
        EXPECT_EQ(SectionItems(chem, "wires").size(), c.wires) << c.what;
    }
}
