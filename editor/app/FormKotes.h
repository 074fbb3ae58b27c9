// The wire type dialog: a list of the four wire types to choose one from.
//
// The dialog changes nothing itself; the command that opened it takes the chosen type on
// OK. A wire whose type is none of the four (files keep any number) opens with nothing
// chosen, and OK stays disabled until a type is chosen, so confirming never turns an
// unusual type into another one that the user did not pick.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class TFormKotes : public QDialog {
    Q_OBJECT

public:
    explicit TFormKotes(QWidget* owner);

    // Shows the dialog modally and returns its result.
    int Execute();

    // Chooses the list item of a wire type; a type outside 1..4 chooses none.
    void SelectType(int typ);
    // The chosen wire type, 1..4, or 0 when none is chosen.
    int SelectedType() const;

    void FormCreate();
    // A double-click on an item closes the dialog with OK.
    void lbKotesDblClick();

    QLabel* lblTitle;
    QListWidget* lbKotes;
    QPushButton *btnOK, *btnCancel;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
