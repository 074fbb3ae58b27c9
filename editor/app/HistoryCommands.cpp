// Undo and redo of the molecule's changes (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y).
//
// Every command that changes the molecule records its change through RecordChange.
// Opening a document or starting a new one clears the history and a save marks its
// place, so undoing or redoing back to that place clears the modified mark and leaving
// it sets the mark.
#include "MainWindow.h"

void TFormTevanoChemistry::RecordChange(TEditStep step) {
    History.Commit(*Molekula, std::move(step));
}

void TFormTevanoChemistry::ShowHistoryMove() {
    RedrawViews(ViewAll);
    SetModified(!History.AtSaved());
    // What came back may be selected; what went may have been.
    DeleteEnabled = Molekula->SelectedAtomCount() + Molekula->SelectedWireCount() > 0;
    UpdateActions();
}

void TFormTevanoChemistry::Undo() {
    if (History.Undo(*Molekula))
        ShowHistoryMove();
}

void TFormTevanoChemistry::Redo() {
    if (History.Redo(*Molekula))
        ShowHistoryMove();
}
