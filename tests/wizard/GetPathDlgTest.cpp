// Pins the folder dialog behind the browse button: what it preselects, what OK, a double
// click and Cancel give, and the product folder appended once to the chosen folder.
#include "WizardWindowFixture.h"

#include "installer/wizard/GetPathDlg.h"

#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using namespace wizard;

TEST(WithProductFolderTest, AppendsTheProductFolderOnce) {
    const struct {
        const char *Chosen, *Result;
    } cases[] = {
        {"/apps", "/apps/TevanoChem/"},
        {"/apps/", "/apps/TevanoChem/"},
        {"/apps/TevanoChem", "/apps/TevanoChem/"},
        {"/apps/tevanochem/", "/apps/tevanochem/"},
        {"/apps/TevanoChemistry", "/apps/TevanoChemistry/TevanoChem/"},
        {"/TevanoChem/apps", "/TevanoChem/apps/TevanoChem/"},
        {"/TevanoChem/apps/TevanoChem", "/TevanoChem/apps/TevanoChem/"},
        {"/", "/TevanoChem/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithProductFolder(c.Chosen, "TevanoChem"), c.Result) << c.Chosen;
}

class BrowseTest : public WizardWindowTest {
protected:
    // Runs the browse button with a dialog that records what it preselected, then selects
    // the folder (when not empty) and ends by the given step.
    enum class End { Ok, DoubleClick, Cancel };
    void Browse(const std::string& folder, End end) {
        SetModalRunner([&](QDialog& dialog) {
            auto& browse = dynamic_cast<TGetPathDlg&>(dialog);
            Preselected = browse.SelectedFolder();
            OkEnabled = browse.btnOK->isEnabled();
            if (!folder.empty()) {
                EXPECT_TRUE(browse.SelectFolder(folder));
            }
            if (end == End::Ok)
                QTest::mouseClick(browse.btnOK, Qt::LeftButton);
            else if (end == End::Cancel)
                QTest::mouseClick(browse.btnCancel, Qt::LeftButton);
            else
                browse.ftDblClick();
            return browse.result();
        });
        QTest::mouseClick(window->btnBrowse, Qt::LeftButton);
    }
    std::string Box() const { return window->ePath->text().toStdString(); }

    std::string Preselected;
    bool OkEnabled = false;
};

TEST_F(BrowseTest, ChosenFolderGetsTheProductFolder) {
    dir.Write("apps/TEVANOCHEM/keep", "");
    Start(MediaEntries());
    WalkTo("PLACE");
    ASSERT_EQ(Box(), DefaultDestination());

    Browse(dir.Path("apps"), End::Ok);
    EXPECT_EQ(Preselected, ProgramFiles() + "/Tevano");
    EXPECT_EQ(Box(), dir.Path("apps") + "/TevanoChem/");

    // That folder does not exist yet: nothing is preselected and OK waits for a choice.
    Browse("", End::Ok);
    EXPECT_EQ(Preselected, "");
    EXPECT_FALSE(OkEnabled);
    EXPECT_EQ(Box(), dir.Path("apps") + "/TevanoChem/");

    Browse(dir.Path("apps/TEVANOCHEM"), End::DoubleClick);
    EXPECT_EQ(Box(), dir.Path("apps/TEVANOCHEM") + "/");

    Browse(dir.Path("programs"), End::Cancel);
    EXPECT_EQ(Box(), dir.Path("apps/TEVANOCHEM") + "/");
}
