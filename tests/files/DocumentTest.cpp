// Opening and saving documents: choosing by extension, kept lines, titles from file
// names, and what a failure leaves behind.
#include "editor/files/Document.h"

#include "editor/core/Molekula.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Both documents use CR LF line ends. This one has a title item, so the opened title comes from
// that item and not from the file name, and it holds a single oxygen atom.
const char* const TitledDocument = "<?xml version=\"1.0\"?>\r\n<tevanochem>\r\n<title>\r\n"
                                   "Water\r\n</title>\r\n<atoms>\r\n<item id=\"1\" symbol=\"O\"/>"
                                   "\r\n</atoms>\r\n</tevanochem>\r\n";
// This document has no title item, so the opened molecule takes its title from the file name.
const char* const UntitledDocument =
    "<tevanochem>\r\n<atoms>\r\n<item id=\"1\" symbol=\"C\"/>\r\n<item id=\"2\" "
    "symbol=\"H\" x=\"1\"/>\r\n</atoms>\r\n</tevanochem>\r\n";

// A title item wins when there is one. Without it the title is the name cut before its last
// extension: "a.b.chem" gives "a.b". The upper-case ".CHEM" still opens as a chem file.
TEST(DocumentTest, OpenChemFile) {
    TestDir dir;
    struct Case {
        const char* name;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"water.chem", TitledDocument, "Water"},
        {"a.b.chem", UntitledDocument, "a.b"},
        {"UPPER.CHEM", UntitledDocument, "UPPER"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Write(c.name, c.text);
        TMolekula m;
        // The import mark is set before opening so the test can see that a successful open clears
        // it.
        m.Imported = true;
        TDocument doc;
        ASSERT_TRUE(OpenFile(m, doc, path)) << c.name;
        EXPECT_EQ(m.Title, c.title);
        EXPECT_EQ(doc.FileName, path);
        EXPECT_FALSE(doc.ReadOnlyFile);
        EXPECT_FALSE(m.Imported);
        // KeptText is compared with the written text after SplitLines and JoinLines, not with the
        // raw bytes.
        EXPECT_EQ(doc.KeptText, platform::JoinLines(platform::SplitLines(c.text)));
    }
}

// Whatever the cause, a failed open changes nothing: not the molecule, the kept lines,
// the file name, the import mark nor the read-only mark.
TEST(DocumentTest, FailedOpenChangesNothing) {
    TestDir dir;
    // This document is opened again before every failing case, so its title "Water" and its one
    // atom are what must survive each failure.
    const std::string current = dir.Write("current.chem", TitledDocument);
    dir.Write("notes.txt", UntitledDocument);
    dir.Write("molecule", UntitledDocument);
    // The counts line of this molfile ends in V3000, which the case table expects to be refused.
    dir.Write("v3000.mol", "name\r\nprogram\r\n\r\n  0  0  0     0  0            999 V3000\r\n");
    // The second id is one past 16777216, the largest id named in the expected reason.
    dir.Write("huge.chem", "<tevanochem><atoms><item id=\"1\"/><item id=\"16777217\"/>"
                           "</atoms></tevanochem>\r\n");
    // This is a folder whose name ends in .chem, so the extension check alone cannot reject it.
    QDir().mkpath(QString::fromStdString(dir.Path("folder.chem")));
    struct Case {
        const char* name;
        const char* reason; // the reason for the terminal, when the test pins it
    } cases[] = {
        {"missing.chem", nullptr},
        {"notes.txt", "files of type .txt cannot be opened"},
        {"molecule", "the file has no extension"},
        {"folder.chem", nullptr},
        {"v3000.mol", "V3000 molfiles are not supported"},
        {"huge.chem", "atom id 16777217 is larger than the largest supported id 16777216"},
    };
    for (const Case& c : cases) {
        TMolekula m;
        TDocument doc;
        // Reopening in each iteration makes every case start from the same molecule, file name and
        // kept text.
        ASSERT_TRUE(OpenFile(m, doc, current));
        const std::string kept = doc.KeptText;
        TFileError error;
        EXPECT_FALSE(OpenFile(m, doc, dir.Path(c.name), &error)) << c.name;
        // Every failure gives the same text id and text, whatever its cause; only Reason tells the
        // causes apart.
        EXPECT_EQ(error.TextId, TextLoadingError);
        EXPECT_EQ(error.Text, "Loading error");
        EXPECT_EQ(error.FileName, dir.Path(c.name));
        // For the missing file and the folder, the reason is not pinned; it only has to be
        // non-empty.
        if (c.reason)
            EXPECT_EQ(error.Reason, c.reason);
        else
            EXPECT_FALSE(error.Reason.empty());
        EXPECT_EQ(m.Title, "Water") << c.name;
        EXPECT_EQ(m.AtomCount(), 1) << c.name;
        EXPECT_FALSE(m.Imported) << c.name;
        EXPECT_FALSE(doc.ReadOnlyFile) << c.name;
        EXPECT_EQ(doc.FileName, current);
        EXPECT_EQ(doc.KeptText, kept);
    }
}

// A new document empties the molecule but keeps its title; saved and reopened under
// another name, it takes that name as title.
TEST(DocumentTest, NewDocumentSavedAndReopened) {
    TestDir dir;
    TMolekula m;
    TDocument doc;
    ASSERT_TRUE(OpenFile(m, doc, dir.Write("caffeine.chem", UntitledDocument)));
    ASSERT_EQ(m.Title, "caffeine");
    // The import mark is set again so the test can see that a new document clears it as well.
    m.Imported = true;
    // An empty path makes a new, empty document rather than failing.
    ASSERT_TRUE(OpenFile(m, doc, ""));
    EXPECT_EQ(m.AtomCount(), 0);
    EXPECT_TRUE(m.Wires.empty());
    EXPECT_EQ(m.Title, "caffeine");
    EXPECT_FALSE(m.Imported);
    EXPECT_TRUE(doc.FileName.empty());
    EXPECT_TRUE(doc.KeptText.empty());

    m.AddAtom(-1, "N", 0, 0, 0);
    // The save is asked for under a .mol name, but the document then names x.chem, and its kept
    // text is exactly the bytes written there.
    ASSERT_TRUE(SaveFile(m, doc, dir.Path("x.mol")));
    EXPECT_EQ(doc.FileName, dir.Path("x.chem"));
    EXPECT_EQ(doc.KeptText, dir.Read("x.chem"));
    // No title item is written. Reopening therefore derives the title "x" from the file name, not
    // the "caffeine" still held in memory.
    EXPECT_EQ(dir.Read("x.chem").find("<title>"), std::string::npos);

    TMolekula reread;
    TDocument reopened;
    ASSERT_TRUE(OpenFile(reread, reopened, dir.Path("x.chem")));
    EXPECT_EQ(reread.Title, "x");
    EXPECT_EQ(reread.AtomCount(), 1);
}

// Saving back over the opened file keeps its title lines, so the reread title is still "Water",
// and the added hydrogen makes two atoms.
TEST(DocumentTest, SaveKeepsForeignLines) {
    TestDir dir;
    TMolekula m;
    TDocument doc;
    ASSERT_TRUE(OpenFile(m, doc, dir.Write("water.chem", TitledDocument)));
    m.AddAtom(-1, "H", 1, 0, 0);
    ASSERT_TRUE(SaveFile(m, doc, doc.FileName));
    TMolekula reread;
    TDocument reopened;
    ASSERT_TRUE(OpenFile(reread, reopened, dir.Path("water.chem")));
    EXPECT_EQ(reread.Title, "Water");
    EXPECT_EQ(reread.AtomCount(), 2);
}

TEST(DocumentTest, FailedSaveChangesNothing) {
    TestDir dir;
    TMolekula m;
    TDocument doc;
    const std::string path = dir.Write("water.chem", TitledDocument);
    ASSERT_TRUE(OpenFile(m, doc, path));
    const std::string kept = doc.KeptText;

    TFileError error;
    // The folder does not exist, so the write fails and the file name and kept text must stay as
    // they were.
    EXPECT_FALSE(SaveFile(m, doc, dir.Path("no-such-folder/x.chem"), &error));
    EXPECT_EQ(error.TextId, TextSavingFailed);
    EXPECT_EQ(error.Text, "File saving failed.");
    EXPECT_FALSE(error.Reason.empty());
    EXPECT_EQ(doc.FileName, path);
    EXPECT_EQ(doc.KeptText, kept);
}

TEST(DocumentTest, SaveRefusesReadOnlyTarget) {
    TestDir dir;
    TMolekula m;
    TDocument doc;
    const std::string path = dir.Write("water.chem", TitledDocument);
    ASSERT_TRUE(OpenFile(m, doc, path));
    TFileError error;
    const std::string locked = dir.Write("locked.chem", "old");
    // Only the owner's read bit is left, so the file cannot be written.
    QFile::setPermissions(QString::fromStdString(locked), QFile::ReadOwner);
    EXPECT_FALSE(SaveFile(m, doc, locked, &error));
    EXPECT_EQ(error.TextId, TextWriteProtected);
    EXPECT_EQ(error.FileName, locked);
    // After the refusal, the old bytes are still in the file and the document still names the
    // first file.
    EXPECT_EQ(dir.Read("locked.chem"), "old");
    EXPECT_EQ(doc.FileName, path);
}

} // namespace
