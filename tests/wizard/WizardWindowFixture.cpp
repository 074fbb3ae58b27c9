/*
 * Gives the wizard tests a window over a throwaway setup. Registry and system folders point into
 * the test folder, and every message is recorded and answered from a queue. Start or StartStaged
 * builds and shows the window. Next, Back, Tick and WalkTo drive it with real mouse clicks.
 */
#include "WizardWindowFixture.h"

#include "platform/Registry.h"
#include "platform/SystemFolders.h"
#include "platform/TextFile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace wizard;
using platform::RegistryRoot;

void WizardWindowTest::SetUp() {
    platform::Registry registry;
    // Pointing ProgramFilesDir at the test's programs folder makes the default destination land
    // under it.
    ASSERT_TRUE(registry.WriteString(RegistryRoot::LocalMachine, platform::CurrentVersionKey,
                                     "ProgramFilesDir", ProgramFiles()));
    SetSystemFolders(dir.Path("desktop"), dir.Path("menu"), dir.Path("documents"));
    // Creating programs/Tevano lets the default destination exist, so PLACE passes without a
    // question.
    dir.Write("programs/Tevano/keep", "");
    // The responder captures this, so the window must be gone before the fixture is. Messages
    // without Yes/No get Ok, and each question takes the next queued answer, or No once the queue
    // is empty.
    SetMessageResponder([this](const InstallerMessage& message) {
        Messages.push_back(message);
        if (message.Buttons != MessageButtons::YesNo)
            return int(ResultOk);
        if (Answers.empty())
            return int(ResultNo);
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    });
}

// The window is destroyed while the fixture, its folder and the responder's target still exist.
void WizardWindowTest::TearDown() {
    window.reset();
}

std::vector<pack::PackEntry> WizardWindowTest::PageEntries() {
    std::vector<pack::PackEntry> entries = MediaEntries();
    std::vector<pack::PackEntry> pages;
    std::string error;
    // Files in the pages folder replace same-named entries and add the rest.
    EXPECT_TRUE(pack::CollectFolder(TestData("wizard/pages"), {}, pages, error)) << error;
    for (const pack::PackEntry& page : pages)
        SetEntry(entries, page.Name, page.Bytes);
    return entries;
}

void WizardWindowTest::SetEntry(std::vector<pack::PackEntry>& entries, const std::string& name,
                                const std::string& bytes) {
    // Only the first entry with the name is changed. If none has it, the entry is appended.
    for (pack::PackEntry& entry : entries)
        if (entry.Name == name) {
            entry.Bytes = bytes;
            return;
        }
    entries.push_back({name, bytes, true});
}

void WizardWindowTest::KeepLines(std::vector<pack::PackEntry>& entries, const std::string& name,
                                 bool (*keep)(const std::string& line)) {
    for (pack::PackEntry& entry : entries)
        if (entry.Name == name) {
            std::string kept;
            // Every entry with the name is filtered. Each kept line gets "\r\n", the last one
            // included.
            for (const std::string& line : platform::SplitLines(entry.Bytes))
                if (keep(line))
                    kept += line + "\r\n";
            entry.Bytes = kept;
        }
}

void WizardWindowTest::Start(const std::vector<pack::PackEntry>& entries) {
    // WriteInstaller builds the installer file. Assigning replaces any earlier window.
    window = std::make_unique<TFormTevanoInstall>(WriteInstaller(entries));
    window->show();
}

void WizardWindowTest::StartStaged() {
    const std::string installer = dir.Path("media/install");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.Path("media"))));
    // The copy goes into media, the folder where the help test places its loose page.
    ASSERT_TRUE(QFile::copy(TEVANO_STAGE_DIR "/install", QString::fromStdString(installer)));
    window = std::make_unique<TFormTevanoInstall>(installer);
    window->show();
}

void WizardWindowTest::Next() {
    QTest::mouseClick(window->btnNext, Qt::LeftButton);
}

void WizardWindowTest::Back() {
    QTest::mouseClick(window->btnPrev, Qt::LeftButton);
}

void WizardWindowTest::Tick(QAbstractButton* box) {
    // The click lands 6 pixels from the left at half height, on the box itself rather than its
    // text.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

std::vector<std::string> WizardWindowTest::WalkTo(const std::string& last) {
    std::vector<std::string> pages{Page()};
    // The walk ends when Next leaves the page unchanged, for example on a question answered No.
    // The returned list begins with the page the walk started on.
    while (Page() != last) {
        if (Page() == "EULA" && !window->cbLicence->isChecked())
            Tick(window->cbLicence);
        Next();
        if (Page() == pages.back())
            break;
        pages.push_back(Page());
    }
    return pages;
}

size_t WizardWindowTest::MakeDirRecords(const std::string& folder) const {
    // Counts exact MAKEDIR records: the folder without its trailing slash, then "|1".
    const std::string record = "MAKEDIR|" + wizard::ExcludeSlash(folder) + "|1";
    return size_t(std::count(window->Session.Jobs.Records().begin(),
                             window->Session.Jobs.Records().end(), record));
}
