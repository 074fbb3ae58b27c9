/*
 * Takes and compares snapshots of a model's drawing inputs. Record stores the model-wide values,
 * one entry per occupied atom slot in slot order, and one entry per wire. Same rebuilds those
 * values from the current model through the same three builders and compares them field by field,
 * so a field added to a builder is compared at once.
 */
#include "DrawInputs.h"

TDrawInputs::TModelInputs TDrawInputs::ModelInputs(const TMolekula& m) {
    // A bitmap's contents key changes with every write to its pixels.
    const int64_t background = m.Background.Empty() ? 0 : m.Background.Picture().cacheKey();
    return {m.Atoms.size(), m.Scale,     m.BallFactor, m.DegToRad,
            m.BackColor,    m.ShowWires, m.ShowAtoms,  background};
}

TDrawInputs::TAtomInputs TDrawInputs::AtomInputs(int32_t slot, const TAtom& atom) {
    return {slot, atom.X, atom.Y, atom.Z, atom.Ball.Size, atom.Ball.Color, atom.Selected};
}

TDrawInputs::TWireInputs TDrawInputs::WireInputs(const TWire& wire) {
    return {wire.Id1, wire.Id2, wire.Typ, wire.Selected};
}

bool TDrawInputs::Same(const TMolekula& m) const {
    // Cheap checks come first. The model-wide values hold the slot count, so a grown or shrunk
    // slot list fails here before any atom is visited.
    if (!Recorded || !(ModelInputs(m) == Model) || m.Wires.size() != Wires.size())
        return false;
    // next walks the recorded atoms in step with the occupied slots. An atom that moved to another
    // slot fails, because its slot number is part of its record.
    size_t next = 0;
    for (size_t slot = 0; slot < m.Atoms.size(); ++slot) {
        const TAtom* atom = m.Atoms[slot].get();
        if (!atom)
            continue;
        if (next == Atoms.size() || !(AtomInputs(int32_t(slot), *atom) == Atoms[next]))
            return false;
        ++next;
    }
    // Recorded atoms left over mean occupied slots were emptied since Record ran.
    if (next != Atoms.size())
        return false;
    for (size_t i = 0; i < Wires.size(); ++i)
        if (!(WireInputs(*m.Wires[i]) == Wires[i]))
            return false;
    return true;
}

void TDrawInputs::Record(const TMolekula& m) {
    Model = ModelInputs(m);
    Atoms.clear();
    for (size_t slot = 0; slot < m.Atoms.size(); ++slot)
        if (const TAtom* atom = m.Atoms[slot].get())
            Atoms.push_back(AtomInputs(int32_t(slot), *atom));
    Wires.clear();
    for (const auto& wire : m.Wires)
        Wires.push_back(WireInputs(*wire));
    Recorded = true;
}
