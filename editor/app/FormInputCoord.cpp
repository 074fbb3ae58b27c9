/*
 * Runs the rotation angles dialog. The constructor captures the model's three angles, fills the
 * fields with them rounded, and wires each field's text changes and step keys. Execute then sets
 * the texts and runs the dialog modally. Every text change re-reads all three fields, sets each
 * angle that parses as an integer and redraws, so the view follows the typing. A step key rewrites
 * the field's text, which goes down the same path. When the dialog ends without OK, Execute sets
 * the captured angles back.
 */
#include "FormInputCoord.h"

#include "Clock.h"
#include "DialogParts.h"

#include "editor/core/Molekula.h"
#include "platform/Numbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

namespace {

// Reads the field's text as a 32-bit integer and returns false when it is not one.
bool ParseAngle(const QLineEdit& field, int32_t& value) {
    return platform::ParseInt(field.text().toStdString(), value);
}

} // namespace

TFormInputCoord::TFormInputCoord(QWidget* owner, TMolekula& model, std::function<void()> redraw)
    : QDialog(owner), KeptAngles{model.AngleX, model.AngleY, model.AngleZ}, Molekula(model),
      Redraw(std::move(redraw)) {
    MakeToolWindow(*this, "FormInputCoord", 305, 120);
    setFixedSize(size());
    setFont(DialogFont("Tahoma", 11));

    lblTitle = AddLabel(this, "lblTitle", 8, 8);
    lblX = AddLabel(this, "lblX", 15, 40);
    lblY = AddLabel(this, "lblY", 115, 40);
    lblZ = AddLabel(this, "lblZ", 215, 40);
    for (QLabel* label : {lblX, lblY, lblZ})
        label->setFont(DialogFont("Tahoma", 11, true));
    eX = AddEdit(this, "eX", QRect(35, 36, 60, 22));
    eY = AddEdit(this, "eY", QRect(135, 36, 60, 22));
    eZ = AddEdit(this, "eZ", QRect(235, 36, 60, 22));
    std::tie(btnOK, btnCancel) = AddOkCancel(*this, QRect(72, 80, 75, 25), QRect(160, 80, 75, 25));

    // Ready is kept false while the fields are filled, so no text set here reaches the model. The
    // angles are shown rounded half to even: 44.5 as 44 and 45.5 as 46.
    Ready = false;
    for (size_t i = 0; i < KeptAngles.size(); ++i) {
        QLineEdit* field = Fields()[i];
        field->setText(QString::number(platform::RoundHalfEven(KeptAngles[i])));
        connect(field, &QLineEdit::textChanged, this, &TFormInputCoord::FieldChange);
    }
    Ready = true;
    WatchFieldKeys(*this, Fields(), [this](QLineEdit& field, int key, bool shift) {
        return FieldKeyDown(field, key, shift);
    });
    eX->setFocus();
}

int TFormInputCoord::Execute() {
    FormActivate();
    const int result = RunModal(*this);
    if (result != QDialog::Accepted) {
        Molekula.SetAngleX(KeptAngles[0]);
        Molekula.SetAngleY(KeptAngles[1]);
        Molekula.SetAngleZ(KeptAngles[2]);
        Redraw();
    }
    return result;
}

void TFormInputCoord::FormActivate() {
    Ready = true;
    setWindowTitle(" " + WindowText("1207", "Data input"));
    SetLabelText(*lblTitle, WindowText("1208", "Specify rotation angles") + ":");
    SetAxisLabels({lblX, lblY, lblZ});
    SetOkCancelTexts(*btnOK, *btnCancel);
}

void TFormInputCoord::FieldChange() {
    if (!Ready)
        return;
    void (TMolekula::*const setters[])(double) = {&TMolekula::SetAngleX, &TMolekula::SetAngleY,
                                                  &TMolekula::SetAngleZ};
    const auto fields = Fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        int32_t angle = 0;
        const bool valid = ParseAngle(*fields[i], angle);
        if (valid)
            (Molekula.*setters[i])(angle);
        ShowValid(*fields[i], valid);
    }
    Redraw();
}

bool TFormInputCoord::FieldKeyDown(QLineEdit& field, int key, bool shift) {
    int32_t angle = 0;
    if ((key != Qt::Key_Up && key != Qt::Key_Down) || !ParseAngle(field, angle))
        return false;
    // Shift steps by 10 degrees, otherwise by 1. The sum is 64-bit, so a typed int32 near its
    // limit plus the step cannot overflow. Example: 355 with Shift+Up is 365, shown as 5; -5 with
    // Down is -6, shown as 354. The new text fires textChanged, which applies it through
    // FieldChange.
    const int64_t step = shift ? 10 : 1;
    const int64_t value = angle + (key == Qt::Key_Up ? step : -step);
    // Into 0..359 whatever the sign, as adding 360 while negative and then taking the
    // remainder would.
    field.setText(QString::number((value % 360 + 360) % 360));
    return true;
}
