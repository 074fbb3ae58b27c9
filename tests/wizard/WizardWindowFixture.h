// The wizard window built offscreen over a test setup, with its messages answered by the
// test: questions get the queued answers (No once they are used up), and every message is
// kept for the test to check.
#pragma once

#include "WizardFixture.h"
#include "installer/wizard/ModalSeams.h"
#include "installer/wizard/WizardWindow.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;

class WizardWindowTest : public WizardTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test setup with the files of tests/data/wizard/pages laid over it: page captions,
    // texts, pictures and colours in both languages.
    static std::vector<pack::PackEntry> PageEntries();
    // Replaces an entry's bytes, or adds the entry.
    static void SetEntry(std::vector<pack::PackEntry>& entries, const std::string& name,
                         const std::string& bytes);
    // The entry's lines for which keep returns true, joined again.
    static void KeepLines(std::vector<pack::PackEntry>& entries, const std::string& name,
                          bool (*keep)(const std::string& line));

    // Builds and shows the window over an installer holding the entries.
    void Start(const std::vector<pack::PackEntry>& entries);
    // Builds and shows the window over a copy of the staged installer, alone in its folder.
    void StartStaged();
    void Next();
    void Back();
    // Clicks a check box or choice on its box, where a person clicks it.
    static void Tick(QAbstractButton* box);
    // From the start page to the first page that is not passed by Next alone: accepts the
    // licence, keeps the default destination (which exists) and records the pages met.
    std::vector<std::string> WalkTo(const std::string& last);
    // The folder the default destination is made from, and the default destination.
    std::string ProgramFiles() const { return dir.Path("programs"); }
    std::string DefaultDestination() const { return ProgramFiles() + "/Tevano/"; }
    std::string Page() const { return window->CurrentPage(); }
    size_t MakeDirRecords(const std::string& folder) const;

    std::unique_ptr<wizard::TFormTevanoInstall> window;
    std::vector<wizard::InstallerMessage> Messages;
    std::deque<int> Answers;
};
