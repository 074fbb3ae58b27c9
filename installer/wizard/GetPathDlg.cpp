/*
 * A fixed-size folder picker. A QFileSystemModel rooted at "/" lists only folders and feeds a tree
 * that shows one column, with Home, OK and Cancel buttons below it. Execute preselects Path, or
 * opens the home folder when that fails, runs the dialog through RunModal and copies the selected
 * node's folder back into Path. The model lists folders in the background, so ShowSelection
 * scrolls the selection back into view as rows arrive, until the user clicks, collapses or
 * scrolls. WithProductFolder turns a chosen folder into a destination.
 */
#include "installer/wizard/GetPathDlg.h"

#include "installer/package/SetupTexts.h"
#include "installer/wizard/InstallVariables.h"
#include "installer/wizard/ModalSeams.h"
#include "installer/wizard/WizardTexts.h"
#include "platform/AsciiText.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

namespace wizard {

TGetPathDlg::TGetPathDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("GetPathDlg");
    setFixedSize(310, 280);
    setFont(WizardFont(9));
    setWindowTitle(DisplayText(package::GetText("1012", "Tevano Installer")));

    Model = new QFileSystemModel(this);
    // Files are never listed, and NoDotAndDotDot keeps "." and ".." out of every level.
    Model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    Model->setRootPath("/");
    ft = new QTreeView(this);
    ft->setObjectName("ft");
    ft->setGeometry(10, 10, 290, 220);
    ft->setModel(Model);
    // Only the name column stays; every other column the model offers is hidden.
    for (int column = 1; column < Model->columnCount(); ++column)
        ft->hideColumn(column);
    ft->header()->hide();
    ft->setIndentation(19);
    // OK follows whether a node is current, both here and at the end of the constructor.
    connect(ft->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { UpdateOk(); });
    connect(ft, &QTreeView::doubleClicked, this, [this] { ftDblClick(); });
    // Folders are listed in the background: once the selected folder's neighbours are
    // there, it is brought into view again.
    connect(Model, &QFileSystemModel::rowsInserted, this, [this] { ShowSelection(); });
    connect(Model, &QFileSystemModel::layoutChanged, this, [this] { ShowSelection(); });
    // Once the user moves about in the tree, it stays where the user put it.
    connect(ft, &QTreeView::clicked, this, [this] { FollowSelection = false; });
    connect(ft, &QTreeView::collapsed, this, [this] { FollowSelection = false; });
    connect(ft->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { FollowSelection = false; });

    btnHome = new QToolButton(this);
    btnHome->setObjectName("btnHome");
    btnHome->setGeometry(10, 244, 25, 25);
    btnHome->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    connect(btnHome, &QToolButton::clicked, this,
            [this] { SelectFolder(HostPath(QDir::homePath())); });

    btnOK = new QPushButton(DisplayText(package::GetText("1054", "OK")), this);
    btnOK->setObjectName("btnOK");
    btnOK->setGeometry(79, 244, 75, 25);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = new QPushButton(DisplayText(package::GetText("1052", "Cancel")), this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(159, 244, 75, 25);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // No node is current yet, so OK starts disabled.
    UpdateOk();
}

bool TGetPathDlg::SelectFolder(const std::string& folder) {
    if (folder.empty() || !platform::DirectoryExists(folder))
        return false;
    // cleanPath drops a trailing separator and doubled slashes before the model is asked for the
    // node; an unknown path gives an invalid index and false.
    const QModelIndex index = Model->index(QDir::cleanPath(DisplayPath(folder)));
    if (!index.isValid())
        return false;
    ft->setCurrentIndex(index);
    ft->expand(index);
    ft->scrollTo(index, QAbstractItemView::PositionAtCenter);
    return true;
}

std::string TGetPathDlg::SelectedFolder() const {
    const QModelIndex index = ft->currentIndex();
    return index.isValid() ? HostPath(Model->filePath(index)) : std::string();
}

bool TGetPathDlg::Execute() {
    if (!SelectFolder(Path)) {
        // Nothing to preselect: the home folder is opened, ready to pick from.
        const QModelIndex home = Model->index(QDir::homePath());
        ft->expand(home);
        ft->scrollTo(home, QAbstractItemView::PositionAtTop);
    }
    // Cancel, closing the window, or an accept with no current node all leave Path as it was.
    if (RunModal(*this) != QDialog::Accepted)
        return false;
    const std::string chosen = SelectedFolder();
    if (chosen.empty())
        return false;
    Path = chosen;
    return true;
}

void TGetPathDlg::ShowSelection() {
    if (FollowSelection && ft->currentIndex().isValid())
        ft->scrollTo(ft->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void TGetPathDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ft->setFocus();
    // The queued call runs only once control returns to the event loop, after the dialog has been
    // shown.
    QMetaObject::invokeMethod(
        this, [this] { ShowSelection(); }, Qt::QueuedConnection);
}

void TGetPathDlg::ftDblClick() {
    // A double-click accepts only while a node is current.
    if (ft->currentIndex().isValid())
        accept();
}

void TGetPathDlg::UpdateOk() {
    btnOK->setEnabled(ft->currentIndex().isValid());
}

std::string WithProductFolder(const std::string& chosen, const std::string& productId) {
    const std::string folder = IncludeSlash(chosen);
    const std::string product = ExcludeSlash(productId);
    // The chosen folder is the product's own when its last part is the product folder.
    if (product.empty() || SameTextAscii(platform::ExtractFileName(ExcludeSlash(folder)), product))
        return folder;
    return folder + IncludeSlash(product);
}

} // namespace wizard
