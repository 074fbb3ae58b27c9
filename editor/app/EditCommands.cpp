// The commands that change the molecule through the editing dialogs: adding and modifying
// an atom, adding a wire and changing its type, and the rotation angles; and the
// double-click that opens the atom or wire dialog on the selection.
//
// The atom and angles dialogs change the molecule live and take their changes back
// themselves when they end without OK; each command's OK branch is the one place where a
// change becomes part of the document, and of the undo history (the rotation angles turn
// the view and are no change of the molecule).
#include "MainWindow.h"

#include "FormAtomName.h"
#include "FormInputCoord.h"
#include "FormKotes.h"
#include "PaintBox.h"
#include "StatusBar.h"
#include "WindowPlacement.h"

#include "editor/texts/LanguageTexts.h"
#include "editor/texts/MsgDialog.h"

#include <QToolButton>

namespace {

constexpr int AnglesPanel = 2;

bool Inside(const TRect& rect, const TPoint& point) {
    return rect.Left <= point.X && point.X < rect.Right && rect.Top <= point.Y &&
           point.Y < rect.Bottom;
}

} // namespace

void TFormTevanoChemistry::btnAddAtomClick() {
    Molekula->UnselectWires();
    Molekula->UnselectAtoms();
    TEditStep step(*Molekula); // the new atom goes into a slot after the last one
    TFormAtomName dialog(this, *Molekula, nullptr, [this] { RedrawViews(ViewAll); });
    PlaceOverView(dialog, *this, *pb);
    if (dialog.Execute() == QDialog::Accepted) {
        if (TAtom* atom = dialog.EditedAtom())
            atom->Selected = true;
        RecordChange(std::move(step));
        // Select mode as the space bar sets it: the button pressed, the cursor left alone.
        btnSelect->setChecked(true);
        InteractionMode() = TInteractionMode::Select;
        SetModified(true);
        DeleteEnabled = true;
        UpdateActions();
    }
    RedrawViews(ViewAll);
}

void TFormTevanoChemistry::ModifyAtom(TAtom& atom) {
    TEditStep step(*Molekula);
    step.NoteAtom(*Molekula, &atom); // as the dialog finds it, and restores it on Cancel
    TFormAtomName dialog(this, *Molekula, &atom, [this] { RedrawViews(ViewAll); });
    PlaceOverView(dialog, *this, *pb);
    if (dialog.Execute() == QDialog::Accepted) {
        RecordChange(std::move(step));
        SetModified(true);
    }
    RedrawViews(ViewAll);
}

void TFormTevanoChemistry::btnAddWireClick() {
    if (Molekula->SelectedAtomCount() != 2) {
        FileMessage(GetText("1026", "You need two selected atoms to add wire!"), "103", "Error",
                    MsgOk | MsgIconWarning);
        return;
    }
    int first = -1, last = -1;
    for (int slot = 0; slot < Molekula->SlotCount(); ++slot) {
        const TAtom* atom = Molekula->AtomAt(slot);
        if (atom && atom->Selected) {
            if (first < 0)
                first = slot;
            last = slot;
        }
    }
    if (Molekula->FindWire(first, last))
        return;
    TFormKotes dialog(this);
    CentreOver(dialog, *this);
    if (dialog.Execute() == QDialog::Accepted) {
        TEditStep step(*Molekula);
        if (TWire* wire = Molekula->AddWire(first, last, dialog.SelectedType()))
            wire->Selected = true;
        RecordChange(std::move(step));
        Molekula->UnselectAtoms();
        SetModified(true);
        RedrawViews(ViewAll);
        DeleteEnabled = true;
        UpdateActions();
    }
}

void TFormTevanoChemistry::ChangeWireType(TWire& wire) {
    TFormKotes dialog(this);
    dialog.SelectType(wire.Typ);
    CentreOver(dialog, *this);
    if (dialog.Execute() == QDialog::Accepted) {
        TEditStep step(*Molekula);
        step.NoteWire(*Molekula, &wire);
        wire.Typ = dialog.SelectedType();
        RecordChange(std::move(step));
        SetModified(true);
        RedrawViews(ViewAll);
    }
}

void TFormTevanoChemistry::StatusBarDblClick() {
    if (StatusBar->PressedPanel() != AnglesPanel)
        return;
    TFormInputCoord dialog(this, *Molekula, [this] { RedrawViews(ViewMain); });
    CentreOver(dialog, *this);
    if (dialog.Execute() == QDialog::Accepted)
        SetModified(true);
}

void TFormTevanoChemistry::pbDblClick() {
    // The press that counts is the last one on the main view, also for a pane.
    if (InteractionMode() != TInteractionMode::Select || Inside(Molekula->LegendRect, DownPoint))
        return;
    if (TAtom* atom = Molekula->SingleSelectedAtom())
        ModifyAtom(*atom);
    else if (TWire* wire = Molekula->SingleSelectedWire())
        ChangeWireType(*wire);
}
