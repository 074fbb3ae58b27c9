// The rotation angles dialog: the three view angles as whole degrees, applied live.
//
// Each field that holds an integer turns the view at once; any other text shows in red
// and changes nothing. Typed values are taken as they are, while the step keys always
// give 0..359. The angles the view had when the dialog opened come back unless it ends
// with OK.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TMolekula;

class TFormInputCoord : public QDialog {
    Q_OBJECT

public:
    // model: the molecule whose view angles the dialog sets; redraw: shows the main view.
    TFormInputCoord(QWidget* owner, TMolekula& model, std::function<void()> redraw);

    // Shows the dialog modally and returns its result; without OK the angles it found
    // are set back and the view is redrawn.
    int Execute();

    void FormActivate();
    void FieldChange();
    // A key pressed in an angle field; true when the key was used up as a step.
    bool FieldKeyDown(QLineEdit& field, int key, bool shift);

    // The model's angles when the dialog opened.
    std::array<double, 3> KeptAngles;
    // Field changes are applied only while set.
    bool Ready = false;

    QLabel *lblTitle, *lblX, *lblY, *lblZ;
    QLineEdit *eX, *eY, *eZ;
    QPushButton *btnOK, *btnCancel;

private:
    std::array<QLineEdit*, 3> Fields() const { return {eX, eY, eZ}; }

    TMolekula& Molekula;
    std::function<void()> Redraw;
};
