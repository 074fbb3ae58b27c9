// The window's file commands: open and its failure, save of read-only and imported
// documents, the save-changes question with each answer, new, dropped files, and saves
// that cannot be written.
#include "WindowFixture.h"

#include "editor/app/FileDialogs.h"
#include "editor/texts/MsgDialog.h"
#include "platform/Paths.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>

namespace {

using FileCommandsTest = WindowFixture;

using Strings = std::vector<std::string>;

// Opens a copied molfile whose extension is upper case through the Open button. SetNextFileName
// gives the name the next file dialog answers with, and an empty name acts as a cancelled dialog,
// as the last step shows.
TEST_F(FileCommandsTest, OpenThroughTheDialog) {
    TFormTevanoChemistry& w = Start();
    const std::string path = Copy("mol/cyclohexane.mol", "X.MOL");
    SetNextFileName(path);
    w.Modified = true; // unsaved changes are dropped without a question
    w.btnOpen->click();
    // The filter is pipe-separated pairs of description and pattern. The first pair lists all
    // three readable extensions and the second only .chem.
    EXPECT_EQ(LastFileDialog().Filter, "Supported formats (*.chem;*.mol;*.pdb)|*.chem;*.mol;*.pdb|"
                                       "Tevano Molecules (*.chem)|*.chem");
    EXPECT_EQ(LastFileDialog().InitialFolder, dir.Path() + "/");
    EXPECT_FALSE(LastFileDialog().Save);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w.Document.FileName, path);
    // After loading, a .mol file is marked Imported, the window is left unmodified, and it
    // switches to the move button and Rotate mode.
    EXPECT_TRUE(w.Molecule().Imported);
    EXPECT_GT(w.Molecule().AtomCount(), 0);
    EXPECT_FALSE(w.Modified);
    EXPECT_TRUE(w.btnMove->isChecked());
    EXPECT_EQ(InteractionMode(), TInteractionMode::Rotate);

    // Cancelling the dialog opens nothing.
    SetNextFileName("");
    // The empty name makes the second click a cancel, so the file opened before stays the
    // document.
    w.btnOpen->click();
    EXPECT_EQ(w.Document.FileName, path);
}

// Builds its own window from a TWindowSetup instead of Start, so the documents folder can be a
// nested path under the test folder that does not exist yet.
TEST_F(FileCommandsTest, OpenDialogStartsInTheDocumentsFolder) {
    TWindowSetup setup;
    setup.Paths.ProgramFolder = dir.Path() + "/";
    setup.DocumentsFolder = dir.Path("Documents/Molecules");
    window = std::make_unique<TFormTevanoChemistry>(setup);
    EXPECT_TRUE(platform::DirectoryExists(setup.DocumentsFolder)); // made at start-up
    SetNextFileName("");
    window->btnOpen->click();
    // Unlike the program folder in the first test, this initial folder has no trailing separator.
    EXPECT_EQ(LastFileDialog().InitialFolder, setup.DocumentsFolder);
    // The save dialog starts there too while it has no folder of its own.
    SetNextFileName("");
    window->btnSaveAs->click();
    EXPECT_EQ(LastFileDialog().InitialFolder, setup.DocumentsFolder);
}

// Three ways to fail: a missing file, an unknown extension and no extension at all. Each gives
// exactly one "Loading error" with the caption "Error" and leaves the file name and window caption
// unchanged. The messages are cleared each round so that each name is checked alone.
TEST_F(FileCommandsTest, FailedOpenKeepsTheDocument) {
    const std::string path = Copy("chem/thiamine.chem", "a.chem");
    TFormTevanoChemistry& w = Start(path);
    const QString caption = w.windowTitle();
    for (const std::string& name :
         {dir.Path("missing.chem"), dir.Write("notes.txt", "x"), dir.Write("noextension", "x")}) {
        messages.clear();
        EXPECT_FALSE(w.OpenFile(name)) << name;
        EXPECT_EQ(Texts(messages), Strings{"Loading error"}) << name;
        EXPECT_EQ(Captions(messages), Strings{"Error"});
        EXPECT_EQ(w.Document.FileName, path);
        EXPECT_EQ(w.windowTitle(), caption);
    }
}

// A start-up path that does not exist reports the loading error and then falls back to the model's
// four-atom molecule and the untitled caption.
TEST_F(FileCommandsTest, MissingCommandLineFileShowsTheDefaultMolecule) {
    TFormTevanoChemistry& w = Start(dir.Path("gone.chem"));
    EXPECT_EQ(Texts(messages), Strings{"Loading error"});
    EXPECT_EQ(w.Molecule().AtomCount(), 4); // the model's own sample molecule
    EXPECT_EQ(w.windowTitle(), " Tevano Chemistry");
}

// Saving an imported molfile warns first, then offers a save dialog limited to .chem. The chosen
// name saved.mol is written as saved.chem, and the caption takes the form " <path> - Tevano
// Chemistry".
TEST_F(FileCommandsTest, SaveOfAnImportedDocumentAsksForAName) {
    const std::string mol = Copy("mol/cyclohexane.mol", "cyclohexane.mol");
    TFormTevanoChemistry& w = Start(mol);
    w.SetModified(true);
    SetNextFileName(dir.Path("saved.mol"));
    w.btnSave->click();
    EXPECT_EQ(Texts(messages), Strings{"The file is not Tevano-format!"});
    EXPECT_EQ(Captions(messages), Strings{"Warning"});
    EXPECT_TRUE(LastFileDialog().Save);
    EXPECT_EQ(LastFileDialog().Filter, "Tevano Molekula (*.chem)|*.chem");
    EXPECT_EQ(LastFileDialog().DefaultExtension, "chem");
    // Written as .chem; the molecule stays marked as imported.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.Path("saved.chem"))));
    EXPECT_EQ(w.Document.FileName, dir.Path("saved.chem"));
    EXPECT_EQ(w.windowTitle().toStdString(), " " + dir.Path("saved.chem") + " - Tevano Chemistry");
    EXPECT_FALSE(w.Modified);
    EXPECT_TRUE(w.Molecule().Imported);
}

TEST_F(FileCommandsTest, SaveOfAReadOnlyDocumentAsksForAName) {
    const std::string path = Copy("chem/thiamine.chem", "locked.chem");
    const std::string before = dir.Read("locked.chem");
    // Read permission only, for owner and others, so Start sees the document as ReadOnlyFile.
    QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner | QFile::ReadOther);
    TFormTevanoChemistry& w = Start(path);
    ASSERT_TRUE(w.Document.ReadOnlyFile);
    w.SetModified(true);

    // The message, then the dialog; cancelling it writes nothing.
    SetNextFileName("");
    w.btnSave->click();
    EXPECT_EQ(Texts(messages), Strings{"The file is write-protected."});
    EXPECT_EQ(Captions(messages), Strings{"Warning"});
    EXPECT_TRUE(LastFileDialog().Save);
    EXPECT_TRUE(w.Modified);

    // Choosing the read-only file itself is refused with its name; it stays as it was.
    messages.clear();
    SetNextFileName(path);
    // The warning comes again on this second click, so messages holds the warning and then the
    // error. The file's bytes and the Modified mark survive the refusal.
    w.btnSave->click();
    EXPECT_EQ(Texts(messages),
              (Strings{"The file is write-protected.", "The given file is write-protected."}));
    EXPECT_EQ(Captions(messages), (Strings{"Warning", "Error"}));
    EXPECT_EQ(dir.Read("locked.chem"), before);
    EXPECT_TRUE(w.Modified);
    EXPECT_EQ(w.Document.FileName, path);
}

// Save As into a path whose parent is a regular file must fail. No part of the document's state
// changes and the original file stays byte for byte.
TEST_F(FileCommandsTest, FailedWriteKeepsFileNameCaptionAndMark) {
    const std::string path = Copy("chem/thiamine.chem", "a.chem");
    const std::string before = dir.Read("a.chem");
    TFormTevanoChemistry& w = Start(path);
    const QString caption = w.windowTitle();
    w.SetModified(true);
    // A folder that is really a file cannot hold anything, whoever runs the test.
    dir.Write("blocked", "not a folder");
    SetNextFileName(dir.Path("blocked/b.chem"));
    w.btnSaveAs->click();
    EXPECT_EQ(Texts(messages), Strings{"File saving failed."});
    EXPECT_EQ(Captions(messages), Strings{"Error"});
    EXPECT_EQ(w.Document.FileName, path);
    EXPECT_EQ(w.windowTitle(), caption);
    EXPECT_TRUE(w.Modified);
    EXPECT_TRUE(w.btnSave->isEnabled());
    EXPECT_EQ(dir.Read("a.chem"), before);
}

// Each row gives the answer code, the expected TSaveAnswer, whether Modified stays set and whether
// the file's bytes changed on disk.
TEST_F(FileCommandsTest, AskSaveChangesForEachAnswer) {
    struct Case {
        int answer;
        TSaveAnswer expected;
        bool modifiedAfter;
        bool written;
    };
    const Case cases[] = {
        {idYes, TSaveAnswer::Saved, false, true},
        {idNo, TSaveAnswer::Discarded, false, false},
        {idCancel, TSaveAnswer::Cancel, true, false},
        {0, TSaveAnswer::Cancel, true, false}, // closed any other way
    };
    for (const Case& c : cases) {
        const std::string path = Copy("chem/thiamine.chem", "a.chem");
        TFormTevanoChemistry& w = Start(path);
        // Before any change, the question is not asked at all and the answer is NotModified.
        EXPECT_EQ(w.AskSaveChanges(), TSaveAnswer::NotModified);
        EXPECT_TRUE(messages.empty());

        const std::string before = dir.Read("a.chem");
        // The added atom makes a Yes-save produce bytes that differ from the fixture, which is
        // what the written column compares.
        w.Molecule().AddAtom(-1, "Xe", 0, 0, 0);
        w.SetModified(true);
        messages.clear();
        // The one reply the save-changes question gets in this case.
        answers = {c.answer};
        EXPECT_EQ(w.AskSaveChanges(), c.expected) << c.answer;
        EXPECT_EQ(Texts(messages), Strings{"Do you want to save changes?"});
        // The question carries the caption Figyelem, not the "Warning" caption of the other
        // messages.
        EXPECT_EQ(Captions(messages), Strings{"Figyelem"});
        EXPECT_EQ(w.Modified, c.modifiedAfter) << c.answer;
        EXPECT_EQ(dir.Read("a.chem") != before, c.written) << c.answer;
        // The window is dropped so the next case's Start builds a new one over a freshly copied
        // file.
        window.reset();
        messages.clear();
    }
}

// Cancel keeps the window open and visible. Next, the file is made read-only for its owner only,
// so Yes tries to save, fails, and the window stays. Finally No closes it.
TEST_F(FileCommandsTest, CloseStopsOnCancelAndOnASaveThatFailed) {
    const std::string path = Copy("chem/thiamine.chem", "a.chem");
    TFormTevanoChemistry& w = Start(path);
    w.SetModified(true);
    answers = {idCancel};
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());

    // Yes, but the file has become read-only: the message, and the window stays.
    QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner);
    messages.clear();
    answers = {idYes};
    EXPECT_FALSE(w.close());
    EXPECT_EQ(Texts(messages),
              (Strings{"Do you want to save changes?", "The given file is write-protected."}));
    EXPECT_TRUE(w.Modified);

    answers = {idNo};
    EXPECT_TRUE(w.close());
}

// The title comes from the file name, caffeine.chem giving "caffeine". New clears the atoms, the
// view angle and the file name but keeps that title.
TEST_F(FileCommandsTest, NewKeepsTheTitle) {
    // The fixture has no title element: it takes its file name as the title.
    const std::string path = Copy("chem/thiamine.chem", "caffeine.chem");
    TFormTevanoChemistry& w = Start(path);
    EXPECT_EQ(w.Molecule().Title, "caffeine");
    // Only the view angle changes here, and New still asks nothing, which the empty messages show.
    // The angle is back at 0 afterwards.
    w.Molecule().SetAngleX(33);

    w.btnNew->click(); // not modified: no question
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w.Molecule().AtomCount(), 0);
    EXPECT_EQ(w.Molecule().Title, "caffeine");
    EXPECT_EQ(w.Molecule().AngleX, 0);
    EXPECT_EQ(w.windowTitle(), " Tevano Chemistry");
    EXPECT_TRUE(w.Document.FileName.empty());

    // Modified and untitled: New -> Yes -> the save dialog is cancelled. The changes were
    // to be kept, so the document stays.
    w.Molecule().AddAtom(-1, "C", 0, 0, 0);
    w.SetModified(true);
    answers = {idYes};
    SetNextFileName("");
    // Yes followed by a cancelled save dialog keeps the one atom and the Modified mark.
    w.btnNew->click();
    EXPECT_EQ(Texts(messages), Strings{"Do you want to save changes?"});
    EXPECT_TRUE(LastFileDialog().Save);
    EXPECT_EQ(w.Molecule().AtomCount(), 1);
    EXPECT_TRUE(w.Modified);

    // Yes with a name saves, then starts the new document.
    answers = {idYes};
    // Yes with a name writes kept.chem and then starts the empty document.
    SetNextFileName(dir.Path("kept.chem"));
    w.btnNew->click();
    EXPECT_EQ(w.Molecule().AtomCount(), 0);
    EXPECT_FALSE(w.Modified);
    EXPECT_TRUE(platform::FileExists(dir.Path("kept.chem")));

    // Cancel keeps the document.
    w.Molecule().AddAtom(-1, "C", 0, 0, 0);
    w.SetModified(true);
    // Cancel leaves the added atom in place.
    answers = {idCancel};
    w.btnNew->click();
    EXPECT_EQ(w.Molecule().AtomCount(), 1);
}

// Only the first dropped file is tried. A first file that cannot be opened leaves FileName empty
// even when a .chem file follows, a failed drop shows no message, and an empty list does nothing.
TEST_F(FileCommandsTest, DroppedFiles) {
    const std::string chem = Copy("chem/thiamine.chem", "a.chem");
    const std::string pdb = Copy("pdb/1crn.pdb", "X.PDB");
    const std::string notes = dir.Write("notes.txt", "hello");
    struct Case {
        QStringList files;
        std::string opened; // FileName afterwards
    };
    // Converts std::string paths to QString for the drop lists.
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    const Case cases[] = {
        {{q(notes)}, ""},
        {{q(pdb)}, pdb},
        {{q(notes), q(chem)}, ""}, // only the first file counts
        {{q(chem), q(pdb), q(notes)}, chem},
        {{}, ""},
    };
    for (const Case& c : cases) {
        TFormTevanoChemistry& w = Start();
        w.Modified = true; // dropping asks nothing
        w.DropFiles(c.files);
        EXPECT_EQ(w.Document.FileName, c.opened) << c.files.join(',').toStdString();
        EXPECT_TRUE(messages.empty());
        window.reset();
    }
}

// Sends a drag-enter event and then a drop event carrying a local file URL. The enter event is
// accepted, and the drop opens the .PDB file.
TEST_F(FileCommandsTest, DropOnTheWindow) {
    const std::string pdb = Copy("pdb/1crn.pdb", "X.PDB");
    TFormTevanoChemistry& w = Start();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(pdb))});
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&w, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&w, &drop);
    EXPECT_EQ(w.Document.FileName, pdb);
}

// ToolkitFilter turns pipe-separated pairs into Qt's ";;"-joined filters. Semicolon-separated
// patterns become space-separated, and each extension is also added in upper case. For example,
// "Molekula|*.chem" becomes "Molekula (*.chem *.CHEM)", while "*" gets no upper-case copy.
TEST_F(FileCommandsTest, ToolkitFilter) {
    EXPECT_EQ(ToolkitFilter("Supported formats (*.chem;*.mol;*.pdb)|*.chem;*.mol;*.pdb|"
                            "Tevano Molecules (*.chem)|*.chem"),
              "Supported formats (*.chem *.mol *.pdb *.CHEM *.MOL *.PDB);;"
              "Tevano Molecules (*.chem *.CHEM)");
    EXPECT_EQ(ToolkitFilter("Molekula|*.chem"), "Molekula (*.chem *.CHEM)");
    EXPECT_EQ(ToolkitFilter("All|*"), "All (*)");
}

} // namespace
