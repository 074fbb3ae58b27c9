// The batch conversion and thumbnail commands: the progress text, output beside every
// file that opens, failures reported without ending the run, stopping between files, the
// earlier document shown again at the end, and the thumbnail's crop, the same as the
// command line's.
#include "StagedProgram.h"
#include "WindowFixture.h"

#include "editor/app/BatchProgress.h"
#include "editor/app/FileDialogs.h"
#include "editor/app/StatusBar.h"
#include "editor/app/Thumbnail.h"
#include "editor/texts/MsgDialog.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTimer>
#include <QToolButton>

namespace {

using BatchCommandsTest = WindowFixture;

// Used to check which output files a run wrote or skipped.
bool Exists(const std::string& path) {
    return QFile::exists(QString::fromStdString(path));
}

TEST(BatchProgressTest, RoundsThePercentageHalvesUp) {
    const struct {
        size_t number, count;
        const char* percent;
    } cases[] = {
        {1, 3, "33"}, {2, 3, "67"}, {3, 3, "100"}, {1, 150, "1"}, {1, 201, "0"}, {1, 8, "13"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BatchProgressText("Converting ", c.number, c.count, "b.mol"),
                  std::string(" Converting  ") + c.percent + "%  (b.mol)")
            << c.number << " of " << c.count;
}

// broken.mol is the second of three files, so its failure is reported at 67%, and the run still
// converts b.pdb afterwards.
TEST_F(BatchCommandsTest, ConvertsEveryFileThatOpensAndShowsTheEarlierDocumentAgain) {
    const std::string earlier = Copy("chem/thiamine.chem", "earlier.chem");
    const std::string mol = Copy("mol/cyclohexane.mol", "a.mol");
    const std::string broken = dir.Write("broken.mol", "not a molfile\r\n");
    const std::string pdb = Copy("pdb/1dwd_ligand.pdb", "b.pdb");
    TFormTevanoChemistry& w = Start(earlier);

    std::vector<std::string> progressAtMessages;
    // Records the progress panel each time a message box appears and answers OK so the run carries
    // on.
    SetMsgDialogResponder([&](TMsgDialog&) {
        progressAtMessages.push_back(w.StatusBar->PanelText(3));
        EXPECT_TRUE(w.BatchRunning);
        return int(idOk);
    });
    SetNextFileNames({mol, broken, pdb});
    w.btnBatchConvert->click();

    EXPECT_TRUE(LastFileDialog().Multiple);
    EXPECT_EQ(LastFileDialog().Filter, "Supported formats (*.mol;*.pdb)|*.mol;*.pdb");
    // Exactly one message, for the broken file, shown while the progress text still named it.
    EXPECT_EQ(progressAtMessages, std::vector<std::string>{" Converting  67%  (broken.mol)"});
    EXPECT_TRUE(Exists(dir.Path("a.chem")));
    EXPECT_TRUE(Exists(dir.Path("b.chem")));
    EXPECT_FALSE(Exists(dir.Path("broken.chem")));
    // The document that was open before the run is loaded again at the end, with the earlier
    // file's 35 atoms.
    EXPECT_EQ(w.Document.FileName, earlier);
    EXPECT_EQ(w.Molecule().AtomCount(), 35);
    EXPECT_FALSE(w.BatchRunning);
    EXPECT_EQ(w.StatusBar->PanelText(3), "");
}

// An empty list of names means the file dialog was cancelled: no picture is written and no message
// appears.
TEST_F(BatchCommandsTest, CancelledDialogChangesNothing) {
    TFormTevanoChemistry& w = Start();
    const std::string folder = dir.Path();
    SetNextFileNames({});
    w.btnPicGen->click();
    EXPECT_EQ(LastFileDialog().Filter, "Supported formats (*.chem;*.mol;*.pdb)|*.chem;*.mol;*.pdb|"
                                       "Tevano Molecules (*.chem)|*.chem");
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files).filter(".jpg").size(), 0);
    EXPECT_TRUE(messages.empty());
}

// The thumbnail must equal the 100x100 crop at (7,10) of a 120x120 drawing made with the same Draw
// arguments, and it must not be all black.
TEST_F(BatchCommandsTest, ThumbnailIsTheSquareFromSevenTenOfTheDrawing) {
    TFormTevanoChemistry& w = Start(Copy("chem/thiamine.chem", "x.chem"));
    TMolekula& m = w.Molecule();
    TBitmap drawing(120, 120);
    m.Draw(drawing, 2, 0, 0, 0);
    const QImage thumbnail = DrawThumbnail(m);
    EXPECT_EQ(thumbnail.size(), QSize(100, 100));
    EXPECT_EQ(thumbnail, drawing.Picture().copy(7, 10, 100, 100));
    QImage black(100, 100, thumbnail.format());
    black.fill(Qt::black);
    EXPECT_NE(thumbnail, black) << "the molecule is in the picture";
}

// One .mol file goes through the toolbar and then through --thumbnails, and the two JPEG files
// must be byte for byte the same. The first picture is removed so that the command line has to
// write it afresh.
TEST_F(BatchCommandsTest, TheCommandLineWritesTheSamePictureAsTheToolbar) {
    const std::string mol = Copy("mol/cyclohexane.mol", "x.mol");
    TFormTevanoChemistry& w = Start();
    SetNextFileNames({mol});
    w.btnPicGen->click();
    const std::string fromToolbar = dir.Read("x.jpg");
    ASSERT_TRUE(QFile::remove(QString::fromStdString(dir.Path("x.jpg"))));

    EXPECT_EQ(RunProgram({"--thumbnails", QString::fromStdString(mol)}).exitCode, 0);
    EXPECT_EQ(dir.Read("x.jpg"), fromToolbar);
}

TEST_F(BatchCommandsTest, ThumbnailsGoOnPastAPictureThatCannotBeWritten) {
    const std::string first = Copy("chem/thiamine.chem", "first.chem");
    const std::string blocked = Copy("mol/cyclohexane.mol", "blocked.mol");
    const std::string last = Copy("pdb/1dwd_ligand.pdb", "last.pdb");
    // A folder where the picture should go cannot be replaced by it.
    QDir().mkpath(QString::fromStdString(dir.Path("blocked.jpg")));
    TFormTevanoChemistry& w = Start();
    SetNextFileNames({first, blocked, last});
    w.btnPicGen->click();

    // Only one failure message is shown, for blocked.mol.
    EXPECT_EQ(Texts(messages), std::vector<std::string>{"File saving failed."});
    for (const char* name : {"first.jpg", "last.jpg"}) {
        const QImage picture(QString::fromStdString(dir.Path(name)));
        EXPECT_EQ(picture.size(), QSize(100, 100)) << name;
    }
    // An untitled document before the run is a new, empty one after it.
    EXPECT_EQ(w.Document.FileName, "");
    EXPECT_EQ(w.Molecule().AtomCount(), 0);
    EXPECT_FALSE(w.BatchRunning);
    EXPECT_EQ(w.StatusBar->PanelText(3), "");
}

// The stop flag is set from a zero-delay timer, which fires once events are processed during the
// first file. Stops are honoured between files, so only a.jpg is written.
TEST_F(BatchCommandsTest, AStopRequestEndsTheRunAfterTheCurrentFile) {
    std::vector<std::string> files;
    for (const char* name : {"a.chem", "b.chem", "c.chem"})
        files.push_back(Copy("chem/thiamine.chem", name));
    TFormTevanoChemistry& w = Start();
    // Queued input arrives while the first file is in progress.
    QTimer::singleShot(0, &w, [&w] { w.StopRequested = true; });
    SetNextFileNames(files);
    w.btnPicGen->click();
    EXPECT_TRUE(Exists(dir.Path("a.jpg")));
    EXPECT_FALSE(Exists(dir.Path("b.jpg")));
    EXPECT_FALSE(Exists(dir.Path("c.jpg")));
    EXPECT_FALSE(w.BatchRunning);
}

} // namespace
