// The element table, its lookup by symbol, the element definition file and colour texts.
#include "editor/core/Molekula.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

// The table is indexed directly by atomic number and sizes are compared exactly, so each entry
// must hold these very quotients. Numbers 104 and 115 are entries with an empty symbol, colour 0
// and size 0.
TEST(Elements, BuiltInTable) {
    TMolekula m;
    struct Case {
        int number;
        const char* symbol;
        TColor color;
        double size;
    } cases[] = {
        {1, "H", 0xFFFFFF, 17.0 / 15},
        {2, "HE", 0xFFFF00, 17.0 / 15},
        {6, "C", 0x707070, 23.0 / 15},
        {7, "N", 0xFF0000, 23.0 / 15},
        {8, "O", 0x0000FF, 23.0 / 15},
        {17, "CL", 0x008000, 4.0 / 3},
        {19, "K", 0x00FFFF, 2.0},
        {26, "FE", 0xC0C0C0, 17.0 / 15},
        {86, "RN", 0xFFFF00, 17.0 / 15},
        {103, "LR", 0xC0C0C0, 17.0 / 15},
        {104, "", 0, 0},
        {115, "", 0, 0},
    };
    for (const Case& c : cases) {
        const TBall& e = m.Elements[size_t(c.number)];
        EXPECT_EQ(e.Symbol, c.symbol) << c.number;
        EXPECT_EQ(e.Color, c.color) << c.number;
        EXPECT_EQ(e.Size, c.size) << c.number;
    }
}

// Lookup ignores case, and the atom stores the table's upper-case symbol. An unknown symbol keeps
// its text as given, with grey and size 1. Nothing is trimmed, so " C" counts as unknown.
TEST(Elements, AtomsCopyTheEntryOfTheirSymbol) {
    TMolekula m;
    struct Case {
        const char* symbol;
        const char* stored;
        TColor color;
        double size;
    } cases[] = {
        {"na", "NA", 0xC0C0C0, 17.0 / 15},
        {"Na", "NA", 0xC0C0C0, 17.0 / 15},
        {"XX", "XX", 0x808080, 1.0}, // unknown: grey, size 1, keeps its symbol
        {"", "", 0, 0},              // matches the first empty entry (104)
        {" C", " C", 0x808080, 1.0}, // compared exactly
    };
    for (const Case& c : cases) {
        const TAtom* a = m.AddAtom(-1, c.symbol, 0, 0, 0);
        EXPECT_EQ(a->Ball.Symbol, c.stored) << c.symbol;
        EXPECT_EQ(a->Ball.Color, c.color) << c.symbol;
        EXPECT_EQ(a->Ball.Size, c.size) << c.symbol;
    }
    // An empty symbol picks up entry 104 in AddAtom, yet IsElement still answers false for it,
    // while a known symbol is accepted in any case.
    EXPECT_FALSE(m.IsElement(""));
    EXPECT_FALSE(m.IsElement("XX"));
    EXPECT_TRUE(m.IsElement("cl"));
}

// FindElement scans the live table, so edits to Elements count at once. With C at both 6 and 110
// it returns 6, and once 3 also reads C it returns 3.
TEST(Elements, TheLowerAtomicNumberWinsADuplicateSymbol) {
    TMolekula m;
    m.Elements[110] = TBall{"C", 0x123456, 3};
    EXPECT_EQ(m.FindElement("c"), 6);
    m.Elements[3].Symbol = "C";
    EXPECT_EQ(m.FindElement("C"), 3);
}

// An unknown symbol leaves the atom's ball as it was. A known one replaces symbol and colour with
// the table entry and marks the model changed.
TEST(Elements, SetAtomElementIgnoresUnknownSymbols) {
    TMolekula m;
    TAtom* a = m.AddAtom(-1, "C", 0, 0, 0);
    m.SetAtomElement(*a, "XX");
    EXPECT_EQ(a->Ball.Symbol, "C");
    // Cleared so that only the valid change below can set it again.
    m.Changed = false;
    m.SetAtomElement(*a, "o");
    EXPECT_EQ(a->Ball.Symbol, "O");
    EXPECT_EQ(a->Ball.Color, 0x0000FF);
    EXPECT_TRUE(m.Changed);
}

// A C followed by a decimal gives its bitwise complement, so C255 is -256 and c0 is -1. # hex is
// read as red, green, blue pairs into the low-to-high bytes, so #FF8000 becomes 0x0080FF. $ hex
// and plain decimals keep their value, and unparsed text gives 0.
TEST(ParseColor, NamesNumbersComplementsAndHex) {
    struct Case {
        const char* text;
        TColor color;
    } cases[] = {
        {"", 0},
        {"navy", 0x800000},
        {"Fuchsia", 0xFF00FF},
        {"WHITE", 0xFFFFFF},
        {"C255", -256},
        {"c0", -1},
        {"CYAN", 0}, // starts with C and YAN is not a number
        {"C", 0},
        {"#FF8000", 0x0080FF},
        {"#ff8000", 0x0080FF},
        {"#FF", 0xFF}, // short: the missing digit pairs are left out
        {"#GG0000", 0},
        {"$FF0000", 0xFF0000},
        {"255", 255},
        {"-5", -5},
        {"00FF00", 0},
        {"12 ", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseColor(c.text), c.color) << c.text;
}

// Fields are tab-separated: number, symbol, colour, size. A comma decimal is accepted (1,8 is 1.8)
// and symbols are upper-cased. 7.5 is stored as 5.0. Numbers 0 and 116 and a non-number are
// rejected, and missing colour and size fields become 0.
TEST(LoadElements, OverridesNamedEntriesOnly) {
    TestDir dir;
    const std::string file = dir.Write("TevanoChem.def", "6\tC\tnavy\t1,8\r\n"
                                                         "7\tn\tred\t7.5\r\n"
                                                         "8\tO\tred\t5\r\n"
                                                         "0\tZZ\tred\t1\r\n"
                                                         "116\tZZ\tred\t1\r\n"
                                                         "\r\n"
                                                         "x\tZZ\tred\t1\r\n"
                                                         "110\tDS\t'#FF8000'\t1.2\r\n"
                                                         "111\tRG\t#FF8000\t1.2\r\n"
                                                         "12\tMG\r\n");
    TMolekula m;
    // Added before loading, this atom shows that atoms hold their own copy of the entry and do not
    // follow the table.
    TAtom* before = m.AddAtom(-1, "C", 0, 0, 0);
    m.LoadElements(file);

    EXPECT_EQ(before->Ball.Color, 0x707070); // atoms keep their copy
    const TAtom* carbon = m.AddAtom(-1, "C", 0, 0, 0);
    EXPECT_EQ(carbon->Ball.Color, 0x800000);
    EXPECT_DOUBLE_EQ(carbon->Ball.Size, 1.8);
    EXPECT_EQ(m.Elements[7].Symbol, "N");
    EXPECT_EQ(m.Elements[7].Size, 5.0);
    EXPECT_EQ(m.Elements[8].Size, 5.0);
    // FindElement gives 0 when nothing matches, since every ZZ line was rejected.
    EXPECT_EQ(m.FindElement("ZZ"), 0);
    EXPECT_EQ(m.Elements[110].Color, 0x0080FF);
    EXPECT_EQ(m.Elements[111].Color, 0); // a bare '#' is stripped by the tokenizer
    EXPECT_EQ(m.Elements[12].Color, 0);
    EXPECT_EQ(m.Elements[12].Size, 0);
    EXPECT_EQ(m.Elements[1].Color, 0xFFFFFF); // not named: unchanged
}

// The shipped file only explains the format: loading it must leave the built-in table.
TEST(LoadElements, ShippedFileKeepsTheBuiltInTable) {
    const std::string shipped = TEVANO_STAGE_DIR "/TevanoChem.def";
    // A missing file also leaves the table untouched, so without this check the comparison below
    // would pass on an absent file.
    ASSERT_TRUE(std::filesystem::is_regular_file(shipped)) << shipped;
    TMolekula builtIn, loaded;
    loaded.LoadElements(shipped);
    for (int z = 1; z <= ElementCount; ++z) {
        EXPECT_EQ(loaded.Elements[z].Symbol, builtIn.Elements[z].Symbol) << z;
        EXPECT_EQ(loaded.Elements[z].Color, builtIn.Elements[z].Color) << z;
        EXPECT_EQ(loaded.Elements[z].Size, builtIn.Elements[z].Size) << z;
    }
}

TEST(LoadElements, MissingFileChangesNothing) {
    TestDir dir;
    TMolekula m;
    // Both a path that does not exist and a folder are ignored without touching the table.
    m.LoadElements(dir.Path("none.def"));
    m.LoadElements(dir.Path()); // a folder, not a file
    EXPECT_EQ(m.Elements[6].Color, 0x707070);
}
