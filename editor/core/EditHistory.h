// The undo history of the molecule: a list of steps, each holding the state before and
// after of only what one change touched.
//
// A change is recorded in two moves: a TEditStep is made before the change and told
// which atom slots and wires the change is about to touch (their states are copied
// then); after the change TEditHistory::Commit copies the after states of the same items
// and keeps the step. Slots that the change creates beyond the last one, wires it
// appends, the title and the ball-size factor are found by Commit itself, so adding an
// atom or a wire or retitling needs no notes at all. A step therefore costs memory in
// proportion to what changed, never a copy of the molecule.
//
// Wires have no identity but their place in the list, and the saved file lists them in
// that order, so a step keeps the list index of every wire it removes and undo puts each
// back at its place. One step either removes wires or appends them, not both (no command
// does both); the wires it changes in place are noted like removed ones.
//
// What undo or redo brings back (a deleted atom, a removed or added wire) comes back with
// the selection it had, as the only selection, so that the user sees it; a step that
// brings nothing back leaves the selection as it is.
//
// The history also knows which of its positions holds the last saved state, so the
// window can clear its modified mark when undo or redo returns there.
#pragma once

#include "editor/core/Molekula.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// What an atom slot holds that a file keeps (its projection is redrawn anyway).
struct TAtomRecord {
    TBall Ball;
    double X = 0, Y = 0, Z = 0;
    bool Selected = false;
    bool operator==(const TAtomRecord& other) const;
};

// One change under way: made before the change, noting what the change will touch.
class TEditStep {
public:
    explicit TEditStep(const TMolekula& m);

    // The slot as it is now is its state before the change (an empty or missing slot
    // counts as empty). A slot noted twice keeps its first state.
    void NoteAtom(const TMolekula& m, int slot);
    // The same for an atom given by its record; an atom not in the model is ignored.
    void NoteAtom(const TMolekula& m, const TAtom* atom);
    // Every selected atom, as NoteAtom.
    void NoteSelectedAtoms(const TMolekula& m);
    // The wire at this list index, to be changed in place or removed.
    void NoteWire(const TMolekula& m, int index);
    // The same for a wire given by its record; a wire not in the list is ignored.
    void NoteWire(const TMolekula& m, const TWire* wire);
    // The change moves every atom by one offset (as centring does): the step keeps only
    // the offset, found from one atom.
    void NoteTranslation(const TMolekula& m);

private:
    friend class TEditHistory;
    struct TSlotChange {
        int32_t Slot;
        std::optional<TAtomRecord> Before, After;
    };
    struct TWireAt {
        int32_t Index; // in the list before the change (removed) or after it (appended)
        TWire Wire;
    };
    struct TWireEdit {
        int32_t Index; // in the list after the change
        TWire Before, After;
    };
    struct TNotedWire {
        const TWire* Record; // only compared, never read after the change
        int32_t Index;
        TWire Before;
    };
    // Fills the after states from the model; false when nothing changed.
    bool Finish(const TMolekula& m);
    void Apply(TMolekula& m, bool forward) const;
    size_t Bytes() const;

    int32_t SlotsBefore, SlotsAfter = 0;
    size_t WiresBefore;
    std::string TitleBefore, TitleAfter;
    double BallFactorBefore, BallFactorAfter = 0;
    std::vector<TSlotChange> Atoms;
    std::vector<TNotedWire> Noted; // until Finish
    std::vector<TWireAt> Removed;  // by ascending index
    std::vector<TWireAt> Appended; // by ascending index
    std::vector<TWireEdit> Edited;
    int32_t ProbeSlot = -1; // the atom that measures a translation
    double Probe[3] = {0, 0, 0};
    double Offset[3] = {0, 0, 0};
};

class TEditHistory {
public:
    explicit TEditHistory(size_t maxSteps = 200) : MaxSteps(maxSteps) {}

    // Completes the step from the model as it is after the change and keeps it, dropping
    // the steps that were undone; the oldest step goes when the history is full. A step
    // that changed nothing is not kept. Returns whether it was kept.
    bool Commit(const TMolekula& m, TEditStep step);
    bool CanUndo() const { return Position > 0; }
    bool CanRedo() const { return Position < Steps.size(); }
    // Reverses the last kept step, or does again the last undone one; false when there
    // is none.
    bool Undo(TMolekula& m);
    bool Redo(TMolekula& m);

    // Forgets every step; the molecule as it is counts as saved.
    void Clear();
    // The molecule as it is now is the saved one.
    void MarkSaved();
    // Whether the molecule is back at the state last marked saved.
    bool AtSaved() const { return SavedAt == Position; }

    size_t StepCount() const { return Steps.size(); }
    // Heap bytes held by the steps (an estimate from their sizes).
    size_t Bytes() const;

private:
    static constexpr size_t Unreachable = SIZE_MAX;
    size_t MaxSteps;
    std::deque<TEditStep> Steps;
    size_t Position = 0; // steps before it are done, from it on undone
    size_t SavedAt = 0;  // position of the saved state, or Unreachable
};
