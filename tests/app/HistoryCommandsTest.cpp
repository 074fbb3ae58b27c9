// Undo and redo in the window: every kind of change (the dialogs' included) undone with
// Ctrl+Z and redone with Ctrl+Shift+Z and Ctrl+Y, the modified mark following the saved
// state, a saved file identical after undoing a delete, New and Open starting afresh, at
// least a hundred steps, and view turns that are no change.
#include "CanvasFixture.h"

#include "editor/app/FileDialogs.h"
#include "editor/app/FormAtomName.h"
#include "editor/app/FormKotes.h"
#include "editor/app/PaintBox.h"
#include "editor/texts/MsgDialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

// Each helper queues a dialog answer through AnswerDialogs, so a case must call it before the
// click or double-click that opens the dialog.
class HistoryCommandsTest : public CanvasFixture {
protected:
    // Answers the next atom dialog: types into its fields in turn, then OK.
    void EnterAtom(std::vector<std::pair<const char*, const char*>> typing) {
        // The typing list is captured by value because the answer runs later, inside the dialog,
        // after EnterAtom has returned.
        AnswerDialogs<TFormAtomName>([typing](TFormAtomName& d) {
            // Each pair types into the field found by its object name, in the given order, so a
            // name may repeat and a later text follows an earlier one in the same field.
            for (const auto& [field, text] : typing)
                TypeInto(*d.findChild<QLineEdit*>(field), text);
            d.btnOK->click();
            return d.result();
        });
    }
    // Answers the next wire type dialog: the item of a row, then OK.
    void ChooseWireType(int row) {
        AnswerDialogs<TFormKotes>([row](TFormKotes& d) {
            // The row is set directly rather than clicked. Rows count from zero: row 2 gives type
            // 3, as the wire type tests show with row 1 giving type 2.
            d.lbKotes->setCurrentRow(row);
            d.btnOK->click();
            return d.result();
        });
    }
};

// Shared modifier sets: Ctrl+Z undoes, while both Ctrl+Shift+Z and Ctrl+Y redo.
const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Each case runs on a fresh small window. The optional setUp alters the molecule before the
// snapshot is taken, so only the change itself is in the history.
TEST_F(HistoryCommandsTest, EveryKindOfChangeUndoesAndRedoes) {
    const struct {
        const char* what;
        std::function<void(TFormTevanoChemistry&)> change;
        std::function<void(TFormTevanoChemistry&)> setUp = nullptr; // not recorded
    } cases[] = {
        {"nudge",
         [this](TFormTevanoChemistry& w) {
             w.btnSelect->click();
             Click(AtomPoint(0));
             Key(Qt::Key_PageUp);
         }},
        {"delete",
         [this](TFormTevanoChemistry& w) {
             w.btnSelect->click();
             Click(AtomPoint(1));
             Click(WirePoint(3), Ctrl);
             // The Delete key asks first, so its Yes answer is queued before the key is pressed.
             answers = {idYes};
             Key(Qt::Key_Delete);
         }},
        {"title",
         [](TFormTevanoChemistry& w) {
             w.ShowTitleEditor();
             w.EditTitle->setText("renamed");
             QTest::keyClick(w.EditTitle, Qt::Key_Return);
         }},
        {"ball size",
         [](TFormTevanoChemistry& w) {
             const TMolekula& m = w.Molecule();
             // The press lands two pixels inside the knob at its vertical middle, and the drag
             // then ends one pixel into the slider.
             const int y = (m.KnobRect.Top + m.KnobRect.Bottom) / 2;
             QTest::mousePress(w.pb, Qt::LeftButton, {}, {m.KnobRect.Left + 2, y});
             QTest::mouseMove(w.pb, {m.SliderRect.Left + 3, y});
             QTest::mouseMove(w.pb, {m.SliderRect.Left + 1, y});
             QTest::mouseRelease(w.pb, Qt::LeftButton, {}, {m.SliderRect.Left + 1, y});
         }},
        {"add an atom after a symbol taken back",
         [this](TFormTevanoChemistry& w) {
             // The symbol field receives C, then XX, then N, so the atom is added with the last
             // text typed.
             EnterAtom({{"eX", "150"}, {"eAtom", "C"}, {"eAtom", "XX"}, {"eAtom", "N"}});
             w.btnAddAtom->click();
         }},
        {"modify an atom",
         [this](TFormTevanoChemistry& w) {
             w.btnSelect->click();
             Click(AtomPoint(0));
             // The double-click on the already selected atom opens the atom dialog that EnterAtom
             // has answered.
             EnterAtom({{"eAtom", "FE"}, {"eZ", "-324.75"}});
             DoubleClick(w.pb, AtomPoint(0));
         }},
        {"add a wire",
         [this](TFormTevanoChemistry& w) {
             w.btnSelect->click();
             Click(AtomPoint(1));
             Click(AtomPoint(3), Ctrl);
             ChooseWireType(2);
             w.btnAddWire->click();
         }},
        {"wire type",
         [this](TFormTevanoChemistry& w) {
             w.btnSelect->click();
             Click(WirePoint(0));
             ChooseWireType(3);
             DoubleClick(w.pb, WirePoint(0));
         }},
        {"centring", [](TFormTevanoChemistry& w) { w.btnNormalize->click(); },
         [](TFormTevanoChemistry& w) { w.Molecule().AtomAt(3)->X += 300; }},
    };
    // Every step compares Content(), so the test depends on nothing but what the document holds.
    for (const auto& c : cases) {
        TFormTevanoChemistry& w = StartSmall();
        if (c.setUp)
            c.setUp(w);
        const std::string before = Content();
        c.change(w);
        const std::string after = Content();
        // Without a real change, the undo and redo checks below could not tell the two states
        // apart.
        ASSERT_NE(after, before) << c.what;

        // Z and Y without Ctrl must leave the document as it is.
        Key(Qt::Key_Z); // plain letters do nothing
        Key(Qt::Key_Y);
        EXPECT_EQ(Content(), after) << c.what;
        Key(Qt::Key_Z, Ctrl);
        EXPECT_EQ(Content(), before) << c.what;
        // Undoing back to the loaded file clears the modified mark.
        EXPECT_FALSE(w.Modified) << c.what << ": back at the saved state";
        Key(Qt::Key_Z, CtrlShift);
        EXPECT_EQ(Content(), after) << c.what;
        EXPECT_TRUE(w.Modified) << c.what;
        // Undo once more, then redo with Ctrl+Y, to reach the same state a second way.
        Key(Qt::Key_Z, Ctrl);
        Key(Qt::Key_Y, Ctrl);
        EXPECT_EQ(Content(), after) << c.what;
        // After the redo the redo stack is empty, so a second Ctrl+Y changes nothing.
        Key(Qt::Key_Y, Ctrl); // nothing more to redo
        EXPECT_EQ(Content(), after) << c.what;
    }
}

TEST_F(HistoryCommandsTest, ModifiedFollowsTheSavedState) {
    TFormTevanoChemistry& w = StartSmall();
    w.btnSelect->click();
    Click(AtomPoint(0));
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    // Moves have marked the document, so S saves it; this save becomes the reference state.
    Key(Qt::Key_S);
    ASSERT_FALSE(w.Modified);
    Key(Qt::Key_Right);
    EXPECT_TRUE(w.Modified);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool modified;
    } steps[] = {
        {Qt::Key_Z, Ctrl, false}, // back at the save
        {Qt::Key_Z, Ctrl, true},  {Qt::Key_Y, Ctrl, false},
        {Qt::Key_Y, Ctrl, true},  {Qt::Key_Z, Ctrl, false},
    };
    for (const auto& step : steps) {
        Key(step.key, step.modifiers);
        EXPECT_EQ(w.Modified, step.modified);
        // Save is enabled exactly when the document is modified.
        EXPECT_EQ(w.btnSave->isEnabled(), step.modified);
    }
}

TEST_F(HistoryCommandsTest, FileSavedAfterUndoingADeleteIsTheSame) {
    TFormTevanoChemistry& w = StartSmall();
    // a.chem holds the file before the delete, for a byte comparison later.
    ASSERT_TRUE(w.SaveFile(dir.Path("a.chem")));
    w.btnSelect->click();
    Click(AtomPoint(2)); // O, with the two wires in the middle of the list
    w.btnDelete->click();
    // Deleting O removes two of the four wires together with the atom.
    ASSERT_EQ(w.Molecule().Wires.size(), 2u);
    Key(Qt::Key_Z, Ctrl);
    EXPECT_FALSE(w.Modified);
    ASSERT_TRUE(w.SaveFile(dir.Path("b.chem")));
    // Identical bytes require the atom and both wires to be restored in their original places in
    // the lists.
    EXPECT_EQ(dir.Read("b.chem"), dir.Read("a.chem"));
    EXPECT_TRUE(w.btnDelete->isEnabled()) << "the atom came back selected";
}

TEST_F(HistoryCommandsTest, NewAndOpenStartAnEmptyHistory) {
    const struct {
        const char* what;
        std::function<void()> command;
    } cases[] = {
        {"new", [this] { Key(Qt::Key_N); }},
        {"open",
         [this] {
             // The open dialog is answered with small.chem, the file already loaded.
             SetNextFileNames({dir.Path("small.chem")});
             Key(Qt::Key_O);
         }},
    };
    for (const auto& c : cases) {
        TFormTevanoChemistry& w = StartSmall();
        w.btnSelect->click();
        Click(AtomPoint(0));
        Key(Qt::Key_Right);
        // The queued No answers the question about saving the change before New or Open continues.
        answers = {idNo}; // do not save the change
        c.command();
        const std::string opened = Content();
        Key(Qt::Key_Z, Ctrl);
        EXPECT_EQ(Content(), opened) << c.what;
        // The command empties the history, so Ctrl+Z has nothing to undo.
        EXPECT_FALSE(w.History.CanUndo()) << c.what;
    }
}

TEST_F(HistoryCommandsTest, KeepsAtLeastAHundredSteps) {
    TFormTevanoChemistry& w = StartSmall();
    const std::string original = Content();
    w.btnSelect->click();
    Click(AtomPoint(2));
    // 150 nudges alternate between Up and PageDown, each one a separate step.
    for (int i = 0; i < 150; ++i)
        Key(i % 2 ? Qt::Key_Up : Qt::Key_PageDown);
    // Content matches only if all 150 steps are undone, more than the hundred in the test's name.
    for (int i = 0; i < 150; ++i)
        Key(Qt::Key_Z, Ctrl);
    EXPECT_EQ(Content(), original);
    EXPECT_FALSE(w.Modified);
}

TEST_F(HistoryCommandsTest, TurningTheViewIsNoChange) {
    TFormTevanoChemistry& w = StartSmall();
    w.btnSelect->click();
    Click(AtomPoint(0));
    const std::string original = Content();
    // In select mode Left nudges the selected atom, and this is the one recorded step.
    Key(Qt::Key_Left);
    w.btnMove->click();
    // The drag in rotate mode turns the view and changes AngleX, but leaves the atoms unchanged.
    Drag(Qt::LeftButton, {{300, 300}, {340, 260}});
    const double angleX = w.Molecule().AngleX;
    ASSERT_NE(angleX, 0);
    Key(Qt::Key_Z, Ctrl); // undoes the move, not the turn
    EXPECT_EQ(Content(), original);
    EXPECT_EQ(w.Molecule().AngleX, angleX);
    // Only the nudge was recorded, so after undoing it the history is empty.
    EXPECT_FALSE(w.History.CanUndo());
}

} // namespace
