// Saving into the lines of an opened file: one save settles the document, so later
// open-and-save cycles write the same bytes, and every line outside the settings element
// and the atoms and wires blocks survives.
#include "ChemTestSupport.h"

#include "editor/files/ChemLayout.h"
#include "editor/files/ChemWriter.h"
#include "editor/files/Importers.h"
#include "support/TempDir.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using platform::Lines;

struct TestDocument {
    std::string Name;
    Lines Text;
};

Lines ReadLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return platform::SplitLines(f.readAll().toStdString());
}

// Every .chem test file, the .chem documents the importers make of the molfile and PDB
// test files, and the seeds of the .chem reader's fuzz target when they are there.
std::vector<TestDocument> Documents() {
    std::vector<TestDocument> documents;
    for (const char* folder : {TEVANO_TEST_DATA_DIR, TEVANO_FUZZ_CORPUS_DIR "/chem_reader"}) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const std::string name = path.toStdString();
            const ImportFormat* importer =
                FindImportFormat(("." + it.fileInfo().suffix()).toStdString());
            if (name.find("/chem_reader/") != std::string::npos ||
                it.fileInfo().suffix() == "chem") {
                documents.push_back({name, ReadLines(path)});
            } else if (importer) {
                TImportDocument converted;
                std::string reason;
                if (importer->Import(platform::JoinLines(ReadLines(path)), converted, reason))
                    documents.push_back({name + " converted", converted.ToLines()});
            }
        }
    }
    return documents;
}

// The editor's own open and save go through one text, and the writer reuses the layout
// the reader found; they give the same text as the lines do.
Lines OpenAndSave(const Lines& kept) {
    TMolekula m;
    LoadFromStrings(m, kept);
    Lines saved = BuildDocument(m, kept);
    const std::string text = platform::JoinLines(kept);
    TMolekula opened;
    TChemLayout layout;
    LoadFromText(opened, text, nullptr, &layout);
    EXPECT_EQ(BuildText(opened, text, &layout), platform::JoinLines(saved));
    return saved;
}

// The lines of a document that hold nothing the reader reads and not the root start
// tag, which the new blocks follow.
Lines UntouchedLines(const Lines& text) {
    fxml::TXML xml;
    xml.LoadFromStrings(text);
    const TChemLayout layout = ChemLayout(xml);
    Lines untouched;
    size_t begin = 0;
    for (const std::string& line : text) {
        const size_t end = begin + line.size();
        bool touched = layout.RootEnd > begin && layout.RootEnd <= end;
        for (const TChemSpan& span : layout.Read)
            touched = touched || (span.Begin < end + 2 && span.End > begin);
        if (!touched)
            untouched.push_back(line);
        begin = end + 2;
    }
    return untouched;
}

bool IsSubsequence(const Lines& part, const Lines& whole) {
    auto it = whole.begin();
    for (const std::string& line : part) {
        it = std::find(it, whole.end(), line);
        if (it == whole.end())
            return false;
        ++it;
    }
    return true;
}

TEST(ChemSaveCycles, OneSaveSettlesEveryDocumentAndKeepsWhatIsNotRead) {
    const std::vector<TestDocument> documents = Documents();
    ASSERT_GE(documents.size(), 5u);
    for (const TestDocument& d : documents) {
        TMolekula probe;
        if (!LoadFromStrings(probe, d.Text))
            continue; // refused documents are never saved
        const Lines saved = OpenAndSave(d.Text);
        EXPECT_TRUE(IsSubsequence(UntouchedLines(d.Text), saved)) << d.Name;
        Lines again = saved;
        for (int cycle = 2; cycle <= 4; ++cycle) {
            again = OpenAndSave(again);
            ASSERT_EQ(again, saved) << d.Name << ", cycle " << cycle;
        }
    }
}

// Shapes that used to multiply or lose data, each saved several times.
TEST(ChemSaveCycles, BlocksSharingLinesWithOtherMarkup) {
    struct Case {
        const char* what;
        Lines text;
        Lines saved;
    } cases[] = {
        {"the whole document on one line",
         {R"(<?xml version="1.0"?><tevanochem><settings MinFactor="0.20" MaxFactor="2.50" BallFactor="1.00"/><atoms><item id="1" symbol="C"/><item id="2" symbol="O"/></atoms><wires><item id1="1" id2="2" typ="2"/></wires></tevanochem>)"},
         {R"(<?xml version="1.0"?><tevanochem>)",
          "\t<settings MinFactor=\"0.20\" MaxFactor=\"2.50\" BallFactor=\"1.00\"/>", "\t<atoms>",
          "\t\t<item id=\"1\" symbol=\"C\" x=\"0\" y=\"0\" z=\"0\"/>",
          "\t\t<item id=\"2\" symbol=\"O\" x=\"0\" y=\"0\" z=\"0\"/>", "\t</atoms>", "\t<wires>",
          "\t\t<item id1=\"1\" id2=\"2\" typ=\"2\"/>", "\t</wires>", "</tevanochem>"}},
        {"a wires block on one line, then a title and a foreign element",
         {"<tevanochem>", "<atoms>", "<item id=\"1\" symbol=\"C\"/>",
          "<item id=\"2\" symbol=\"O\"/>", "</atoms>",
          "<wires><item id1=\"1\" id2=\"2\" typ=\"2\"/></wires>", "<title>", "Carbon monoxide",
          "</title>", "<source program=\"other\"/>", "</tevanochem>"},
         {"<tevanochem>", "\t<settings MinFactor=\"0.20\" MaxFactor=\"2.50\" BallFactor=\"1.00\"/>",
          "\t<atoms>", "\t\t<item id=\"1\" symbol=\"C\" x=\"0\" y=\"0\" z=\"0\"/>",
          "\t\t<item id=\"2\" symbol=\"O\" x=\"0\" y=\"0\" z=\"0\"/>", "\t</atoms>", "\t<wires>",
          "\t\t<item id1=\"1\" id2=\"2\" typ=\"2\"/>", "\t</wires>", "<title>", "Carbon monoxide",
          "</title>", "<source program=\"other\"/>", "</tevanochem>"}},
        {"a stray root end tag before the root",
         {"<?xml version=\"1.0\"?>", "</tevanochem>", "<tevanochem>", "\t<atoms>",
          "\t\t<item id=\"1\" symbol=\"C\"/>", "\t\t<item id=\"2\" symbol=\"O\"/>", "\t</atoms>",
          "\t<wires>", "\t\t<item id1=\"1\" id2=\"2\" typ=\"2\"/>", "\t</wires>", "</tevanochem>"},
         {"<?xml version=\"1.0\"?>", "</tevanochem>", "<tevanochem>",
          "\t<settings MinFactor=\"0.20\" MaxFactor=\"2.50\" BallFactor=\"1.00\"/>", "\t<atoms>",
          "\t\t<item id=\"1\" symbol=\"C\" x=\"0\" y=\"0\" z=\"0\"/>",
          "\t\t<item id=\"2\" symbol=\"O\" x=\"0\" y=\"0\" z=\"0\"/>", "\t</atoms>", "\t<wires>",
          "\t\t<item id1=\"1\" id2=\"2\" typ=\"2\"/>", "\t</wires>", "</tevanochem>"}},
        // Lines added after a tag left open would run into it: a '>' closes it first.
        {"a root start tag left open at the end",
         {"<tevanochem version=\"2\""},
         {"<tevanochem version=\"2\"", ">",
          "\t<settings MinFactor=\"0.20\" MaxFactor=\"2.50\" BallFactor=\"1.00\"/>", "\t<atoms>",
          "\t</atoms>", "\t<wires>", "\t</wires>"}},
        {"no root, and a tag left open at the end",
         {"<note"},
         {"<note", ">", "<tevanochem>",
          "\t<settings MinFactor=\"0.20\" MaxFactor=\"2.50\" BallFactor=\"1.00\"/>", "\t<atoms>",
          "\t</atoms>", "\t<wires>", "\t</wires>", "</tevanochem>"}},
    };
    for (const Case& c : cases) {
        Lines text = c.text;
        for (int save = 1; save <= 3; ++save) {
            text = OpenAndSave(text);
            EXPECT_EQ(text, c.saved) << c.what << ", save " << save;
        }
    }
}

// A deleted atom stays deleted through a save, also when a stray root end tag comes first.
TEST(ChemSaveCycles, DeletedAtomsStayDeleted) {
    const Lines text = {"</tevanochem>",
                        "<tevanochem>",
                        "<atoms>",
                        "<item id=\"1\" symbol=\"C\"/>",
                        "<item id=\"2\" symbol=\"O\"/>",
                        "</atoms>",
                        "<wires>",
                        "<item id1=\"1\" id2=\"2\"/>",
                        "</wires>",
                        "</tevanochem>"};
    TMolekula m;
    LoadFromStrings(m, text);
    m.DeleteWires(1, -1);
    m.DeleteAtom(1);
    TMolekula reread;
    LoadFromStrings(reread, BuildDocument(m, text));
    EXPECT_EQ(reread.AtomCount(), 1);
    EXPECT_TRUE(reread.Wires.empty());
}

} // namespace
