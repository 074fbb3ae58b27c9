// The window's keys. The window sees every key before the focused control does; the
// modifiers are not examined (Ctrl+S saves like S), except for undo and redo, which act
// only with Ctrl so that the plain letters stay without meaning.
//
// Most keys end alike: when the title editor is hidden by then, all views are redrawn
// and the document is marked modified, also when the key itself did nothing (an arrow in
// rotate mode, S with nothing to save).
#include "MainWindow.h"

#include "editor/texts/LanguageTexts.h"
#include "editor/texts/MsgDialog.h"

#include <QLineEdit>
#include <QToolButton>
#include <utility>

void TFormTevanoChemistry::Nudge(double dx, double dy, double dz) {
    TEditStep step(*Molekula);
    step.NoteSelectedAtoms(*Molekula);
    Molekula->MoveSelected(dx, dy, dz);
    RecordChange(std::move(step));
}

void TFormTevanoChemistry::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    const bool editing = EditTitle->isVisible();
    const bool selecting = InteractionMode() == TInteractionMode::Select && !editing;
    if ((shift & Qt::ControlModifier) && (key == Qt::Key_Z || key == Qt::Key_Y)) {
        // While the title editor is open these are its own undo and redo.
        if (editing)
            return;
        if (key == Qt::Key_Y || (shift & Qt::ShiftModifier))
            Redo();
        else
            Undo();
        return;
    }

    bool ending = false;
    switch (key) {
    case Qt::Key_Escape:
        if (editing)
            EditTitle->hide();
        else
            StopRequested = true; // a running batch stops after its current file
        ending = true;
        break;
    case Qt::Key_Space:
        if (selecting) {
            SpaceRotate = true;
            btnMove->setChecked(true);
            InteractionMode() = TInteractionMode::Rotate;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (selecting) {
            const double step =
                key == Qt::Key_Left || key == Qt::Key_Down || key == Qt::Key_PageDown ? -10 : 10;
            if (key == Qt::Key_Left || key == Qt::Key_Right)
                Nudge(step, 0, 0);
            else if (key == Qt::Key_Up || key == Qt::Key_Down)
                Nudge(0, step, 0);
            else
                Nudge(0, 0, step);
        }
        ending = true;
        break;
    case Qt::Key_Delete:
        if (FileMessage(GetText("1018", "Do you want to delete selected item(s)?"), "101",
                        "Warning", MsgYesNo | MsgIconQuestion, "MB_YESNO", "&Yes|&No") == idYes)
            btnDeleteClick();
        else
            ending = true;
        break;
    case Qt::Key_N:
    case Qt::Key_O:
    case Qt::Key_S: {
        // New, Open and Save, while their buttons are enabled.
        const auto [button, command] =
            key == Qt::Key_N   ? std::pair{btnNew, &TFormTevanoChemistry::btnNewClick}
            : key == Qt::Key_O ? std::pair{btnOpen, &TFormTevanoChemistry::btnOpenClick}
                               : std::pair{btnSave, &TFormTevanoChemistry::btnSaveClick};
        if (button->isEnabled() && !editing)
            (this->*command)();
        else
            ending = true;
        break;
    }
    default:
        break;
    }
    if (ending && !EditTitle->isVisible()) {
        RedrawViews(ViewAll);
        SetModified(true);
    }
}

void TFormTevanoChemistry::FormKeyUp(int key) {
    if (key != Qt::Key_Space || !SpaceRotate)
        return;
    SpaceRotate = false;
    btnSelect->setChecked(true);
    InteractionMode() = TInteractionMode::Select;
}
