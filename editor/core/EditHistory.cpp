// Recording, undoing and redoing the steps of the molecule's undo history.
#include "EditHistory.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Nothing for an empty slot; Restore turns that back into an empty slot.
std::optional<TAtomRecord> RecordOf(const TMolekula& m, int slot) {
    const TAtom* atom = m.AtomAt(slot);
    if (!atom)
        return std::nullopt;
    return TAtomRecord{atom->Ball, atom->X, atom->Y, atom->Z, atom->Selected};
}

// Only the ends and the type count, so a change of selection alone is not a wire edit.
bool SameWire(const TWire& a, const TWire& b) {
    return a.Id1 == b.Id1 && a.Id2 == b.Id2 && a.Typ == b.Typ;
}

// Puts a recorded state into a slot; an atom that stays keeps its selection.
void Restore(TMolekula& m, int32_t slot, const std::optional<TAtomRecord>& state) {
    // Grows the list first so that a slot beyond the current end, such as one the step had
    // created, can be filled again.
    if (m.SlotCount() <= slot)
        m.Atoms.resize(size_t(slot) + 1);
    std::unique_ptr<TAtom>& atom = m.Atoms[size_t(slot)];
    if (!state) {
        atom.reset();
        return;
    }
    // The recorded selection is used only when the atom has to be created anew.
    if (!atom) {
        atom = std::make_unique<TAtom>();
        atom->Selected = state->Selected;
    }
    atom->Ball = state->Ball;
    atom->X = state->X;
    atom->Y = state->Y;
    atom->Z = state->Z;
}

// Grows the slot list to count, or shrinks it to count while the slots cut off are empty.
void SetSlotCount(TMolekula& m, int32_t count) {
    // Shrinking stops at the last occupied slot, so no atom is ever dropped. Example: five slots
    // [A, -, B, -, -] and count 3 pop slots 4 and 3, then stop.
    if (m.SlotCount() < count)
        m.Atoms.resize(size_t(count));
    while (m.SlotCount() > count && !m.Atoms.back())
        m.Atoms.pop_back();
}

// Sorts by a key, keeping only the first item of each key (in the order given).
template <typename T, typename Key> void SortFirstOfEach(std::vector<T>& items, Key key) {
    // The sort is stable and unique keeps the first of each run, so for a slot noted twice the
    // earlier noting, taken before any change, survives.
    std::stable_sort(items.begin(), items.end(),
                     [&key](const T& a, const T& b) { return key(a) < key(b); });
    items.erase(std::unique(items.begin(), items.end(),
                            [&key](const T& a, const T& b) { return key(a) == key(b); }),
                items.end());
}

// Copies the ends and the type only; the target keeps its own selection.
void CopyWire(TWire& target, const TWire& source) {
    target.Id1 = source.Id1;
    target.Id2 = source.Id2;
    target.Typ = source.Typ;
}

} // namespace

// Because the selection is ignored, a step that only changed selections compares equal and Finish
// drops it.
bool TAtomRecord::operator==(const TAtomRecord& other) const {
    // The selection is no part of the molecule.
    return Ball.Symbol == other.Ball.Symbol && Ball.Color == other.Ball.Color &&
           Ball.Size == other.Ball.Size && X == other.X && Y == other.Y && Z == other.Z;
}

// --- Recording -----------------------------------------------------------------------

TEditStep::TEditStep(const TMolekula& m)
    : SlotsBefore(m.SlotCount()), WiresBefore(m.Wires.size()), TitleBefore(m.Title),
      BallFactorBefore(m.BallFactor) {}

// Stores the slot's state before the change, so it must be called before the model is changed. A
// negative slot is ignored.
void TEditStep::NoteAtom(const TMolekula& m, int slot) {
    if (slot >= 0)
        Atoms.push_back({slot, RecordOf(m, slot), std::nullopt});
}

// Finds the slot by pointer with a linear search; an atom that is not in the model is ignored.
void TEditStep::NoteAtom(const TMolekula& m, const TAtom* atom) {
    for (int slot = 0; slot < m.SlotCount(); ++slot)
        if (m.AtomAt(slot) == atom) {
            NoteAtom(m, slot);
            return;
        }
}

void TEditStep::NoteSelectedAtoms(const TMolekula& m) {
    for (int slot = 0; slot < m.SlotCount(); ++slot)
        if (const TAtom* atom = m.AtomAt(slot); atom && atom->Selected)
            NoteAtom(m, slot);
}

// The pointer identifies the wire in Finish, and the index and the copy hold its old place and
// values. An out-of-range index is ignored.
void TEditStep::NoteWire(const TMolekula& m, int index) {
    if (index >= 0 && size_t(index) < m.Wires.size())
        Noted.push_back({m.Wires[size_t(index)].get(), index, *m.Wires[size_t(index)]});
}

void TEditStep::NoteWire(const TMolekula& m, const TWire* wire) {
    for (size_t i = 0; i < m.Wires.size(); ++i)
        if (m.Wires[i].get() == wire) {
            NoteWire(m, int(i));
            return;
        }
}

// Remembers where the first occupied atom stands; Finish takes that atom's movement as a shift of
// the whole molecule.
void TEditStep::NoteTranslation(const TMolekula& m) {
    for (int slot = 0; slot < m.SlotCount(); ++slot)
        if (const TAtom* atom = m.AtomAt(slot)) {
            ProbeSlot = slot;
            Probe[0] = atom->X;
            Probe[1] = atom->Y;
            Probe[2] = atom->Z;
            return;
        }
}

// Turns the notes into the step's final changes and returns whether anything changed.
bool TEditStep::Finish(const TMolekula& m) {
    SlotsAfter = m.SlotCount();
    TitleAfter = m.Title;
    BallFactorAfter = m.BallFactor;

    // Atoms: the noted slots, once each, and every slot the change created.
    SortFirstOfEach(Atoms, [](const TSlotChange& c) { return c.Slot; });
    for (int32_t slot = SlotsBefore; slot < SlotsAfter; ++slot) {
        const bool noted = std::binary_search(
            Atoms.begin(), Atoms.end(), TSlotChange{slot, {}, {}},
            [](const TSlotChange& a, const TSlotChange& b) { return a.Slot < b.Slot; });
        if (!noted && m.AtomAt(slot))
            Atoms.push_back({slot, std::nullopt, std::nullopt});
    }
    // The after state is read now for every entry, whether noted or created.
    for (TSlotChange& change : Atoms)
        change.After = RecordOf(m, change.Slot);
    // Drops slots that end as they began, including atoms changed and then changed back.
    std::erase_if(Atoms, [](const TSlotChange& c) { return c.Before == c.After; });

    // Wires: the noted ones that are gone were removed, the others changed in place; what
    // lies behind the survivors was appended.
    size_t survivors = WiresBefore;
    // A noted wire that is still present was edited when its ends or type differ. A noted wire
    // that is gone was removed from its old index.
    if (!Noted.empty()) {
        std::unordered_map<const TWire*, size_t> noted;
        for (size_t i = 0; i < Noted.size(); ++i)
            noted.emplace(Noted[i].Record, i);
        std::vector<bool> found(Noted.size(), false);
        for (size_t i = 0; i < m.Wires.size(); ++i) {
            const auto it = noted.find(m.Wires[i].get());
            if (it == noted.end() || found[it->second])
                continue;
            found[it->second] = true;
            const TNotedWire& n = Noted[it->second];
            if (!SameWire(n.Before, *m.Wires[i]))
                Edited.push_back({int32_t(i), n.Before, *m.Wires[i]});
        }
        for (size_t i = 0; i < Noted.size(); ++i)
            if (!found[i])
                Removed.push_back({Noted[i].Index, Noted[i].Before});
        // Sorted by old index, which both of Apply's wire passes rely on.
        SortFirstOfEach(Removed, [](const TWireAt& w) { return w.Index; });
        // Example: 10 wires before, 2 removed and 9 now means the wire at index 8 was appended.
        survivors = WiresBefore - Removed.size();
        Noted = {};
    }
    for (size_t i = std::min(survivors, m.Wires.size()); i < m.Wires.size(); ++i)
        Appended.push_back({int32_t(i), *m.Wires[i]});

    // When the probe slot is now empty, the offset is left as it was.
    if (const TAtom* atom = m.AtomAt(ProbeSlot)) {
        Offset[0] = atom->X - Probe[0];
        Offset[1] = atom->Y - Probe[1];
        Offset[2] = atom->Z - Probe[2];
    }
    const bool titleChanged = TitleBefore != TitleAfter;
    // An unchanged title is cleared so that the step holds no copies of it.
    if (!titleChanged)
        TitleBefore = TitleAfter = {};
    // Trims the spare capacity, which Bytes counts.
    Atoms.shrink_to_fit();
    Removed.shrink_to_fit();
    Appended.shrink_to_fit();
    Edited.shrink_to_fit();
    return !Atoms.empty() || !Removed.empty() || !Appended.empty() || !Edited.empty() ||
           titleChanged || BallFactorBefore != BallFactorAfter || Offset[0] != 0 ||
           Offset[1] != 0 || Offset[2] != 0;
}

// --- Undo and redo -------------------------------------------------------------------

void TEditStep::Apply(TMolekula& m, bool forward) const {
    const double sign = forward ? 1 : -1;
    // The shift moves every atom. Restore below then sets recorded atoms to absolute positions, so
    // only atoms the step did not record keep the shift.
    if (Offset[0] != 0 || Offset[1] != 0 || Offset[2] != 0)
        for (const auto& atom : m.Atoms)
            if (atom) {
                atom->X += sign * Offset[0];
                atom->Y += sign * Offset[1];
                atom->Z += sign * Offset[2];
            }

    // When atoms or wires come back, the whole selection is cleared first; new atoms then carry
    // only their recorded selection.
    const bool bringsBack = !(forward ? Appended : Removed).empty() ||
                            std::any_of(Atoms.begin(), Atoms.end(), [&](const TSlotChange& c) {
                                return (forward ? c.After : c.Before) && !m.AtomAt(c.Slot);
                            });
    if (bringsBack) {
        m.UnselectAtoms();
        m.UnselectWires();
    }

    // The slot count is set after restoring, because Restore may grow the list; SetSlotCount then
    // trims only empty slots at the end.
    const int32_t slotCount = forward ? SlotsAfter : SlotsBefore;
    for (const TSlotChange& change : Atoms)
        Restore(m, change.Slot, forward ? change.After : change.Before);
    SetSlotCount(m, slotCount);

    if (forward) {
        // Removed is sorted, so one pass drops the wires at those old indexes. Removal comes
        // before the edits, whose indexes are positions in the list after the change.
        if (!Removed.empty()) {
            std::vector<std::unique_ptr<TWire>> kept;
            kept.reserve(m.Wires.size());
            size_t r = 0;
            for (size_t i = 0; i < m.Wires.size(); ++i) {
                if (r < Removed.size() && size_t(Removed[r].Index) == i) {
                    ++r;
                    continue;
                }
                kept.push_back(std::move(m.Wires[i]));
            }
            m.Wires = std::move(kept);
        }
        for (const TWireEdit& edit : Edited)
            if (size_t(edit.Index) < m.Wires.size())
                CopyWire(*m.Wires[size_t(edit.Index)], edit.After);
        for (const TWireAt& added : Appended)
            m.Wires.push_back(std::make_unique<TWire>(added.Wire));
    } else {
        // Undoing runs in reverse order: the appended wires go from the end, edits go back at
        // their after-change positions, and then the removed wires are merged in.
        m.Wires.resize(m.Wires.size() - std::min(Appended.size(), m.Wires.size()));
        for (const TWireEdit& edit : Edited)
            if (size_t(edit.Index) < m.Wires.size())
                CopyWire(*m.Wires[size_t(edit.Index)], edit.Before);
        if (!Removed.empty()) {
            // Each removed wire goes back to its old place among the others.
            std::vector<std::unique_ptr<TWire>> merged;
            merged.reserve(m.Wires.size() + Removed.size());
            size_t r = 0, i = 0;
            while (r < Removed.size() || i < m.Wires.size()) {
                // A removed wire goes in once the merged list has reached its old index. Example:
                // removed wires at 1 and 3 merged with [A, B, C] give [A, R1, B, R3, C].
                if (r < Removed.size() &&
                    (size_t(Removed[r].Index) <= merged.size() || i == m.Wires.size()))
                    merged.push_back(std::make_unique<TWire>(Removed[r++].Wire));
                else
                    merged.push_back(std::move(m.Wires[i++]));
            }
            m.Wires = std::move(merged);
        }
    }

    if (TitleBefore != TitleAfter)
        m.Title = forward ? TitleAfter : TitleBefore;
    if (BallFactorBefore != BallFactorAfter)
        m.BallFactor = forward ? BallFactorAfter : BallFactorBefore;
    // Any applied step marks the model as changed.
    m.Changed = true;
}

// An estimate taken from capacities, not from the sizes of the lists.
size_t TEditStep::Bytes() const {
    return sizeof(TEditStep) + Atoms.capacity() * sizeof(TSlotChange) +
           Removed.capacity() * sizeof(TWireAt) + Appended.capacity() * sizeof(TWireAt) +
           Edited.capacity() * sizeof(TWireEdit) + TitleBefore.capacity() + TitleAfter.capacity();
}

// A step without changes is not stored. A new step drops every undone step after Position.
bool TEditHistory::Commit(const TMolekula& m, TEditStep step) {
    if (!step.Finish(m))
        return false;
    Steps.erase(Steps.begin() + std::ptrdiff_t(Position), Steps.end());
    // Example: saved at 3 and Position 1 means the saved state lay on the redo branch, which can
    // no longer be reached.
    if (SavedAt != Unreachable && SavedAt > Position)
        SavedAt = Unreachable; // the saved state was on the branch just dropped
    Steps.push_back(std::move(step));
    ++Position;
    // Past MaxSteps the oldest step is dropped, and Position and SavedAt move down by one. A saved
    // state at 0 falls off and becomes unreachable.
    if (Steps.size() > MaxSteps) {
        Steps.pop_front();
        --Position;
        SavedAt = SavedAt == 0 || SavedAt == Unreachable ? Unreachable : SavedAt - 1;
    }
    return true;
}

bool TEditHistory::Undo(TMolekula& m) {
    if (!CanUndo())
        return false;
    // Position counts the applied steps, so undo applies the step just below it backwards.
    Steps[--Position].Apply(m, false);
    return true;
}

bool TEditHistory::Redo(TMolekula& m) {
    if (!CanRedo())
        return false;
    Steps[Position++].Apply(m, true);
    return true;
}

// The empty history's state counts as the saved one.
void TEditHistory::Clear() {
    Steps.clear();
    Position = 0;
    SavedAt = 0;
}

// Records the present position as the saved state.
void TEditHistory::MarkSaved() {
    SavedAt = Position;
}

size_t TEditHistory::Bytes() const {
    size_t bytes = 0;
    for (const TEditStep& step : Steps)
        bytes += step.Bytes();
    return bytes;
}
