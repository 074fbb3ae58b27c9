/*
 * Provides helpers shared by the wizard tests: running a program and capturing its result,
 * pointing registry shell folders and $XDG_DATA_HOME into a test folder, and building installer
 * files from the test media. Tests take a Snap of their folder before acting, take another
 * afterwards, and pass both to Differences; an empty list means the tree is back as it was.
 */
#include "WizardFixture.h"

#include "installer/wizard/PackageCommands.h"

#include "platform/TextFile.h"

#include "platform/Registry.h"
#include "platform/SystemFolders.h"

#include <QFile>
#include <QProcess>

#include <filesystem>
#include <sys/stat.h>

RunResult RunProgram(const std::string& program, const QStringList& args) {
    QProcess process;
    process.start(QString::fromStdString(program), args);
    RunResult result;
    // Waits up to 120000 ms, which is two minutes. On a timeout, the default result is returned,
    // with exitCode -1 and no output.
    if (!process.waitForFinished(120000))
        return result;
    // A crash reports -1 instead of whatever exit code QProcess holds.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = platform::SplitLines(process.readAllStandardOutput().toStdString());
    result.err = process.readAllStandardError().toStdString();
    return result;
}

void SetSystemFolders(const std::string& desktop, const std::string& menu,
                      const std::string& documents) {
    using platform::RegistryRoot;
    platform::Registry registry;
    // ASSERT_TRUE here returns only from this helper on failure; the caller keeps running unless
    // it checks for a fatal failure.
    for (const auto& [root, name, folder] :
         std::initializer_list<std::tuple<RegistryRoot, const char*, std::string>>{
             {RegistryRoot::CurrentUser, "Desktop", desktop},
             {RegistryRoot::CurrentUser, "Programs", menu},
             {RegistryRoot::CurrentUser, "Personal", documents},
             {RegistryRoot::LocalMachine, "Common Programs", menu},
             {RegistryRoot::LocalMachine, "Common Desktop", desktop}})
        ASSERT_TRUE(registry.WriteString(root, platform::ShellFoldersKey, name, folder));
}

Snapshot Snap(const std::string& root) {
    namespace fs = std::filesystem;
    Snapshot snapshot;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        // Any entry named media, at any depth, is skipped and not descended into.
        if (it->path().filename() == "media") {
            it.disable_recursion_pending();
            continue;
        }
        struct stat info {};
        ::lstat(it->path().c_str(), &info);
        std::string content = std::to_string(info.st_mode);
        // is_regular_file follows links, so a link to a file also records the target's bytes.
        if (it->is_regular_file()) {
            std::string bytes;
            platform::ReadFileBytes(it->path().string(), bytes);
            content += ":" + bytes;
        }
        // Keys are relative to root, e.g. root "/t" and path "/t/opt/a" give "/opt/a".
        snapshot[it->path().string().substr(root.size())] = content;
    }
    return snapshot;
}

std::vector<std::string> Differences(const Snapshot& now, const Snapshot& before) {
    std::vector<std::string> differences;
    for (const auto& [path, content] : now)
        if (!before.count(path) || before.at(path) != content)
            differences.push_back((before.count(path) ? "changed " : "added ") + path +
                                  (path.ends_with(".reg") ? "\n" + content : ""));
    for (const auto& [path, content] : before)
        if (!now.count(path))
            differences.push_back("removed " + path);
    return differences;
}

DataFolderGuard::DataFolderGuard(const std::string& folder)
    : saved(qgetenv("XDG_DATA_HOME")), had(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", QFile::encodeName(QString::fromStdString(folder)));
}

DataFolderGuard::~DataFolderGuard() {
    if (had)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
}

std::vector<pack::PackEntry> WizardTest::MediaEntries(bool (*keep)(const std::string&)) {
    std::vector<pack::PackEntry> entries;
    std::string error;
    EXPECT_TRUE(pack::CollectFolder(TestData("wizard/media"), {}, entries, error)) << error;
    // A null keep keeps every entry.
    std::erase_if(entries, [&](const pack::PackEntry& e) { return keep && !keep(e.Name); });
    for (pack::PackEntry& entry : entries)
        entry.Stored = true;
    return entries;
}

std::string WizardTest::WriteInstaller(const std::vector<pack::PackEntry>& entries,
                                       const std::string& stub) {
    return dir.Write("media/install", pack::BuildPackage(stub, entries));
}

void WizardTest::OpenInstaller(const std::vector<pack::PackEntry>& entries) {
    std::string error;
    ASSERT_TRUE(wizard::OpenInstallerPackage(WriteInstaller(entries), error)) << error;
}
