// The folder dialog behind the destination page's browse button: a tree of the file
// system's folders from "/" down, with a button that goes to the user's home folder.
//
// The dialog is created for each use, so its texts follow the language of the moment.
#pragma once

#include <QDialog>

#include <string>

class QFileSystemModel;
class QPushButton;
class QToolButton;
class QTreeView;

namespace wizard {

class TGetPathDlg : public QDialog {
    Q_OBJECT

public:
    explicit TGetPathDlg(QWidget* parent);

    // The folder to preselect on the way in, the folder chosen on the way out.
    std::string Path;

    // Shows the dialog modally; true when the user confirmed a folder, which Path then
    // holds. A Path that is not an existing folder preselects nothing.
    bool Execute();

    // Selects and opens the folder's node; false when there is no such folder.
    bool SelectFolder(const std::string& folder);
    // The folder of the selected node, or empty.
    std::string SelectedFolder() const;

    void ftDblClick();

    QTreeView* ft;
    QFileSystemModel* Model;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QToolButton* btnHome;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateOk();
    // Brings the selected folder into view while folders are still being listed.
    void ShowSelection();
    bool FollowSelection = true;
};

// The destination for a chosen folder: the folder with the product's folder appended,
// unless the chosen folder already is the product's folder (letter case ignored).
std::string WithProductFolder(const std::string& chosen, const std::string& productId);

} // namespace wizard
