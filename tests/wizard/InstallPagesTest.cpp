// The progress, final and abort pages drive the job engine, with Abort between any records.
#include "WizardWindowFixture.h"
#include "installer/wizard/Gauge.h"
#include "platform/Paths.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace wizard;

// Fixture for the pages that run the install. It adds a small uninstall script to the test media,
// so the job chain has an uninstall program to copy.
class InstallPagesTest : public WizardWindowTest {
protected:
    static std::vector<pack::PackEntry> Entries() {
        std::vector<pack::PackEntry> entries = MediaEntries();
        entries.push_back({"uninstall", "#!/bin/sh\nexit 0\n", true});
        return entries;
    }
    // The record the run writes in the system folder under the default destination. It is checked
    // as a sign that the chain reached its end.
    std::string RecordPath() const { return DefaultDestination() + "system/TevanoChem.ins"; }
};

TEST_F(InstallPagesTest, ProgressRunsToTheFinalPage) {
    Start(Entries());
    WalkTo("PROCESS");
    EXPECT_TRUE(window->btnAbort->isVisible());
    EXPECT_FALSE(window->btnNext->isVisible());
    // The job chain advances through events, so the page is polled for up to 20 s until it turns
    // READY.
    QTRY_COMPARE_WITH_TIMEOUT(Page(), std::string("READY"), 20000);
    // MaxValue is the total weight of the job list. A value above 100 shows the gauge counts real
    // work, and a full gauge is exactly equal to it.
    EXPECT_GT(window->GaugeCopy->MaxValue(), 100);
    EXPECT_EQ(window->GaugeCopy->Progress(), window->GaugeCopy->MaxValue());
    EXPECT_TRUE(platform::FileExists(RecordPath()));
    EXPECT_TRUE(platform::FileExists(DefaultDestination() + "TevanoChem.exe"));
    EXPECT_FALSE(window->btnAbort->isVisible());
    EXPECT_TRUE(window->btnNext->isVisible());
    EXPECT_TRUE(Messages.empty());
    Next();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(InstallPagesTest, AbortBetweenRecordsRollsBackAndCloses) {
    const Snapshot before = Snap(dir.Path());
    Start(Entries());
    WalkTo("PROCESS");
    // Waits until at least 12 records have been attempted, so the abort lands inside the chain
    // rather than before it.
    QTRY_VERIFY_WITH_TIMEOUT(window->Session.LastAttempted >= 12, 20000);
    QTest::mouseClick(window->btnAbort, Qt::LeftButton);
    EXPECT_EQ(Page(), "ABORT");
    // The removal gauge takes over the copy gauge's maximum and starts from the work already done,
    // so it can count down to zero.
    EXPECT_EQ(window->GaugeRemove->MaxValue(), window->GaugeCopy->MaxValue());
    EXPECT_GT(window->GaugeRemove->Progress(), 0);
    // The removal gauge shows after the pause, then the rollback runs and closes.
    QTRY_VERIFY_WITH_TIMEOUT(window->GaugeRemove->isVisible(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 20000);
    EXPECT_EQ(window->GaugeRemove->Progress(), 0);
    EXPECT_EQ(Differences(Snap(dir.Path()), before), std::vector<std::string>());
}

TEST_F(InstallPagesTest, FailedRecordIsShownAndAbortUndoesIt) {
    std::vector<pack::PackEntry> entries = Entries();
    // The second script line asks for an INT value of "many". It fails after SYSTEM is made and
    // before LATER would be.
    SetEntry(entries, "Install.inf",
             "MAKEDIR(%DSTROOT%\\SYSTEM)\r\nSetKey(USER|Software\\T|n|INT|many)\r\n"
             "MAKEDIR(%DSTROOT%\\LATER)\r\n");
    const Snapshot before = Snap(dir.Path());
    Start(entries);
    WalkTo("PROCESS");
    // The failure appears as exactly one error message. The page stays on PROCESS, and nothing
    // after the failed record runs, as the LATER check confirms.
    QTRY_COMPARE_WITH_TIMEOUT(Messages.size(), size_t(1), 10000);
    EXPECT_EQ(Messages[0].Icon, MessageIcon::Error);
    EXPECT_NE(Messages[0].Text.find("'many' is not a whole number"), std::string::npos);
    QTest::qWait(100);
    EXPECT_EQ(Page(), "PROCESS");
    EXPECT_FALSE(platform::DirectoryExists(DefaultDestination() + "LATER"));
    ASSERT_TRUE(window->btnAbort->isVisible());
    QTest::mouseClick(window->btnAbort, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 20000);
    EXPECT_EQ(Differences(Snap(dir.Path()), before), std::vector<std::string>());
}
