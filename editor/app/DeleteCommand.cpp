// The delete command (toolbar button and Delete key): removes the selected atoms with
// every wire that touches them, then the selected wires. It runs also when nothing is
// selected, and then only marks the document modified.
#include "MainWindow.h"

#include <QToolButton>

void TFormTevanoChemistry::btnDeleteClick() {
    TMolekula& m = *Molekula;
    const auto selected = [&m](int32_t slot) {
        const TAtom* atom = m.AtomAt(slot);
        return atom && atom->Selected;
    };
    const auto goes = [&](const TWire& w) {
        return w.Selected || selected(w.Id1) || selected(w.Id2);
    };
    // One pass over the wires for all selected atoms: a large protein has many of both.
    // The wires keep their order, which the saved file shows.
    TEditStep step(m);
    step.NoteSelectedAtoms(m);
    for (size_t i = 0; i < m.Wires.size(); ++i)
        if (goes(*m.Wires[i]))
            step.NoteWire(m, int(i));
    std::erase_if(m.Wires, [&](const std::unique_ptr<TWire>& w) { return goes(*w); });
    for (int slot = 0; slot < m.SlotCount(); ++slot)
        if (selected(slot))
            m.DeleteAtom(slot);
    m.Changed = true;
    RecordChange(std::move(step));

    RedrawViews(ViewAll);
    SetModified(true);
    DeleteEnabled = false;
    UpdateActions();
}
