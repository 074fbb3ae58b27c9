// The wire type dialog and its commands: adding a wire between two selected atoms (the
// message when they are not two, nothing when they are joined already), the type a
// wire's dialog opens with, changing it, a type outside the list, and the double-click
// on an item.
#include "WindowFixture.h"

#include "editor/app/FormKotes.h"
#include "editor/app/PaintBox.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using FormKotesTest = WindowFixture;

// Two atoms far apart, both selected, drawn in select mode.
std::pair<TAtom*, TAtom*> TwoSelectedAtoms(TFormTevanoChemistry& w) {
    TMolekula& m = w.Molecule();
    TAtom* a = m.AddAtom(-1, "C", -2, 0, 0);
    TAtom* b = m.AddAtom(-1, "O", 2, 0, 0);
    a->Selected = b->Selected = true;
    w.btnSelectClick();
    m.FitToView();
    w.RedrawViews(ViewAll);
    return {a, b};
}

// Chooses an item as a user would, by clicking it.
void ClickItem(QListWidget& list, int row) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(row)).center());
}

TEST_F(FormKotesTest, AddWireBetweenTheTwoSelectedAtoms) {
    TFormTevanoChemistry& w = Start();
    w.Molecule().AddAtom(-1, "H", 0, 3, 0); // an unselected atom before them
    TwoSelectedAtoms(w);
    AnswerDialogs<TFormKotes>([&](TFormKotes& d) {
        EXPECT_EQ(d.windowTitle(), " Wire type");
        const QStringList items = {"Covalent I", "Covalent II", "Covalent III", "Ionic"};
        for (int row = 0; row < d.lbKotes->count(); ++row)
            EXPECT_EQ(d.lbKotes->item(row)->text(), items.value(row));
        EXPECT_EQ(d.lbKotes->count(), 4);
        EXPECT_EQ(d.SelectedType(), 1);
        ClickItem(*d.lbKotes, 1);
        d.btnOK->click();
        return d.result();
    });
    w.btnAddWireClick();
    TMolekula& m = w.Molecule();
    ASSERT_EQ(m.Wires.size(), 1u);
    EXPECT_EQ(m.Wires[0]->Id1, 1);
    EXPECT_EQ(m.Wires[0]->Id2, 2);
    EXPECT_EQ(m.Wires[0]->Typ, 2);
    EXPECT_TRUE(m.Wires[0]->Selected);
    EXPECT_EQ(m.SelectedAtomCount(), 0);
    EXPECT_TRUE(w.Modified);
    EXPECT_TRUE(w.btnDelete->isEnabled());

    // The two atoms joined already: nothing, not even a message (the fixture fails on any
    // dialog but the message's).
    m.AtomAt(1)->Selected = m.AtomAt(2)->Selected = true;
    w.SetModified(false);
    AnswerDialogs<TFormKotes>([](TFormKotes& d) { return d.result(); });
    w.btnAddWireClick();
    EXPECT_EQ(dialogsAnswered, 1);
    EXPECT_EQ(m.Wires.size(), 1u);
    EXPECT_FALSE(w.Modified);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FormKotesTest, AddWireWithoutTwoSelectedAtomsSaysSo) {
    TFormTevanoChemistry& w = Start();
    TMolekula& m = w.Molecule();
    for (int count : {0, 1, 3}) {
        m.ClearAtoms();
        for (int i = 0; i < count; ++i)
            m.AddAtom(-1, "C", i, 0, 0)->Selected = true;
        messages.clear();
        w.btnAddWireClick();
        ASSERT_EQ(messages.size(), 1u) << count;
        EXPECT_EQ(messages[0].Caption, "Error");
        EXPECT_EQ(messages[0].Text, "You need two selected atoms to add wire!");
        EXPECT_TRUE(m.Wires.empty());
    }
    EXPECT_FALSE(w.Modified);
}

TEST_F(FormKotesTest, CancelAddsNoWire) {
    TFormTevanoChemistry& w = Start();
    TwoSelectedAtoms(w);
    AnswerDialogs<TFormKotes>([](TFormKotes& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    w.btnAddWireClick();
    EXPECT_TRUE(w.Molecule().Wires.empty());
    EXPECT_EQ(w.Molecule().SelectedAtomCount(), 2);
    EXPECT_FALSE(w.Modified);
}

TEST_F(FormKotesTest, DoubleClickOnAWireOpensItsTypeAndChangesIt) {
    TFormTevanoChemistry& w = Start();
    auto [a, b] = TwoSelectedAtoms(w);
    TMolekula& m = w.Molecule();
    TWire& wire = *m.AddWire(0, 1, 3);
    m.UnselectAtoms();
    wire.Selected = true;
    w.RedrawViews(ViewAll);
    AnswerDialogs<TFormKotes>([&](TFormKotes& d) {
        EXPECT_EQ(d.lbKotes->currentItem()->text(), "Covalent III");
        EXPECT_EQ(d.SelectedType(), 3);
        ClickItem(*d.lbKotes, 3);
        d.btnOK->click();
        return d.result();
    });
    // The middle of the wire, well away from both balls.
    DoubleClick(w.pb, QPoint((a->SX + b->SX) / 2, (a->SY + b->SY) / 2));
    EXPECT_EQ(dialogsAnswered, 1);
    EXPECT_EQ(wire.Typ, 4);
    EXPECT_TRUE(w.Modified);
}

TEST_F(FormKotesTest, ATypeOutsideTheListIsKeptUntilOneIsChosen) {
    TFormTevanoChemistry& w = Start();
    TwoSelectedAtoms(w);
    TWire& wire = *w.Molecule().AddWire(0, 1, 7);
    AnswerDialogs<TFormKotes>([](TFormKotes& d) {
        EXPECT_EQ(d.SelectedType(), 0);
        EXPECT_FALSE(d.btnOK->isEnabled());
        QTest::keyClick(&d, Qt::Key_Return); // the disabled OK does nothing
        EXPECT_TRUE(d.isVisible());
        d.btnCancel->click();
        return d.result();
    });
    w.ChangeWireType(wire);
    EXPECT_EQ(wire.Typ, 7);
    EXPECT_FALSE(w.Modified);

    // Choosing one, by a double-click on the item, which also confirms.
    AnswerDialogs<TFormKotes>([](TFormKotes& d) {
        const QRect item = d.lbKotes->visualItemRect(d.lbKotes->item(1));
        DoubleClick(d.lbKotes->viewport(), item.center());
        return d.result();
    });
    w.ChangeWireType(wire);
    EXPECT_EQ(wire.Typ, 2);
    EXPECT_TRUE(w.Modified);
}

} // namespace
