// The atom dialog and its commands: adding an atom live (symbol and position in either
// order, invalid symbols removing it again), modifying one, the step keys, number texts,
// red invalid fields, taking everything back without OK, where the dialog opens, and the
// double-click that opens it.
#include "WindowFixture.h"

#include "editor/app/FormAtomName.h"
#include "editor/app/PaintBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using FormAtomNameTest = WindowFixture;

bool ShownRed(const QLineEdit& field) {
    return field.palette().color(QPalette::Text) == QColor(Qt::red);
}

// Double-clicks the main view where an atom was drawn last.
void DoubleClickAtom(TFormTevanoChemistry& w, const TAtom& atom) {
    DoubleClick(w.pb, QPoint(atom.SX, atom.SY));
}

// One atom selected in select mode, drawn, so a double-click on it opens its dialog.
TAtom& SelectedAtom(TFormTevanoChemistry& w, const char* symbol, double x, double y, double z) {
    TAtom& atom = *w.Molecule().AddAtom(-1, symbol, x, y, z);
    atom.Selected = true;
    w.btnSelectClick();
    w.RedrawViews(ViewAll);
    return atom;
}

TEST_F(FormAtomNameTest, AddSymbolAndPositionInEitherOrder) {
    // Each step types into one field of the dialog: "atom" or a position field.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> steps;
    };
    const Case cases[] = {
        {"position first", {{"eX", "150"}, {"eAtom", "C"}}},
        {"symbol first", {{"eAtom", "C"}, {"eX", "150"}}},
        {"lower case, invalid Y in between", {{"eAtom", "c"}, {"eY", "x"}, {"eX", "150"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFormTevanoChemistry& w = Start();
        AnswerDialogs<TFormAtomName>([&](TFormAtomName& d) {
            EXPECT_EQ(d.windowTitle(), " Add new atom");
            EXPECT_FALSE(d.btnOK->isEnabled());
            for (const auto& [field, text] : c.steps)
                TypeInto(*d.findChild<QLineEdit*>(field), text);
            EXPECT_TRUE(d.btnOK->isEnabled());
            // Already in the molecule while the dialog is open.
            EXPECT_EQ(w.Molecule().AtomCount(), 1);
            QTest::keyClick(&d, Qt::Key_Return);
            return d.result();
        });
        w.btnAddAtomClick();
        ASSERT_EQ(w.Molecule().SlotCount(), 1);
        const TAtom& atom = *w.Molecule().AtomAt(0);
        EXPECT_EQ(atom.Ball.Symbol, "C");
        EXPECT_EQ(atom.X, 150); // stored units: 1.5 in the file
        EXPECT_EQ(atom.Y, 0);
        EXPECT_EQ(atom.Z, 0);
        EXPECT_TRUE(atom.Selected);
        EXPECT_TRUE(w.Modified);
        EXPECT_TRUE(w.btnDelete->isEnabled());
        EXPECT_TRUE(w.btnSelect->isChecked());
        EXPECT_EQ(InteractionMode(), TInteractionMode::Select);
        window.reset();
    }
    EXPECT_EQ(dialogsAnswered, 3);
}

TEST_F(FormAtomNameTest, InvalidSymbolRemovesTheAtomAndLeavesItsSlotEmpty) {
    TFormTevanoChemistry& w = Start();
    AnswerDialogs<TFormAtomName>([&](TFormAtomName& d) {
        TypeInto(*d.eX, "-12,5");
        TypeInto(*d.eAtom, "C");
        EXPECT_EQ(w.Molecule().AtomCount(), 1);
        TypeInto(*d.eAtom, "XX");
        EXPECT_EQ(w.Molecule().AtomCount(), 0);
        EXPECT_FALSE(d.btnOK->isEnabled());
        TypeInto(*d.eAtom, "N");
        d.btnOK->click();
        return d.result();
    });
    w.btnAddAtomClick();
    ASSERT_EQ(w.Molecule().SlotCount(), 2);
    EXPECT_EQ(w.Molecule().AtomAt(0), nullptr);
    EXPECT_EQ(w.Molecule().AtomAt(1)->Ball.Symbol, "N");
    EXPECT_EQ(w.Molecule().AtomAt(1)->X, -12.5);

    const std::string path = dir.Path() + "/n.chem";
    ASSERT_TRUE(w.SaveFile(path));
    const std::string saved = dir.Read("n.chem");
    EXPECT_NE(saved.find("<item id=\"2\" symbol=\"N\""), std::string::npos) << saved;
    EXPECT_EQ(saved.find("<item id=\"1\""), std::string::npos) << saved;
}

TEST_F(FormAtomNameTest, AddCancelledLeavesNothing) {
    TFormTevanoChemistry& w = Start();
    for (const int key : {int(Qt::Key_Escape), 0}) {
        AnswerDialogs<TFormAtomName>([&](TFormAtomName& d) {
            TypeInto(*d.eAtom, "O");
            EXPECT_EQ(w.Molecule().AtomCount(), 1);
            if (key)
                QTest::keyClick(&d, Qt::Key(key));
            else
                d.close(); // the close box
            return d.result();
        });
        w.btnAddAtomClick();
        EXPECT_EQ(w.Molecule().AtomCount(), 0);
        EXPECT_FALSE(w.Modified);
    }
}

TEST_F(FormAtomNameTest, ModifyShowsTheAtomAndAppliesChangesLive) {
    const std::string path = Copy("chem/thiamine.chem", "t.chem");
    TFormTevanoChemistry& w = Start(path);
    TAtom& atom = *w.Molecule().AtomAt(0); // x = -3,2475 in the file
    atom.Selected = true;
    w.btnSelectClick();
    w.RedrawViews(ViewAll);
    AnswerDialogs<TFormAtomName>([&](TFormAtomName& d) {
        EXPECT_EQ(d.windowTitle(), " Modify atom");
        EXPECT_EQ(d.eAtom->text(), "C");
        EXPECT_EQ(d.eX->text(), "-324.75");
        EXPECT_TRUE(d.btnOK->isEnabled());
        TypeInto(*d.eAtom, "S");
        TypeInto(*d.eY, "1,5");
        EXPECT_EQ(atom.Ball.Symbol, "S");
        EXPECT_EQ(atom.Y, 1.5);
        // Not a number: red, and the last valid value stays.
        TypeInto(*d.eY, "1.5.");
        EXPECT_TRUE(ShownRed(*d.eY));
        EXPECT_EQ(atom.Y, 1.5);
        TypeInto(*d.eY, "2e1");
        EXPECT_FALSE(ShownRed(*d.eY));
        EXPECT_EQ(atom.Y, 20);
        d.btnOK->click();
        return d.result();
    });
    DoubleClickAtom(w, atom);
    EXPECT_EQ(dialogsAnswered, 1);
    EXPECT_EQ(atom.Ball.Symbol, "S");
    EXPECT_EQ(atom.X, -324.75);
    EXPECT_EQ(atom.Y, 20);
    EXPECT_TRUE(w.Modified);
}

TEST_F(FormAtomNameTest, ModifyWithoutOkRestoresSymbolAndPosition) {
    TFormTevanoChemistry& w = Start();
    // An atom of a symbol outside the element table keeps its own look as well.
    for (const char* symbol : {"C", "Q"}) {
        SCOPED_TRACE(symbol);
        TAtom& atom = SelectedAtom(w, symbol, 1, 2, 3);
        const TBall before = atom.Ball;
        AnswerDialogs<TFormAtomName>([&](TFormAtomName& d) {
            TypeInto(*d.eAtom, "N");
            TypeInto(*d.eX, "500");
            TypeInto(*d.eZ, "-7");
            EXPECT_EQ(atom.Ball.Symbol, "N");
            EXPECT_EQ(atom.X, 500);
            // Not an element: the atom shows its own element again meanwhile.
            TypeInto(*d.eAtom, "Zz");
            EXPECT_EQ(atom.Ball.Symbol, before.Symbol);
            TypeInto(*d.eAtom, "N");
            d.btnCancel->click();
            return d.result();
        });
        w.ModifyAtom(atom);
        EXPECT_EQ(atom.Ball.Symbol, before.Symbol);
        EXPECT_EQ(atom.Ball.Color, before.Color);
        EXPECT_EQ(atom.Ball.Size, before.Size);
        EXPECT_EQ(atom.X, 100);
        EXPECT_EQ(atom.Y, 200);
        EXPECT_EQ(atom.Z, 300);
        EXPECT_FALSE(w.Modified);
    }
}

TEST_F(FormAtomNameTest, StepKeys) {
    struct Case {
        const char* text;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* expected;
    };
    const Case cases[] = {
        {"12.3", Qt::Key_Up, {}, "13"},
        {"12.3", Qt::Key_Down, {}, "12"},
        {"12", Qt::Key_Up, Qt::ShiftModifier, "22"},
        {"12", Qt::Key_Down, Qt::ShiftModifier, "2"},
        {"-2.5", Qt::Key_Up, {}, "-1.5"},
        {"-2.5", Qt::Key_Down, {}, "-3.5"},
        {"", Qt::Key_Up, {}, "1"},
        {"1,25", Qt::Key_Up, {}, "2"},
        {"abc", Qt::Key_Up, {}, "abc"},
        {"3000000000.5", Qt::Key_Up, {}, "3000000001"},
    };
    TMolekula model;
    TFormAtomName d(nullptr, model, nullptr, [] {});
    d.FormActivate();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.key));
        TypeInto(*d.eX, c.text);
        QTest::keyClick(d.eX, c.key, c.modifiers);
        EXPECT_EQ(d.eX->text().toStdString(), c.expected);
    }
    // Typing into an emptied field gives what was typed.
    TypeInto(*d.eY, "");
    QTest::keyClicks(d.eY, "-5");
    EXPECT_EQ(d.eY->text(), "-5");
    EXPECT_EQ(d.PendingPosition[1], -5);
}

TEST_F(FormAtomNameTest, OpensAtTheTopOfTheWindowAcrossItsMiddle) {
    TFormTevanoChemistry& w = Start();
    w.move(100, 50);
    AnswerDialogs<TFormAtomName>([&](TFormAtomName& d) {
        EXPECT_EQ(d.size(), QSize(305, 150));
        // On the window's top edge; the view's left edge and the half of the spare width
        // put it within the frame's few pixels of the window's middle.
        EXPECT_EQ(d.pos().y(), w.frameGeometry().top());
        EXPECT_NEAR(d.pos().x() + 305 / 2, w.frameGeometry().center().x(), 4);
        return int(QDialog::Rejected);
    });
    w.btnAddAtomClick();
    EXPECT_EQ(dialogsAnswered, 1);
}

TEST_F(FormAtomNameTest, DoubleClickOnTheViewOrAPaneOpensTheDialogOfTheSelectedAtom) {
    TFormTevanoChemistry& w = Start();
    TAtom& atom = SelectedAtom(w, "C", 0, 0, 0);
    AnswerDialogs<TFormAtomName>([&](TFormAtomName& d) {
        EXPECT_EQ(d.EditedAtom(), &atom);
        return d.result();
    });
    DoubleClickAtom(w, atom);
    EXPECT_EQ(dialogsAnswered, 1);
    // The atom at the origin stands in the middle of the side pane's picture, which the
    // box shows from its second pixel on.
    const TViewFrame side = ViewFrame(w.PaneBitmap(1).Width(), w.PaneBitmap(1).Height());
    DoubleClick(w.pbSide, QPoint(side.Cx - 1, side.Cy - 1));
    EXPECT_EQ(dialogsAnswered, 2);
}

TEST_F(FormAtomNameTest, DoubleClickNeedsSelectModeOneAtomAndAPressOutsideTheLegend) {
    TFormTevanoChemistry& w = Start();
    SelectedAtom(w, "C", 0, 0, 0);
    const TRect legend = w.Molecule().LegendRect;
    ASSERT_GT(legend.Right, 0);
    struct Case {
        const char* name;
        TInteractionMode mode;
        TPoint down;
        bool twoAtoms;
        bool opens;
    };
    const Case cases[] = {
        {"beside the legend", TInteractionMode::Select, {legend.Right, legend.Top}, false, true},
        {"in the legend", TInteractionMode::Select, {legend.Left, legend.Top}, false, false},
        {"rotate mode", TInteractionMode::Rotate, {legend.Right, legend.Top}, false, false},
        {"two atoms", TInteractionMode::Select, {legend.Right, legend.Top}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InteractionMode() = c.mode;
        w.DownPoint = c.down;
        TAtom* second = c.twoAtoms ? w.Molecule().AddAtom(-1, "N", 1, 0, 0) : nullptr;
        if (second)
            second->Selected = true;
        int opened = 0;
        AnswerDialogs<TFormAtomName>([&](TFormAtomName& d) {
            ++opened;
            return d.result();
        });
        w.pbDblClick();
        EXPECT_EQ(opened, c.opens ? 1 : 0);
        if (second)
            w.Molecule().DeleteAtom(w.Molecule().SlotCount() - 1);
    }
}

} // namespace
