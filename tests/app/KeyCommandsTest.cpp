// The window's keys: the space bar switch in both modes, the nudge keys, Esc (also
// stopping a batch between files), the letter commands with Save disabled, the Delete
// question and the delete command with nothing selected.
#include "CanvasFixture.h"

#include "editor/app/FileDialogs.h"
#include "editor/texts/MsgDialog.h"

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

using KeyCommandsTest = CanvasFixture;

// One case starts in select mode and one in rotate mode; in both, holding the bar gives rotate
// mode.
TEST_F(KeyCommandsTest, SpaceHeldAndReleased) {
    const struct {
        const char* what;
        bool startInSelect;
        TInteractionMode held;
    } cases[] = {
        {"select mode turns while the bar is held", true, TInteractionMode::Rotate},
        {"rotate mode stays", false, TInteractionMode::Rotate},
    };
    for (const auto& c : cases) {
        TFormTevanoChemistry& w = StartSmall();
        (c.startInSelect ? w.btnSelect : w.btnMove)->click();
        const TInteractionMode start = InteractionMode();
        // keyPress without a release simulates the bar being held.
        QTest::keyPress(&w, Qt::Key_Space);
        EXPECT_EQ(InteractionMode(), c.held) << c.what;
        EXPECT_TRUE(w.btnMove->isChecked()) << c.what;
        // The key repeats while held: its repeated releases are no release.
        QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ", true);
        QCoreApplication::sendEvent(&w, &repeated);
        EXPECT_EQ(InteractionMode(), c.held) << c.what;
        // The real release restores the mode and the checked button the test started with.
        QTest::keyRelease(&w, Qt::Key_Space);
        EXPECT_EQ(InteractionMode(), start) << c.what;
        EXPECT_EQ(w.btnSelect->isChecked(), c.startInSelect) << c.what;
        EXPECT_FALSE(w.Modified) << c.what;
    }
}

// Atoms 0 and 2 are selected with Ctrl-click, and atom 1 stays unselected as the control.
TEST_F(KeyCommandsTest, NudgeKeysMoveTheSelectedAtomsOneStoredUnit) {
    const struct {
        Qt::Key key;
        double dx, dy, dz;
    } cases[] = {
        {Qt::Key_Left, -1, 0, 0}, {Qt::Key_Right, 1, 0, 0},  {Qt::Key_Up, 0, 1, 0},
        {Qt::Key_Down, 0, -1, 0}, {Qt::Key_PageUp, 0, 0, 1}, {Qt::Key_PageDown, 0, 0, -1},
    };
    TFormTevanoChemistry& w = StartSmall();
    TMolekula& m = w.Molecule();
    w.btnSelect->click();
    Click(AtomPoint(0));
    Click(AtomPoint(2), Qt::ControlModifier);
    for (const auto& c : cases) {
        // Copies of the atoms, taken before the key, so the moved values can be compared with
        // them.
        const TAtom before0 = *m.AtomAt(0), before1 = *m.AtomAt(1), before2 = *m.AtomAt(2);
        // Clearing the mark before each key shows that the key itself sets it.
        w.SetModified(false);
        Key(c.key);
        // Each selected slot is paired with its own snapshot.
        for (const auto& [slot, before] : {std::pair{0, before0}, std::pair{2, before2}}) {
            EXPECT_DOUBLE_EQ(m.AtomAt(slot)->X, before.X + c.dx) << c.key;
            EXPECT_DOUBLE_EQ(m.AtomAt(slot)->Y, before.Y + c.dy) << c.key;
            EXPECT_DOUBLE_EQ(m.AtomAt(slot)->Z, before.Z + c.dz) << c.key;
        }
        EXPECT_DOUBLE_EQ(m.AtomAt(1)->X, before1.X) << "not selected";
        EXPECT_TRUE(w.Modified) << c.key;
    }

    // In rotate mode the keys move nothing, but still redraw and mark the document.
    w.btnMove->click();
    // Right in rotate mode moves nothing, yet it still sets Modified.
    w.SetModified(false);
    const double x = m.AtomAt(0)->X;
    Key(Qt::Key_Right);
    EXPECT_EQ(m.AtomAt(0)->X, x);
    EXPECT_TRUE(w.Modified);

    // Keys without a meaning do nothing, the plain Z and Y among them.
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Z, Qt::Key_Y}) {
        // Each key starts unmarked, so any mark would come from that key.
        w.SetModified(false);
        Key(key);
        EXPECT_FALSE(w.Modified) << key;
    }
}

TEST_F(KeyCommandsTest, EscMarksTheDocumentAndAsksABatchToStop) {
    TFormTevanoChemistry& w = StartSmall();
    // Esc on a fresh window, with no batch running, still sets both flags.
    Key(Qt::Key_Escape);
    EXPECT_TRUE(w.Modified);
    EXPECT_TRUE(w.StopRequested);
}

TEST_F(KeyCommandsTest, EscStopsABatchAfterTheCurrentFile) {
    // The broken file comes first, so converting it shows a message, and the responder presses Esc
    // while that message is up.
    const std::string broken = dir.Write("broken.mol", "not a molfile\r\n");
    const std::string first = Copy("mol/cyclohexane.mol", "first.mol");
    const std::string second = Copy("pdb/1dwd_ligand.pdb", "second.pdb");
    TFormTevanoChemistry& w = Start();
    // The user presses Esc while the first file's message is up: the key waits in the
    // queue until the batch lets input through after that file.
    SetMsgDialogResponder([&](TMsgDialog&) {
        // The event is posted, not sent, so it waits in the queue until the batch processes input.
        QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
        return int(idOk);
    });
    SetNextFileNames({broken, first, second});
    w.btnBatchConvert->click();
    EXPECT_TRUE(w.StopRequested);
    // Neither later file was converted, so the batch stopped after the broken one.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.Path("first.chem"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.Path("second.chem"))));
    // The batch has ended and no longer counts as running.
    EXPECT_FALSE(w.BatchRunning);

    // The next run starts afresh. (Esc marked the untitled document modified, so the run
    // first asks about saving it.)
    SetMsgDialogResponder([](TMsgDialog&) { return int(idNo); });
    SetNextFileNames({first});
    w.btnBatchConvert->click();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.Path("first.chem"))));
}

TEST_F(KeyCommandsTest, SWithNothingToSaveMarksTheDocumentThenSavesOnTheSecondPress) {
    TFormTevanoChemistry& w = StartSmall();
    const std::string before = dir.Read("small.chem");
    // Freshly loaded and unchanged, so Save starts disabled.
    ASSERT_FALSE(w.btnSave->isEnabled());
    Key(Qt::Key_S);
    EXPECT_TRUE(w.Modified);
    EXPECT_EQ(dir.Read("small.chem"), before) << "not saved";
    // The second S, pressed with Ctrl, still saves.
    Key(Qt::Key_S, Qt::ControlModifier); // the modifiers are not examined
    EXPECT_FALSE(w.Modified);
    EXPECT_NE(dir.Read("small.chem"), before) << "written in the editor's own layout";
    EXPECT_TRUE(messages.empty());
}

TEST_F(KeyCommandsTest, LetterCommandsAndNudgesWaitWhileTheTitleIsEdited) {
    TFormTevanoChemistry& w = StartSmall();
    w.btnSelect->click();
    Click(AtomPoint(0));
    const double x = w.Molecule().AtomAt(0)->X;
    w.ShowTitleEditor();
    // Each key goes to the title editor: the title small gains n, o and s; Right leaves the cursor
    // at the end; the space adds a blank, which gives smallnos followed by a space.
    for (const Qt::Key key : {Qt::Key_N, Qt::Key_O, Qt::Key_S, Qt::Key_Right, Qt::Key_Space})
        QTest::keyClick(w.EditTitle, key);
    EXPECT_TRUE(w.EditTitle->isVisible());
    EXPECT_EQ(w.EditTitle->text(), "smallnos ") << "the editor still gets the keys";
    EXPECT_EQ(w.Molecule().AtomAt(0)->X, x);
    // An unchanged file name shows that neither N nor O ran as a command.
    EXPECT_EQ(w.Document.FileName, dir.Path("small.chem"));
    EXPECT_EQ(InteractionMode(), TInteractionMode::Select);
    EXPECT_FALSE(w.Modified);
    EXPECT_TRUE(messages.empty());
}

TEST_F(KeyCommandsTest, NewAndOpenByKey) {
    TFormTevanoChemistry& w = StartSmall();
    Key(Qt::Key_N);
    // New empties the file name and removes every atom.
    EXPECT_EQ(w.Document.FileName, "");
    EXPECT_EQ(w.Molecule().AtomCount(), 0);
    SetNextFileNames({dir.Path("small.chem")});
    Key(Qt::Key_O);
    // small.chem holds four atoms, and a file just opened is not marked modified.
    EXPECT_EQ(w.Molecule().AtomCount(), 4);
    EXPECT_FALSE(w.Modified);
}

TEST_F(KeyCommandsTest, DeleteAsksFirst) {
    const struct {
        const char* what;
        bool selectFirst;
        int answer;
        int atomsLeft;
        // Atom 0 has three of the four wires, so Yes leaves three atoms and one wire.
        size_t wiresLeft;
    } cases[] = {
        {"No keeps everything", true, idNo, 4, 4},
        {"Yes deletes the atom with its wires", true, idYes, 3, 1},
        {"Yes with nothing selected removes nothing", false, idYes, 4, 4},
    };
    for (const auto& c : cases) {
        TFormTevanoChemistry& w = StartSmall();
        w.btnSelect->click();
        if (c.selectFirst)
            Click(AtomPoint(0));
        messages.clear();
        answers = {c.answer};
        Key(Qt::Key_Delete);
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_EQ(messages[0].Caption, "Warning") << c.what;
        EXPECT_EQ(messages[0].Text, "Do you want to delete selected item(s)?") << c.what;
        EXPECT_EQ(w.Molecule().AtomCount(), c.atomsLeft) << c.what;
        EXPECT_EQ(w.Molecule().Wires.size(), c.wiresLeft) << c.what;
        // The document is marked whatever the answer, even after No.
        EXPECT_TRUE(w.Modified) << c.what;
        // After Yes nothing is left selected, so Delete is disabled; after No the selection
        // remains and Delete stays enabled.
        EXPECT_EQ(w.btnDelete->isEnabled(), c.answer != idYes) << c.what;
    }
}

TEST_F(KeyCommandsTest, DeleteButtonRemovesSelectedWiresAndAtomsWithoutAsking) {
    TFormTevanoChemistry& w = StartSmall();
    w.btnSelect->click();
    Click(WirePoint(1));                      // N-O
    Click(WirePoint(3), Qt::ControlModifier); // C-S
    // The toolbar button deletes at once, with no question.
    w.btnDelete->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w.Molecule().AtomCount(), 4);
    ASSERT_EQ(w.Molecule().Wires.size(), 2u);
    // The two wires that remain keep their order and their types 1 and 3.
    EXPECT_EQ(w.Molecule().Wires[0]->Typ, 1);
    EXPECT_EQ(w.Molecule().Wires[1]->Typ, 3);
    EXPECT_FALSE(w.btnDelete->isEnabled());
}

} // namespace
