// The undo history: every kind of change undone and redone to the exact molecule, wire
// order kept, the saved position, the step limit and the size of a step in a large
// molecule.
#include "editor/core/EditHistory.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// Everything of the molecule that a file keeps, one line per slot and per wire.
std::string Dump(const TMolekula& m) {
    // Empty slots print as "-" and wires print in list order, so a changed wire order makes the
    // dumps differ.
    std::ostringstream out;
    out << "title " << m.Title << " factor " << m.BallFactor << " slots " << m.SlotCount() << '\n';
    for (int slot = 0; slot < m.SlotCount(); ++slot) {
        const TAtom* a = m.AtomAt(slot);
        if (!a) {
            out << slot << " -\n";
            continue;
        }
        out << slot << ' ' << a->Ball.Symbol << ' ' << a->Ball.Color << ' ' << a->Ball.Size << ' '
            << a->X << ' ' << a->Y << ' ' << a->Z << '\n';
    }
    for (const auto& w : m.Wires)
        out << "wire " << w->Id1 << ' ' << w->Id2 << ' ' << w->Typ << '\n';
    return out.str();
}

// A chain of six atoms with a ring closure: wires 0-1 1-2 2-3 3-4 4-5 5-0 1-4.
void BuildChain(TMolekula& m) {
    // Atom i goes into slot i at x = i, y = i * 0.5, z = -i.
    m.ClearAtoms();
    m.ClearWires();
    const char* symbols[] = {"C", "N", "O", "C", "S", "H"};
    for (int i = 0; i < 6; ++i)
        m.AddAtom(i, symbols[i], i, i * 0.5, -i);
    // Wire types cycle 1, 2, 3 around the ring; the closure 1-4 has type 4.
    for (int i = 0; i < 6; ++i)
        m.AddWire(i, (i + 1) % 6, 1 + i % 3);
    m.AddWire(1, 4, 4);
}

// The delete command's sequence: the selected atoms with their wires, then the selected
// wires.
void DeleteSelection(TEditStep& step, TMolekula& m) {
    // Everything is noted before removal; wires are noted by their index while the list is still
    // whole.
    step.NoteSelectedAtoms(m);
    for (size_t i = 0; i < m.Wires.size(); ++i) {
        const TWire& w = *m.Wires[i];
        const TAtom* a = m.AtomAt(w.Id1);
        const TAtom* b = m.AtomAt(w.Id2);
        // Ends may name empty slots, hence the null checks; a wire touching a selected atom is
        // noted too.
        if (w.Selected || (a && a->Selected) || (b && b->Selected))
            step.NoteWire(m, int(i));
    }
    for (int slot = 0; slot < m.SlotCount(); ++slot)
        if (const TAtom* a = m.AtomAt(slot); a && a->Selected) {
            // The atom's wires go before the atom; then the remaining selected wires are erased.
            m.DeleteWires(slot, -1);
            m.DeleteAtom(slot);
        }
    std::erase_if(m.Wires, [](const auto& w) { return w->Selected; });
}

// Each case runs on a fresh chain: commit, undo, redo, undo, and a further undo must fail because
// only one step exists.
TEST(EditHistoryTest, EveryKindOfChangeUndoesAndRedoesExactly) {
    const struct {
        const char* name;
        std::function<void(TEditStep&, TMolekula&)> change;
        std::function<void(TMolekula&)> setUp = nullptr;
    } cases[] = {
        {"append an atom", [](TEditStep&, TMolekula& m) { m.AddAtom(-1, "CL", 1, 2, 3); }},
        {"add after empty slots",
         [](TEditStep&, TMolekula& m) {
             // Appending then deleting the last atom leaves an empty slot at the end, so the next
             // atom lands after it.
             m.AddAtom(-1, "C", 0, 0, 0);
             m.DeleteAtom(m.SlotCount() - 1);
             m.AddAtom(-1, "N", 4, 0, 0);
         }},
        {"delete two atoms and a wire",
         [](TEditStep& step, TMolekula& m) {
             m.AtomAt(1)->Selected = true;
             m.AtomAt(3)->Selected = true;
             // Index 4 is the wire 4-5 in BuildChain's order.
             m.Wires[4]->Selected = true; // 4-5
             DeleteSelection(step, m);
         }},
        {"delete the last atom",
         [](TEditStep& step, TMolekula& m) {
             m.AtomAt(5)->Selected = true;
             DeleteSelection(step, m);
         }},
        {"nudge",
         [](TEditStep& step, TMolekula& m) {
             m.AtomAt(0)->Selected = true;
             m.AtomAt(4)->Selected = true;
             step.NoteSelectedAtoms(m);
             m.MoveSelected(0, 0, -10);
         }},
        {"retype and move one atom",
         [](TEditStep& step, TMolekula& m) {
             step.NoteAtom(m, 2);
             m.SetAtomElement(*m.AtomAt(2), "FE");
             m.AtomAt(2)->X = -324.75;
         }},
        {"title", [](TEditStep&, TMolekula& m) { m.SetTitle("other"); }},
        {"ball factor", [](TEditStep&, TMolekula& m) { m.SetBallFactor(1.75); }},
        {"add a wire", [](TEditStep&, TMolekula& m) { m.AddWire(0, 3, 2); }},
        {"wire type",
         [](TEditStep& step, TMolekula& m) {
             // The same kind of note, here taking the wire by pointer instead of by index.
             step.NoteWire(m, m.Wires[2].get());
             m.Wires[2]->Typ = 4;
         }},
        {"centring",
         [](TEditStep& step, TMolekula& m) {
             // Noted before FitToView moves every atom; setUp pushes atom 0 far off so centring
             // really changes coordinates.
             step.NoteTranslation(m);
             m.FitToView();
         },
         [](TMolekula& m) { m.AtomAt(0)->X += 1000; }},
    };
    for (const auto& c : cases) {
        TMolekula m;
        BuildChain(m);
        if (c.setUp)
            c.setUp(m);
        // The before dump is taken ahead of the step, and the step is built from the unchanged
        // molecule.
        const std::string before = Dump(m);
        TEditHistory history;
        TEditStep step(m);
        c.change(step, m);
        const std::string after = Dump(m);
        // Guards that the case actually changes what a file keeps; otherwise the round trip would
        // prove nothing.
        ASSERT_NE(before, after) << c.name;
        ASSERT_TRUE(history.Commit(m, std::move(step))) << c.name;
        ASSERT_TRUE(history.Undo(m)) << c.name;
        EXPECT_EQ(Dump(m), before) << c.name;
        ASSERT_TRUE(history.Redo(m)) << c.name;
        EXPECT_EQ(Dump(m), after) << c.name;
        ASSERT_TRUE(history.Undo(m)) << c.name;
        EXPECT_EQ(Dump(m), before) << c.name;
        EXPECT_FALSE(history.Undo(m)) << c.name;
    }
}

TEST(EditHistoryTest, UndoOfADeleteGivesTheOriginalBack) {
    TMolekula m;
    BuildChain(m);
    const std::string original = Dump(m);
    m.AtomAt(1)->Selected = true;
    // Deleting atom 1 removes 0-1, 1-2 and 1-4; with 3-4 gone too, 3 of the 7 wires remain.
    m.Wires[3]->Selected = true; // 3-4, in the middle of the list
    TEditHistory history;
    TEditStep step(m);
    DeleteSelection(step, m);
    ASSERT_TRUE(history.Commit(m, std::move(step)));
    EXPECT_EQ(m.Wires.size(), 3u);
    // Selected only after the delete, to show that undo replaces the selection rather than adding
    // to it.
    m.AtomAt(4)->Selected = true;
    ASSERT_TRUE(history.Undo(m));
    EXPECT_EQ(Dump(m), original);
    // What came back comes back selected as it went, and alone.
    EXPECT_TRUE(m.AtomAt(1)->Selected);
    EXPECT_TRUE(m.Wires[3]->Selected);
    EXPECT_FALSE(m.Wires[0]->Selected);
    EXPECT_FALSE(m.AtomAt(4)->Selected);
    EXPECT_EQ(m.SelectedAtomCount(), 1);
    EXPECT_EQ(m.SelectedWireCount(), 1);

    // A step that brings nothing back leaves the selection alone.
    TEditStep move(m);
    move.NoteAtom(m, 0);
    m.AtomAt(0)->X += 5;
    ASSERT_TRUE(history.Commit(m, std::move(move)));
    ASSERT_TRUE(history.Undo(m));
    EXPECT_TRUE(m.AtomAt(1)->Selected);
    EXPECT_TRUE(m.Wires[3]->Selected);
}

TEST(EditHistoryTest, UnchangedStepIsNotKept) {
    TMolekula m;
    BuildChain(m);
    TEditHistory history;
    TEditStep step(m);
    step.NoteAtom(m, 0);
    step.NoteWire(m, 0);
    // Neither a selection change nor setting the same title counts, so Commit keeps nothing.
    m.AtomAt(0)->Selected = true; // selection is no change
    m.SetTitle(m.Title);
    EXPECT_FALSE(history.Commit(m, std::move(step)));
    EXPECT_FALSE(history.CanUndo());
}

TEST(EditHistoryTest, SavedPosition) {
    TMolekula m;
    BuildChain(m);
    TEditHistory history;
    const auto retitle = [&](const char* title) {
        TEditStep step(m);
        m.SetTitle(title);
        history.Commit(m, std::move(step));
    };
    // A new history counts as being at the saved state.
    EXPECT_TRUE(history.AtSaved());
    retitle("a");
    EXPECT_FALSE(history.AtSaved());
    history.MarkSaved();
    retitle("b");
    history.Undo(m);
    EXPECT_TRUE(history.AtSaved());
    history.Undo(m);
    EXPECT_FALSE(history.AtSaved());
    history.Redo(m);
    EXPECT_TRUE(history.AtSaved());

    // A new change after undoing past the saved state drops the way back to it.
    history.Undo(m);
    retitle("c");
    EXPECT_FALSE(history.CanRedo());
    history.Undo(m);
    EXPECT_FALSE(history.AtSaved());
    EXPECT_EQ(m.Title, "Tevano Chemistry");

    history.Clear();
    EXPECT_TRUE(history.AtSaved());
    EXPECT_FALSE(history.CanUndo());
}

TEST(EditHistoryTest, KeepsTheNewestStepsUpToItsLimit) {
    TMolekula m;
    BuildChain(m);
    m.AtomAt(0)->Selected = true;
    // A limit of 150 steps, with the saved mark at the very start.
    TEditHistory history(150);
    history.MarkSaved();
    for (int i = 0; i < 160; ++i) {
        TEditStep step(m);
        step.NoteSelectedAtoms(m);
        m.MoveSelected(10, 0, 0);
        history.Commit(m, std::move(step));
    }
    EXPECT_EQ(history.StepCount(), 150u);
    int undone = 0;
    while (history.Undo(m))
        ++undone;
    EXPECT_EQ(undone, 150);
    // Atom 0 starts at x = 0; 160 moves give 160, and undoing the 150 kept steps stops at 10.
    EXPECT_DOUBLE_EQ(m.AtomAt(0)->X, 10); // ten moves of one unit are beyond reach
    EXPECT_FALSE(history.AtSaved());      // the saved state went with the oldest steps
}

TEST(EditHistoryTest, AStepInALargeMoleculeHoldsOnlyWhatItTouched) {
    TMolekula m;
    m.ClearAtoms();
    m.ClearWires();
    // 50000 atoms in rows of 100, joined by a chain of 49999 wires.
    constexpr int Count = 50000;
    for (int i = 0; i < Count; ++i)
        m.AddAtom(i, "C", i % 100, i / 100, 0);
    for (int i = 1; i < Count; ++i)
        m.AddWire(i - 1, i, 1);
    const std::string original = Dump(m);
    // Deleting atom 25000 removes it and its two wires; a step under 2000 bytes shows that only
    // those were noted, not a copy of the molecule.
    m.AtomAt(25000)->Selected = true;
    TEditHistory history;
    TEditStep step(m);
    DeleteSelection(step, m);
    ASSERT_TRUE(history.Commit(m, std::move(step)));
    EXPECT_LT(history.Bytes(), 2000u);
    history.Undo(m);
    // Undo restores the atom and both wires at their original positions in the wire list.
    EXPECT_EQ(Dump(m), original);
}

} // namespace
