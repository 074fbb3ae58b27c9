// The shipped installer installs silently and its uninstall or rollback restores the machine.
#include "WizardFixture.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/SystemFolders.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <map>
#include <sys/stat.h>

using platform::RegistryRoot;
namespace fs = std::filesystem;

// Runs the real staged installer against folders inside a temporary tree. The registry's desktop
// and menu folders and $XDG_DATA_HOME all point into dir, so the desktop entries an install writes
// land where Snap can see them.
class StagedInstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString staged = TEVANO_STAGE_DIR "/install";
        // TEVANO_STAGE_DIR comes from the build; without a staged installer the whole fixture is
        // skipped rather than failed.
        if (!QFile::exists(staged))
            GTEST_SKIP() << "no staged installer";
        // Alone in its folder, as shipped: beside the stage it would take the loose files.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.Path("media"))));
        // Snap skips every entry named "media", so this copy of the installer never shows up in a
        // before/after comparison.
        ASSERT_TRUE(QFile::copy(staged, QString::fromStdString(Installer())));
        SetSystemFolders(dir.Path("home/Desktop"), dir.Path("data/applications"),
                         dir.Path("home/Documents"));
        // These pre-existing entries let Differences report "removed" if the uninstall takes more
        // than the install added.
        platform::Registry registry;
        // What another product of the group and the user have there before.
        ASSERT_TRUE(registry.WriteString(RegistryRoot::LocalMachine, "Software\\Tevano\\Other",
                                         "Path", "/opt/other"));
        dir.Write("data/applications/other.desktop", "[Desktop Entry]\n");
        dir.Write("data/mime/packages/other.xml", "<mime-info/>\n");
        dir.Write("home/Desktop/notes.txt", "mine");
    }
    // Lies under media/, so snapshots ignore it.
    std::string Installer() const { return dir.Path("media/install"); }
    // Lies under dir but outside media/, so every installed file appears in snapshots.
    std::string Destination() const { return dir.Path("opt/Tevano"); }

    TestDir dir;
    // Declared after dir because members are built in declaration order and this initializer calls
    // dir.Path. It is also destroyed before dir, which restores the variable first.
    DataFolderGuard dataFolder{dir.Path("data")};
};

// The baseline is taken after SetUp has seeded the other product's key and files and the user's
// note, so the final comparison also proves that the uninstall removed none of them.
TEST_F(StagedInstallTest, SilentInstallThenUninstallLeavesTheMachineAsItWas) {
    const auto before = Snap(dir.Path());
    const RunResult install =
        RunProgram(Installer(),
                   {"--silent", "--dest", QString::fromStdString(Destination()), "--lang", "ENG"});
    ASSERT_EQ(install.exitCode, 0) << install.err;
    ASSERT_FALSE(install.out.empty());
    EXPECT_TRUE(install.out.back().starts_with("Installed Tevano Chemistry")) << install.out.back();

    const std::string d = Destination();
    struct stat info {};
    // Each program must exist; a failed stat stops the test through ASSERT, and the owner-execute
    // bit must be set.
    for (const std::string& program : {d + "/TevanoChem", d + "/system/uninstall"}) {
        ASSERT_EQ(::stat(program.c_str(), &info), 0) << program;
        EXPECT_TRUE(info.st_mode & S_IXUSR) << program;
    }
    EXPECT_TRUE(platform::FileExists(d + "/system/tevanochem_ENG.lng"));
    size_t molecules = 0;
    // The iterator's constructor throws if the Molecules folder is missing, which fails the test.
    // The count includes files in nested subfolders.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(d + "/Molecules"))
        molecules += entry.is_regular_file();
    EXPECT_GT(molecules, 500u);

    // One value string is reused, and each ReadString overwrites it before the following
    // EXPECT_EQ.
    platform::Registry registry;
    std::string value;
    const std::string key = "Software\\Tevano\\TevanoChem\\1.0";
    EXPECT_TRUE(registry.ReadString(RegistryRoot::LocalMachine, key, "RootPath", value));
    // RootPath is stored with a trailing slash, e.g. "/…/opt/Tevano/".
    EXPECT_EQ(value, d + "/");
    EXPECT_TRUE(registry.ReadString(RegistryRoot::LocalMachine, key, "Language", value));
    EXPECT_EQ(value, "ENG");
    // The empty value name reads the default value of the ".mol" key.
    EXPECT_TRUE(registry.ReadString(RegistryRoot::ClassesRoot, ".mol", "", value));
    EXPECT_EQ(value, "TEVANO_MOL");
    EXPECT_TRUE(registry.ReadString(RegistryRoot::LocalMachine,
                                    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
                                    "TevanoChem",
                                    "UninstallString", value));
    // The uninstaller's path is quoted, and the record file is named without a folder.
    EXPECT_EQ(value, "\"" + d + "/system/uninstall\" TevanoChem.ins");

    platform::Lines record;
    ASSERT_TRUE(platform::ReadFileLines(d + "/system/TevanoChem.ins", record));
    // The record starts with the project name and ends with an entry for the record file itself.
    // Files written outside the destination, such as the MIME package, are listed too.
    EXPECT_EQ(record.front(), "PROJECT_NAME=Tevano Chemistry");
    EXPECT_EQ(record.back(), "FILE(" + d + "/system/TevanoChem.ins)");
    EXPECT_NE(std::find(record.begin(), record.end(),
                        "FILE(" + dir.Path("data/mime/packages/tevanochem.xml") + ")"),
              record.end());

    const std::string entry = dir.Path("data/applications/tevanochem.desktop");
    std::string text;
    ASSERT_TRUE(platform::ReadFileBytes(entry, text));
    EXPECT_NE(text.find("MimeType=application/x-tevanochem;chemical/x-mdl-molfile;chemical/x-pdb;"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Exec=" + d + "/TevanoChem %f"), std::string::npos) << text;
    EXPECT_TRUE(platform::FileExists(dir.Path("data/mime/packages/tevanochem.xml")));
    EXPECT_TRUE(platform::FileExists(dir.Path("data/icons/hicolor/48x48/apps/tevanochem.png")));
    const std::string shortcut = dir.Path("home/Desktop/Tevano Chemistry.desktop");
    ASSERT_EQ(::stat(shortcut.c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IXUSR);
    // desktop-file-validate is optional; when it is not on PATH, the three desktop files go
    // unchecked.
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    if (!validate.isEmpty())
        for (const std::string& file :
             {entry, shortcut, dir.Path("data/applications/Tevano/Tevano Chemistry.desktop")}) {
            const RunResult valid =
                RunProgram(validate.toStdString(), {QString::fromStdString(file)});
            EXPECT_EQ(valid.exitCode, 0) << file << "\n" << valid.err;
        }

    // The installed editor opens and saves an installed sample, and draws with its window
    // module; its element definitions and own sample came along.
    const std::string sample = d + "/Molecules/alcohols/2-aminoethanol.chem";
    ASSERT_TRUE(platform::FileExists(sample));
    const RunResult convert =
        RunProgram(d + "/TevanoChem", {"--convert", QString::fromStdString(sample)});
    EXPECT_EQ(convert.exitCode, 0) << convert.err;
    const RunResult thumbnail =
        RunProgram(d + "/TevanoChem", {"--thumbnails", QString::fromStdString(sample)});
    EXPECT_EQ(thumbnail.exitCode, 0) << thumbnail.err;
    // The picture is the user's own file, which an uninstall leaves.
    EXPECT_TRUE(std::filesystem::remove(d + "/Molecules/alcohols/2-aminoethanol.jpg"));
    EXPECT_TRUE(platform::FileExists(d + "/TevanoChem.def"));
    EXPECT_TRUE(platform::FileExists(d + "/samples/thiamine.chem"));

    // Arguments are in the same form as the registered UninstallString: the record name first,
    // then --silent.
    const RunResult uninstall = RunProgram(d + "/system/uninstall", {"TevanoChem.ins", "--silent"});
    ASSERT_EQ(uninstall.exitCode, 0) << uninstall.err;
    // An empty list means every added file and registry file is gone and all seeded entries are
    // unchanged.
    EXPECT_EQ(Differences(Snap(dir.Path()), before), std::vector<std::string>());
}

TEST_F(StagedInstallTest, FailedSilentInstallRollsBack) {
    // A file where the collection's folder goes: the installation stops there.
    dir.Write("opt/Tevano/Molecules", "in the way");
    // The baseline includes the blocking file, so a rollback must leave it in place while removing
    // anything written before the failure.
    const auto before = Snap(dir.Path());
    const RunResult install =
        RunProgram(Installer(), {"--silent", "--dest", QString::fromStdString(Destination())});
    // Exit code 1 means the install started and failed, and the error names the folder it could
    // not create.
    EXPECT_EQ(install.exitCode, 1);
    EXPECT_NE(install.err.find("install: cannot create the folder " + Destination() + "/Molecules"),
              std::string::npos)
        << install.err;
    EXPECT_EQ(Differences(Snap(dir.Path()), before), std::vector<std::string>());

    const RunResult unknown = RunProgram(
        Installer(),
        {"--silent", "--dest", QString::fromStdString(dir.Path("elsewhere")), "--modules", "NOPE"});
    // An unknown module name gives exit code 2, and the name appears in the error output.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("NOPE"), std::string::npos);
    // Compared with the same baseline, so the "elsewhere" destination must not have been created
    // either.
    EXPECT_EQ(Differences(Snap(dir.Path()), before), std::vector<std::string>());
}
