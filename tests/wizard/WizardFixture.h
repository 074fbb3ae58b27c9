// Installer files built in a temporary folder for the wizard tests: the test setup of
// tests/data/wizard/media packed behind a stub, in a folder of its own so that nothing
// else lies beside it as a loose file.
#pragma once

#include "installer/package/PackageReader.h"
#include "support/ProcessStateGuard.h"
#include "support/TempDir.h"
#include "tools/pack/PackageBuilder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

// Everything below a folder, each path with its kind, mode and content; the installer's
// own folder "media" is left out.
using Snapshot = std::map<std::string, std::string>;
Snapshot Snap(const std::string& root);
// The paths whose kind, mode or content differ (with the registry's text when it does).
std::vector<std::string> Differences(const Snapshot& now, const Snapshot& before);

// What a program run gave: its exit code (-1 when it did not end normally), output lines
// and error output.
struct RunResult {
    int exitCode = -1;
    std::vector<std::string> out;
    std::string err;
};
RunResult RunProgram(const std::string& program, const QStringList& args);

// Points the registry's system folders at folders of the test: the desktop, the start menu
// (both also for all users, as the superuser installs) and the documents folder.
void SetSystemFolders(const std::string& desktop, const std::string& menu,
                      const std::string& documents);

// Points the user's data folder ($XDG_DATA_HOME) into a temporary folder for its life, so
// desktop files of an installation never reach the user's own.
class DataFolderGuard {
public:
    explicit DataFolderGuard(const std::string& folder);
    ~DataFolderGuard();
    DataFolderGuard(const DataFolderGuard&) = delete;
    DataFolderGuard& operator=(const DataFolderGuard&) = delete;

private:
    QByteArray saved;
    bool had;
};

class WizardTest : public ::testing::Test {
protected:
    // The files of the test setup, stored uncompressed so that their index sizes are their
    // byte counts; names for which keep returns false are left out.
    static std::vector<pack::PackEntry> MediaEntries(bool (*keep)(const std::string&) = nullptr);
    // Writes stub + package as media/install and returns its path.
    std::string WriteInstaller(const std::vector<pack::PackEntry>& entries,
                               const std::string& stub = "#!installer stub\n");
    // Writes the installer and opens its package; the source folder is media/.
    void OpenInstaller(const std::vector<pack::PackEntry>& entries);
    std::string MediaFolder() const { return dir.Path("media") + "/"; }

    ProcessStateGuard processState;
    TestDir dir;
    DataFolderGuard dataFolder{dir.Path("data")};
};
