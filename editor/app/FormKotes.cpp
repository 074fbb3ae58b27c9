/*
 * Shows a list of four wire types, where row r stands for type r+1. SelectType puts the caller's
 * type into the list, and SelectedType reads the choice back after Execute. The OK button follows
 * the selection and is enabled only while a row is selected. A double-click on a selected row
 * accepts. On resize the buttons keep a fixed distance from the bottom edge.
 */
#include "FormKotes.h"

#include "Clock.h"
#include "DialogParts.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <tuple>

namespace {

constexpr int ClientWidth = 180;
constexpr int ClientHeight = 165;
constexpr int ItemHeight = 18;
// The buttons keep their distance from the bottom edge when the window is resized.
constexpr int ButtonsFromBottom = ClientHeight - 129;

struct TTypeItem {
    const char* Key;
    const char* English;
};
// List items in the order of the wire types 1 to 4.
constexpr TTypeItem TypeItems[] = {
    {"1212a", "Covalent I"},
    {"1212b", "Covalent II"},
    {"1212c", "Covalent III"},
    {"1212d", "Ionic"},
};
constexpr int TypeCount = int(std::size(TypeItems));

} // namespace

TFormKotes::TFormKotes(QWidget* owner) : QDialog(owner) {
    MakeToolWindow(*this, "FormKotes", ClientWidth, ClientHeight);
    setMinimumSize(ClientWidth, ClientHeight);
    setFont(DialogFont("Tahoma", 11));

    lblTitle = AddLabel(this, "lblTitle", 8, 8);
    lbKotes = new QListWidget(this);
    lbKotes->setObjectName("lbKotes");
    lbKotes->setGeometry(8, 27, 160, 90);
    lbKotes->setFont(DialogFont("Tahoma", 15));
    lbKotes->setUniformItemSizes(true);
    std::tie(btnOK, btnCancel) = AddOkCancel(*this, QRect(16, 129, 57, 25), QRect(91, 129, 75, 25));

    // Connected before FormCreate, so the first selection made there already enables OK.
    connect(lbKotes, &QListWidget::itemDoubleClicked, this, &TFormKotes::lbKotesDblClick);
    connect(lbKotes, &QListWidget::itemSelectionChanged, this,
            [this] { btnOK->setEnabled(SelectedType() != 0); });
    FormCreate();
}

void TFormKotes::FormCreate() {
    setWindowTitle(" " + WindowText("1210", "Wire type"));
    SetLabelText(*lblTitle, WindowText("1211", "Select type from list"));
    SetOkCancelTexts(*btnOK, *btnCancel);
    for (const TTypeItem& type : TypeItems) {
        auto* item = new QListWidgetItem(WindowText(type.Key, type.English), lbKotes);
        item->setSizeHint(QSize(0, ItemHeight));
    }
    SelectType(1);
    lbKotes->setFocus();
}

int TFormKotes::Execute() {
    return RunModal(*this);
}

void TFormKotes::SelectType(int typ) {
    if (typ >= 1 && typ <= TypeCount) {
        lbKotes->setCurrentRow(typ - 1);
    } else {
        // Clearing the selection disables OK through the selection signal.
        lbKotes->clearSelection();
        lbKotes->setCurrentRow(-1);
    }
}

int TFormKotes::SelectedType() const {
    const QList<QListWidgetItem*> chosen = lbKotes->selectedItems();
    // Row 0 is type 1, so the result is the row plus one; an empty selection gives 0.
    return chosen.isEmpty() ? 0 : lbKotes->row(chosen.front()) + 1;
}

void TFormKotes::lbKotesDblClick() {
    if (SelectedType() != 0)
        accept();
}

void TFormKotes::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // ButtonsFromBottom is 165 - 129 = 36, so at a height of 200 the buttons' top is 164; their x
    // stays as it was.
    const int top = height() - ButtonsFromBottom;
    btnOK->move(btnOK->x(), top);
    btnCancel->move(btnCancel->x(), top);
}
