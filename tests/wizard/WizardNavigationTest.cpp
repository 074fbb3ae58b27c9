// Pins the wizard's page order and its skipped pages, Back, the licence box, the
// destination check with its questions and records, Abort, and the missing job script.
#include "WizardWindowFixture.h"

#include "installer/package/SetupTexts.h"
#include "installer/wizard/Gauge.h"
#include "installer/wizard/WizardTexts.h"
#include "platform/Paths.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace wizard;

namespace {

using Pages = std::vector<std::string>;

// Keeps a line unless it begins with "ITEM". rfind with start position 0 only tests for a match at
// the front, so it returns 0 exactly when the prefix is there. Dropping these lines from
// Install.ini leaves the setup with no modules.
bool NotModuleItem(const std::string& line) {
    return line.rfind("ITEM", 0) != 0;
}
// Dropping the CONFIGURE_DOC_FOLDER lines from Install.ini takes away the documents choice, and
// with it the DOCUMENTS page.
bool NotDocChoice(const std::string& line) {
    return line.rfind("CONFIGURE_DOC_FOLDER", 0) != 0;
}
// Dropping the ASSOCIATE lines from Install.inf leaves no file types, so the ASSOC page is
// skipped.
bool NotAssociate(const std::string& line) {
    return line.rfind("ASSOCIATE", 0) != 0;
}

} // namespace

// Each case removes some setup lines and lists the pages Next passes through, in order. Back must
// retrace those pages exactly.
TEST_F(WizardWindowTest, PageOrderFollowsModulesDocumentsChoiceAndFileTypes) {
    const struct {
        bool Modules, DocChoice, Associate;
        Pages Forward;
    } cases[] = {
        {true, true, true, {"START", "EULA", "PLACE", "MODULES", "DOCUMENTS", "ASSOC", "PROCESS"}},
        {true, false, true, {"START", "EULA", "PLACE", "MODULES", "ASSOC", "PROCESS"}},
        {false, true, true, {"START", "EULA", "PLACE", "DOCUMENTS", "ASSOC", "PROCESS"}},
        {true, false, false, {"START", "EULA", "PLACE", "MODULES", "PROCESS"}},
        {false, false, false, {"START", "EULA", "PLACE", "PROCESS"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Forward));
        // Each case starts from fresh entries, because KeepLines edits them in place.
        std::vector<pack::PackEntry> entries = MediaEntries();
        if (!c.Modules)
            KeepLines(entries, "Install.ini", NotModuleItem);
        if (!c.DocChoice)
            KeepLines(entries, "Install.ini", NotDocChoice);
        if (!c.Associate)
            KeepLines(entries, "Install.inf", NotAssociate);
        Start(entries);
        // This is the page just before PROCESS. For {START, EULA, PLACE, PROCESS} it is PLACE. The
        // walk stops there because Back is hidden on PROCESS.
        const std::string& beforeProcess = c.Forward[c.Forward.size() - 2];
        // WalkTo returns the page it started on plus every page it met, so the result equals the
        // forward list without PROCESS.
        EXPECT_EQ(WalkTo(beforeProcess), Pages(c.Forward.begin(), c.Forward.end() - 1));

        // Back retraces the same pages.
        Pages back{Page()};
        while (window->btnPrev->isVisible()) {
            Back();
            back.push_back(Page());
        }
        // rbegin() + 1 skips PROCESS. The list Back produces therefore runs from the page before
        // PROCESS down to START.
        EXPECT_EQ(back, Pages(c.Forward.rbegin() + 1, c.Forward.rend()));

        // The second walk starts again from START, so it must return the full forward list.
        EXPECT_EQ(WalkTo("PROCESS"), c.Forward);
        EXPECT_FALSE(window->btnPrev->isVisible());
        EXPECT_FALSE(window->btnNext->isVisible());
        EXPECT_TRUE(window->btnAbort->isVisible());
        // On PROCESS, Abort takes over the right edge where Next stood.
        EXPECT_EQ(window->btnAbort->geometry().right(), window->btnNext->geometry().right());
        // QTRY_VERIFY keeps processing events and retrying until the job list is built or the wait
        // times out.
        QTRY_VERIFY(window->JobListBuilt());
        // Every line of the test script belongs to a module.
        EXPECT_EQ(window->Session.Jobs.Records().empty(), !c.Modules);
        // The copy gauge's maximum is the summed weight of the jobs.
        EXPECT_EQ(window->GaugeCopy->MaxValue(), window->Session.Jobs.TotalWeight);
        EXPECT_TRUE(Messages.empty());
        // The window is dropped so the next case's Start builds a new one over different entries.
        window.reset();
    }
}

TEST_F(WizardWindowTest, LicenceBoxEnablesNext) {
    Start(MediaEntries());
    // Starting on START with Enter moves to EULA.
    QTest::keyClick(window.get(), Qt::Key_Return); // Enter presses Next
    ASSERT_EQ(Page(), "EULA");
    // Next is disabled until the licence is accepted. Neither a click nor Enter leaves the page.
    EXPECT_FALSE(window->btnNext->isEnabled());
    Next();
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(Page(), "EULA");

    Tick(window->cbLicence);
    EXPECT_TRUE(window->btnNext->isEnabled());
    // Ticking the box also moves focus to Next, so the next Enter goes on.
    EXPECT_EQ(window->focusWidget(), window->btnNext);
    Tick(window->cbLicence);
    EXPECT_FALSE(window->btnNext->isEnabled());

    Tick(window->cbLicence);
    Next();
    EXPECT_EQ(Page(), "PLACE");
    // Abort sits directly left of Back on the pages that offer both.
    EXPECT_EQ(window->btnAbort->geometry().right() + 1, window->btnPrev->x());
}

TEST_F(WizardWindowTest, MissingDestinationIsMadeOnceOnYes) {
    Start(MediaEntries());
    WalkTo("PLACE");
    const std::string place = dir.Path("new/place");
    window->ePath->setText(QString::fromStdString(place));

    // Answers is empty, so the responder answers the question No. The page stays, and no folder or
    // MAKEDIR record is made.
    Next(); // the question is answered No
    EXPECT_EQ(Page(), "PLACE");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Buttons, MessageButtons::YesNo);
    EXPECT_EQ(Messages[0].Icon, MessageIcon::Question);
    EXPECT_EQ(Messages[0].Text, "Path not exists.\rDo you want to create folder?");
    EXPECT_EQ(Messages[0].Caption, "Attention");
    EXPECT_FALSE(platform::DirectoryExists(place));
    EXPECT_EQ(MakeDirRecords(place), 0u);

    // The queued Yes is used by the next question, so the folder is created and the wizard goes
    // on.
    Answers = {ResultYes};
    Next();
    EXPECT_EQ(Page(), "MODULES");
    EXPECT_TRUE(platform::DirectoryExists(place));
    // The stored destination gains a trailing slash.
    EXPECT_EQ(window->Session.Destination, place + "/");

    // Back and forth, even through the start page (which resets the destination).
    Back();
    EXPECT_EQ(window->ePath->text().toStdString(), place + "/");
    Next();
    EXPECT_EQ(Page(), "MODULES");
    // Passing back through START resets the destination, so PLACE shows the default again.
    while (Page() != "START")
        Back();
    WalkTo("PLACE");
    EXPECT_EQ(window->ePath->text().toStdString(), DefaultDestination());
    window->ePath->setText(QString::fromStdString(place));
    Next();
    EXPECT_EQ(Page(), "MODULES");
    // The folder now exists, so the third pass asks nothing and the message count stays at 2. The
    // MAKEDIR record is still there only once.
    EXPECT_EQ(Messages.size(), 2u);
    EXPECT_EQ(MakeDirRecords(place), 1u);
}

// A path under a plain file, an empty path and a relative path are each rejected with an error,
// and the page stays.
TEST_F(WizardWindowTest, UnwritableDestinationKeepsThePage) {
    dir.Write("plain-file", "not a folder");
    const struct {
        std::string Path;
        // Only the path under the file is asked about first. Its Yes is followed by the error,
        // making 2 messages against 1.
        bool Asked; // whether the folder question comes first (answered Yes)
    } cases[] = {
        {dir.Path("plain-file/sub"), true},
        {"", false},
        {"relative/folder", false},
    };
    Start(MediaEntries());
    WalkTo("PLACE");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        Messages.clear();
        Answers = {ResultYes};
        window->ePath->setText(QString::fromStdString(c.Path));
        Next();
        EXPECT_EQ(Page(), "PLACE");
        ASSERT_EQ(Messages.size(), c.Asked ? 2u : 1u);
        EXPECT_EQ(Messages.back().Icon, MessageIcon::Error);
        EXPECT_EQ(Messages.back().Text,
                  "The given path is invalid or write-protected.\rDefine a new folder!");
        // A rejected destination adds no job records.
        EXPECT_TRUE(window->Session.Jobs.Records().empty());
    }
    // The relative path was not created as a folder in the test folder.
    EXPECT_FALSE(QDir(QString::fromStdString(dir.Path())).exists("relative"));
}

TEST_F(WizardWindowTest, AbortOnTheDestinationPageAsksNothing) {
    Start(MediaEntries());
    WalkTo("PLACE");
    const std::string place = dir.Path("never/made");
    window->ePath->setText(QString::fromStdString(place));
    // On PLACE, Esc aborts at once, before any destination check. So no question is asked and the
    // typed folder is not made.
    QTest::keyClick(window.get(), Qt::Key_Escape); // Esc presses Abort
    EXPECT_EQ(Page(), "ABORT");
    EXPECT_TRUE(window->Session.Aborted);
    EXPECT_TRUE(Messages.empty());
    EXPECT_FALSE(platform::DirectoryExists(place));
    for (QPushButton* button :
         {window->btnNext, window->btnPrev, window->btnAbort, window->btnHelp})
        EXPECT_FALSE(button->isVisible());
    // Nothing has been done, so there is no removal to show.
    EXPECT_FALSE(window->GaugeRemove->isVisible());
    EXPECT_FALSE(window->lblRemove->isVisible());
}

TEST_F(WizardWindowTest, MissingJobScriptEndsTheInstaller) {
    // The filter leaves Install.inf out of the installer.
    Start(MediaEntries([](const std::string& name) { return name != "Install.inf"; }));
    Next();
    ASSERT_EQ(Messages.size(), 1u);
    // The text is whatever package::GetText gives for id "1009" with that default.
    EXPECT_EQ(Messages[0].Text, package::GetText("1009", "Install information is missing!"));
    EXPECT_EQ(Messages[0].Caption, "Error");
    EXPECT_EQ(Messages[0].Icon, MessageIcon::Error);
    // After the error the window is hidden rather than showing a page.
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->Session.Jobs.Records().empty());
}

TEST_F(WizardWindowTest, UncheckedModuleLeavesItsJobsOut) {
    Start(MediaEntries());
    WalkTo("MODULES");
    // The setup lists two modules, and the first row starts as current.
    ASSERT_EQ(window->clbModules->count(), 2);
    EXPECT_EQ(window->clbModules->currentRow(), 0);
    // SelectedModules is a list of names, each followed by a comma. Unchecking row 1 drops
    // "MOLEC," from it.
    EXPECT_EQ(window->Session.SelectedModules, "CHEMPRG,MOLEC,");
    window->clbModules->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(window->Session.SelectedModules, "CHEMPRG,");
    window->clbModules->setCurrentRow(1);
    // Making a row current shows that module's description in the memo.
    EXPECT_EQ(DisplayText(window->Session.Modules[1].Description),
              window->MemoModuleDesc->toPlainText());

    WalkTo("PROCESS");
    QTRY_VERIFY(window->JobListBuilt());
    const Lines& records = window->Session.Jobs.Records();
    EXPECT_FALSE(records.empty());
    // A record counts only if "MOLEC" appears after its last "->". Records without an arrow never
    // match.
    EXPECT_TRUE(std::none_of(records.begin(), records.end(), [](const std::string& record) {
        const size_t arrow = record.rfind("->");
        return arrow != std::string::npos && record.find("MOLEC", arrow) != std::string::npos;
    }));
}
