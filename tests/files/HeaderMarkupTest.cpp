// Header texts of imported files are escaped: markup in them never adds atoms, wires or
// settings, and a title holding '<' or '&' comes back as it was written.
#include "editor/core/Molekula.h"
#include "editor/files/Document.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Each text looks like items or a title, holds a bare '<', '>' or '&', or is already escaped. It
// is placed into headers and must come back unchanged.
const char* const Markup[] = {
    "<atoms><item id=\"7\" symbol=\"N\" x=\"4\" y=\"5\" z=\"6\" /></atoms>",
    "<item id=\"9\" symbol=\"C\" x=\"1\" y=\"2\" z=\"3\"/>",
    "R < 0.25 & Rfree > 0.3",
    "<title>Not this</title>",
    "&lt;kept&gt; &amp;",
};

TEST(HeaderMarkupTest, MolfileHeadersNeverChangeTheMolecule) {
    TestDir dir;
    for (const char* text : Markup) {
        // The same text is the first and third header line, followed by a counts line for one atom
        // and no bonds.
        const std::string path =
            dir.Write("m.mol", std::string(text) + "\nprogram\n" + text +
                                   "\n  1  0\n    1.0000    2.0000    3.0000 C   0\n");
        TMolekula m;
        TDocument doc;
        ASSERT_TRUE(OpenFile(m, doc, path)) << text;
        EXPECT_EQ(m.AtomCount(), 1) << text;
        EXPECT_TRUE(m.Wires.empty()) << text;
        // The first header line becomes the title exactly as written, entities included.
        EXPECT_EQ(m.Title, text);
    }
}

TEST(HeaderMarkupTest, PdbRemarksNeverChangeTheMolecule) {
    TestDir dir;
    for (const char* text : Markup) {
        const std::string path = dir.Write(
            "p.pdb", std::string("REMARK   2 ") + text + "\nCOMPND    " + text +
                         "\nATOM      1  C   ALA A   1       1.000   2.000   3.000  1.00  "
                         "0.00           C\nEND\n");
        TMolekula m;
        TDocument doc;
        ASSERT_TRUE(OpenFile(m, doc, path)) << text;
        EXPECT_EQ(m.AtomCount(), 1) << text;
        // Neither the REMARK nor the COMPND text gives a title; it comes from the file name "p".
        EXPECT_EQ(m.Title, "p") << text;
        // MinFactor stays at 0.2 for every text, so no markup in a header reaches the settings.
        EXPECT_DOUBLE_EQ(m.MinFactor, 0.2) << text;
    }
}

TEST(HeaderMarkupTest, EscapedTitleOfAChemFileIsDecoded) {
    TestDir dir;
    const std::string path = dir.Write(
        "t.chem", "<tevanochem>\n<title>\n  a &lt;b&gt; &amp;amp; c\n</title>\n</tevanochem>\n");
    TMolekula m;
    TDocument doc;
    ASSERT_TRUE(OpenFile(m, doc, path));
    // Entities are decoded only once, so "&amp;amp;" becomes "&amp;", and the spaces around the
    // title are dropped.
    EXPECT_EQ(m.Title, "a <b> &amp; c");
}

} // namespace
