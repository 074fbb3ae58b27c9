/*
 * A dialog that adds an atom or modifies one, applying each edit to the model live and redrawing
 * through the given callback. The constructor builds the controls; Execute fills them through
 * FormActivate, runs the dialog modally and undoes the edits on any result other than Accepted. In
 * Add mode the atom is created the first time the symbol names an element and is deleted again
 * when the symbol stops naming one. Typed coordinates are kept in PendingPosition, so an atom
 * created later takes them. The Ready flag holds back the change handlers while the fields are
 * being filled.
 */
#include "FormAtomName.h"

#include "Clock.h"
#include "DialogParts.h"

#include "platform/Encoding.h"
#include "platform/Numbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <tuple>

namespace {

QString FormatNumber(double value) {
    return QString::fromStdString(
        platform::FormatGeneral(value, platform::LocaleDecimalSeparator()));
}

double& Coordinate(TAtom& atom, size_t axis) {
    // Axes 0, 1 and 2 give X, Y and Z; any larger index also gives Z.
    return axis == 0 ? atom.X : axis == 1 ? atom.Y : atom.Z;
}

bool ParseField(const QLineEdit& field, double& value) {
    return platform::ParseNumber(field.text().toStdString(), value);
}

} // namespace

TFormAtomName::TFormAtomName(QWidget* owner, TMolekula& model, TAtom* atom,
                             std::function<void()> redraw)
    : QDialog(owner), EditMode(atom ? TEditMode::Modify : TEditMode::Add), Molekula(model),
      Edited(atom), Redraw(std::move(redraw)) {
    MakeToolWindow(*this, "FormAtomName", 305, 150);
    // Fixed to the size just set, so the placed controls keep their layout.
    setFixedSize(size());
    setFont(DialogFont("Tahoma", 12));

    Label1 = AddLabel(this, "Label1", 8, 11);
    eAtom = AddEdit(this, "eAtom", QRect(80, 8, 57, 22));
    lblTitle = AddLabel(this, "lblTitle", 8, 46);
    lblX = AddLabel(this, "lblX", 15, 72);
    lblY = AddLabel(this, "lblY", 115, 72);
    lblZ = AddLabel(this, "lblZ", 215, 72);
    eX = AddEdit(this, "eX", QRect(35, 68, 60, 22));
    eY = AddEdit(this, "eY", QRect(135, 68, 60, 22));
    eZ = AddEdit(this, "eZ", QRect(233, 68, 60, 22));
    std::tie(btnOK, btnCancel) =
        AddOkCancel(*this, QRect(72, 112, 75, 25), QRect(160, 112, 75, 25));
    // OK stays disabled until the symbol field names an element (eAtomChange).
    btnOK->setEnabled(false);

    // The fields start at 0, set before the handlers are connected, so this filling changes
    // nothing in the model.
    for (QLineEdit* field : PositionFields()) {
        field->setText("0");
        connect(field, &QLineEdit::textChanged, this, &TFormAtomName::ePosChange);
    }
    WatchFieldKeys(*this, PositionFields(), [this](QLineEdit& field, int key, bool shift) {
        return ePosKeyDown(field, key, shift);
    });
    connect(eAtom, &QLineEdit::textChanged, this, &TFormAtomName::eAtomChange);
    eAtom->setFocus();
}

int TFormAtomName::Execute() {
    FormActivate();
    const int result = RunModal(*this);
    if (result != QDialog::Accepted)
        btnCancelClick();
    return result;
}

void TFormAtomName::FormActivate() {
    if (EditMode == TEditMode::Modify) {
        SavedSymbol = Edited->Ball.Symbol;
        SavedBall = Edited->Ball;
        SavedPosition = {Edited->X, Edited->Y, Edited->Z};
        Ready = false;
        eAtom->setText(platform::DecodeText(SavedSymbol, platform::DisplayCharset()));
        eX->setText(FormatNumber(Edited->X));
        eY->setText(FormatNumber(Edited->Y));
        eZ->setText(FormatNumber(Edited->Z));
        // A long number shows its leading digits, not its last ones.
        for (QLineEdit* field : {eX, eY, eZ})
            field->setCursorPosition(0);
    }
    Ready = true;
    setWindowTitle(" " + (EditMode == TEditMode::Modify ? WindowText("1201", "Modify atom")
                                                        : WindowText("1200", "Add new atom")));
    SetLabelText(*Label1, WindowText("1202", "Symbol") + ":");
    SetLabelText(*lblTitle, WindowText("1203", "3D position") + ":");
    SetAxisLabels({lblX, lblY, lblZ});
    SetOkCancelTexts(*btnOK, *btnCancel);
}

void TFormAtomName::eAtomChange() {
    const std::string symbol = platform::EncodeText(eAtom->text(), platform::DisplayCharset());
    const bool element = Molekula.IsElement(symbol);
    btnOK->setEnabled(element);
    // An empty symbol leaves the model as it is, so clearing the field to type another symbol
    // keeps the current atom.
    if (symbol.empty() || !Ready)
        return;
    if (!element) {
        // In Modify mode the atom keeps its slot and takes back its saved ball; in Add mode the
        // created atom is deleted instead.
        if (EditMode == TEditMode::Modify) {
            Edited->Ball = SavedBall;
            Molekula.Changed = true;
        } else if (CreatedSlot >= 0) {
            Molekula.DeleteAtom(CreatedSlot);
            CreatedSlot = -1;
            Edited = nullptr;
        }
    } else if (Edited) {
        Molekula.SetAtomElement(*Edited, symbol);
    } else {
        // A new last slot, at exactly the position typed (stored units, not divided and
        // multiplied back).
        Edited = Molekula.AddAtom(-1, symbol, 0, 0, 0);
        // The new atom lands in the last slot, whose index Cancel and a non-element symbol use to
        // delete it.
        CreatedSlot = Molekula.SlotCount() - 1;
        SetPosition(*Edited, PendingPosition);
    }
    Redraw();
}

void TFormAtomName::ePosChange() {
    if (!Ready)
        return;
    const auto fields = PositionFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        double value = 0;
        // An unparsable field keeps its last good value in PendingPosition and in the atom, and
        // only turns red.
        const bool valid = ParseField(*fields[i], value);
        if (valid) {
            PendingPosition[i] = value;
            if (Edited)
                Coordinate(*Edited, i) = value;
        }
        ShowValid(*fields[i], valid);
    }
    // Nothing is redrawn before the atom exists; the typed values wait in PendingPosition.
    if (Edited) {
        Molekula.Changed = true;
        Redraw();
    }
}

bool TFormAtomName::ePosKeyDown(QLineEdit& field, int key, bool shift) {
    // Only the step keys start an empty field from 0: typing into an emptied field, a
    // minus sign first, must give what was typed.
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    if (field.text().isEmpty())
        field.setText("0");
    double value = 0;
    // A text that does not parse leaves the key to the field.
    if (!ParseField(field, value))
        return false;
    // A fraction steps to the next whole number in the key's direction; the fraction of a
    // negative number is negative, so -2.5 steps to -1.5 and -3.5.
    const double whole = std::trunc(value);
    // For 2.5, Up gives 3 and Down gives 2; for 4 with Shift held, Up gives 14 and Down gives -6.
    const bool fraction = value - whole > 0;
    const double step = shift ? 10 : 1;
    if (key == Qt::Key_Up)
        value = fraction ? std::ceil(value) : value + step;
    else
        value = fraction ? whole : value - step;
    // Setting the text fires ePosChange, which moves the atom and redraws.
    field.setText(FormatNumber(value));
    return true;
}

void TFormAtomName::btnCancelClick() {
    // Modify restores the ball and position that FormActivate copied, undoing any live symbol or
    // position change.
    if (EditMode == TEditMode::Modify) {
        Edited->Ball = SavedBall;
        SetPosition(*Edited, SavedPosition);
    } else if (CreatedSlot >= 0) {
        Molekula.DeleteAtom(CreatedSlot);
        CreatedSlot = -1;
        Edited = nullptr;
    }
}

void TFormAtomName::SetPosition(TAtom& atom, const std::array<double, 3>& position) {
    for (size_t i = 0; i < position.size(); ++i)
        Coordinate(atom, i) = position[i];
    Molekula.Changed = true;
}
