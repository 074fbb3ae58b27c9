// The atom dialog: adds an atom to the molecule or changes one, live.
//
// Every valid change is made to the molecule at once, so the views show the result while
// the dialog is open. In add mode the atom is created by the first valid symbol, at the
// last valid position typed, and removed again while the symbol is not an element; each
// removal leaves its slot empty, so the atom finally kept may stand after empty slots.
// In modify mode the atom's element and position as they were when the dialog opened are
// kept, and they come back whenever the dialog ends without OK.
//
// Positions are shown and typed in the model's stored unit (hundredths of the file unit).
// A field whose text is not a number shows it in red and changes nothing.
#pragma once

#include "editor/core/Molekula.h"

#include <QDialog>
#include <array>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormAtomName : public QDialog {
    Q_OBJECT

public:
    enum class TEditMode { Add, Modify };

    // model: the molecule the dialog changes; atom: the atom to modify, or nullptr to add
    // one; redraw: shows the molecule's changes in every view.
    TFormAtomName(QWidget* owner, TMolekula& model, TAtom* atom, std::function<void()> redraw);

    // Shows the dialog modally and returns its result; without OK every change made while
    // it was open is taken back.
    int Execute();

    // The atom being changed: the one to modify, or the one created in add mode.
    TAtom* EditedAtom() const { return Edited; }

    void FormActivate();
    void eAtomChange();
    void ePosChange();
    // A key pressed in a position field; true when the key was used up as a step.
    bool ePosKeyDown(QLineEdit& field, int key, bool shift);
    // Takes back the dialog's changes (everything but OK ends here).
    void btnCancelClick();

    TEditMode EditMode;
    // Modify: the atom as the dialog found it. The whole ball is kept, not only the symbol,
    // so an atom whose symbol is not in the element table gets back its own look.
    std::string SavedSymbol;
    TBall SavedBall;
    std::array<double, 3> SavedPosition{0, 0, 0};
    // The last valid value typed into each position field.
    std::array<double, 3> PendingPosition{0, 0, 0};
    // Field changes are applied only while set.
    bool Ready = false;

    QLabel *Label1, *lblTitle, *lblX, *lblY, *lblZ;
    QLineEdit *eAtom, *eX, *eY, *eZ;
    QPushButton *btnOK, *btnCancel;

private:
    std::array<QLineEdit*, 3> PositionFields() const { return {eX, eY, eZ}; }
    void SetPosition(TAtom& atom, const std::array<double, 3>& position);

    TMolekula& Molekula;
    TAtom* Edited;
    int CreatedSlot = -1; // add mode: the slot of the atom created, while it exists
    std::function<void()> Redraw;
};
