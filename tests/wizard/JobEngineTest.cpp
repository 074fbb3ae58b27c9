// Running, recording, rolling back and uninstalling an installation leave the machine right.
#include "WizardFixture.h"
#include "installer/wizard/InstallSession.h"
#include "installer/wizard/Uninstall.h"
#include "platform/Paths.h"
#include "platform/SystemFolders.h"
#include "platform/TextFile.h"

#include <QDir>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sys/stat.h>

using namespace wizard;
using platform::RegistryRoot;
namespace fs = std::filesystem;

namespace {

// The key under which the test setup's script writes its values.
const char* const ProjectKey = "Software\\Tevano\\TevanoChem\\1.0\\";
// The uninstall entry whose UninstallString the install writes.
const char* const EntryKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TevanoChem";

// Tells whether a line occurs among the record lines.
bool Contains(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

// Fixture that puts the system folders and the program files folder inside the test folder. It
// adds a group key and a desktop file before any run, so the snapshot checks show that neither is
// removed.
class JobEngineTest : public WizardTest {
protected:
    void SetUp() override {
        SetSystemFolders(dir.Path("desktop"), dir.Path("menu"), dir.Path("documents"));
        platform::Registry registry;
        ASSERT_TRUE(registry.WriteString(RegistryRoot::LocalMachine, platform::CurrentVersionKey,
                                         "ProgramFilesDir", dir.Path("programs")));
        // A product group key another product shares, and the desktop, are there before.
        ASSERT_TRUE(registry.WriteString(RegistryRoot::LocalMachine, "Software\\Tevano\\Other",
                                         "Path", "/opt/other"));
        dir.Write("desktop/mine.txt", "the user's own");
    }

    // The test setup with a small uninstall program of its own.
    static std::vector<pack::PackEntry> Entries() {
        std::vector<pack::PackEntry> entries = MediaEntries();
        entries.push_back({"uninstall", "#!/bin/sh\nexit 0\n", true});
        return entries;
    }
    // Replaces the first occurrence of find in each entry with that name. Unlike a plain replace,
    // it skips entries where find is absent.
    static void Edit(std::vector<pack::PackEntry>& entries, const std::string& name,
                     const std::string& find, const std::string& replacement) {
        for (pack::PackEntry& entry : entries)
            if (entry.Name == name && entry.Bytes.find(find) != std::string::npos)
                entry.Bytes.replace(entry.Bytes.find(find), find.size(), replacement);
    }
    // Replaces the whole job script with the given text.
    static void SetScript(std::vector<pack::PackEntry>& entries, const std::string& script) {
        for (pack::PackEntry& entry : entries)
            if (entry.Name == "Install.inf")
                entry.Bytes = script;
    }

    // Walks the pages as the wizard does with the default choices, up to the progress page.
    void Start(InstallSession& session, const std::vector<pack::PackEntry>& entries) {
        // Runs the calls in the wizard's order: open, prepare, make the destination, prepare the
        // process, then start. An ASSERT here returns only from this helper.
        session.AllUsers = false;
        session.FormCreate(WriteInstaller(entries));
        ASSERT_TRUE(session.PrepareInstall());
        ASSERT_TRUE(session.MakeDestinationFolder());
        session.PrepareProcess();
        session.StartProcess();
    }
    // Runs steps until the chain ends or stop says so after a step.
    static StepResult Run(InstallSession& session, const std::function<bool()>& stop = nullptr) {
        for (;;) {
            const StepResult result = session.WMInstallStep(session.NextStep);
            if (result != StepResult::Next || (stop && stop()))
                return result;
        }
    }
    // StartRollback is called first, then Rollback steps repeat until one returns something other
    // than Next.
    static void RollBack(InstallSession& session) {
        session.StartRollback();
        while (session.WMInstallStep(InstallStep::Rollback) == StepResult::Next) {
        }
    }
    // Runs a complete install in a fresh session and expects Ready with no step error.
    void Install(const std::vector<pack::PackEntry>& entries) {
        InstallSession session;
        Start(session, entries);
        ASSERT_EQ(Run(session), StepResult::Ready);
        EXPECT_EQ(session.StepError, "");
    }
    // Uninstalls from the record file with nullptr as the second argument, failing the test with
    // the returned error.
    void Uninstall() {
        UninstallResult result;
        std::string error;
        ASSERT_TRUE(UninstallFromRecord(RecordPath(), nullptr, result, error)) << error;
    }
    // The program files folder plus the project group.
    std::string Destination() const { return dir.Path("programs/Tevano"); }
    std::string RecordPath() const { return Destination() + "/system/TevanoChem.ins"; }
    Lines Record() const {
        Lines lines;
        platform::ReadFileLines(RecordPath(), lines);
        return lines;
    }
    // Snapshots everything under the test folder so states can be compared before and after.
    Snapshot Machine() const { return Snap(dir.Path()); }

    platform::Registry registry;
};

TEST_F(JobEngineTest, InstallWritesFilesValuesAndTheRecord) {
    Install(Entries());
    const std::string d = Destination();
    EXPECT_TRUE(platform::FileExists(d + "/TevanoChem.exe"));
    EXPECT_TRUE(platform::FileExists(d + "/SYSTEM/tevanoChem_HUN.lng"));
    EXPECT_TRUE(platform::FileExists(d + "/MOLECULE/Glucose (open).chem"));
    EXPECT_TRUE(platform::FileExists(dir.Path("desktop/Tevano Chemistry.desktop")));
    std::string value;
    EXPECT_TRUE(registry.ReadString(RegistryRoot::LocalMachine, ProjectKey, "pathMolecule", value));
    EXPECT_EQ(value, d + "\\MOLECULE"); // as the script writes it
    EXPECT_TRUE(registry.ReadString(RegistryRoot::LocalMachine, ProjectKey, "RootPath", value));
    // RootPath keeps the slash because it comes from the destination, which ends with one.
    EXPECT_EQ(value, d + "/");
    EXPECT_TRUE(registry.ReadString(RegistryRoot::ClassesRoot, ".chem", "", value));
    EXPECT_EQ(value, "TEVANO_CHEM");
    EXPECT_TRUE(
        registry.ReadString(RegistryRoot::LocalMachine, EntryKey, "UninstallString", value));
    // The uninstall program's path is quoted and followed by the record's file name.
    EXPECT_EQ(value, "\"" + d + "/system/uninstall\" TevanoChem.ins");

    const Lines record = Record();
    // The header lines come first: the name at 0, the destination at 4, and the modules at 6
    // without a trailing comma. Next are MAKEDIR lines for programs and then the destination,
    // since both were made.
    ASSERT_GT(record.size(), 8u);
    EXPECT_EQ(record[0], "PROJECT_NAME=Tevano K\xe9mia");
    EXPECT_EQ(record[4], "DESTINATION=" + d + "/");
    EXPECT_EQ(record[6], "MODULES=CHEMPRG,MOLEC");
    EXPECT_EQ(record[7], "MAKEDIR(" + dir.Path("programs") + ")");
    EXPECT_EQ(record[8], "MAKEDIR(" + d + ")");
    EXPECT_TRUE(Contains(record, "FILE(" + d + "\\TevanoChem.exe)"));
    EXPECT_TRUE(Contains(record, "FILE(" + d + "/system/uninstall)"));
    EXPECT_TRUE(Contains(record, "CREATEKEY(CLASSES|.chem)"));
    // The shared group key was there: only the keys below it are the product's.
    EXPECT_TRUE(Contains(record, "CREATEKEY(MACHINE|Software\\Tevano\\TevanoChem\\)"));
    // The record lists itself last, so uninstalling removes the record file too.
    EXPECT_EQ(record.back(), "FILE(" + RecordPath() + ")");
    struct stat info {};
    ASSERT_EQ(::stat((d + "/system/uninstall").c_str(), &info), 0);
    // The copied uninstall program is executable by its owner, and the record has every write bit
    // cleared.
    EXPECT_TRUE(info.st_mode & S_IXUSR);
    ASSERT_EQ(::stat(RecordPath().c_str(), &info), 0);
    EXPECT_FALSE(info.st_mode & 0222);
}

TEST_F(JobEngineTest, EmptyJobListGoesStraightToTheRecord) {
    std::vector<pack::PackEntry> entries = Entries();
    // A COPY from an entry that does not exist yields no job. That leaves 2 records, yet the chain
    // still reaches Ready and writes a record that gains the system folder and the uninstall
    // program.
    SetScript(entries, "COPY(\"NOT THERE.exe\"|\"%DSTROOT%\\x.exe\")\r\n");
    InstallSession session;
    Start(session, entries);
    EXPECT_EQ(Run(session), StepResult::Ready);
    EXPECT_TRUE(session.Jobs.Records().size() == 2u); // the destination and its parent
    const Lines record = Record();
    EXPECT_TRUE(Contains(record, "FILE(" + Destination() + "/system/uninstall)"));
    EXPECT_TRUE(Contains(record, "MAKEDIR(" + Destination() + "/system)"));
}

TEST_F(JobEngineTest, FoldersMadeOnTheWayGetRecordsInFrontOfTheirRecord) {
    struct Case {
        const char* Line;
        std::vector<std::string> Made; // folders below the destination, in record order
        const char* Path;              // what the record itself makes
        const char* Kind;              // of its uninstall line
    };
    const Case cases[] = {
        {"COPY(\"TevanoChem.exe\"|\"%DSTROOT%/a/b/T.exe\")", {"a", "a/b"}, "a/b/T.exe", "FILE"},
        // The shortcut's name is kept whole, dot and all.
        {"SHORTCUT(%DSTROOT%/menu/Tevano|Tevano Chem 1.0|%DSTROOT%/T.exe)",
         {"menu", "menu/Tevano"},
         "menu/Tevano/Tevano Chem 1.0.desktop",
         "FILE"},
        {"MAKEDIR(%DSTROOT%/x/y)", {"x"}, "x/y", "MAKEDIR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        std::vector<pack::PackEntry> entries = Entries();
        SetScript(entries, std::string(c.Line) + "\r\n");
        InstallSession session;
        Start(session, entries);
        ASSERT_EQ(Run(session), StepResult::Ready) << session.StepError;
        const std::string d = Destination();
        EXPECT_TRUE(fs::exists(d + "/" + c.Path));
        const Lines record = Record();
        // Finds the line for the record itself and checks the Made.size() lines before it. For
        // "a/b/T.exe", the two lines before FILE(.../a/b/T.exe) are MAKEDIR(.../a) and then
        // MAKEDIR(.../a/b).
        const auto own = std::find(record.begin(), record.end(),
                                   std::string(c.Kind) + "(" + d + "/" + c.Path + ")");
        ASSERT_NE(own, record.end());
        ASSERT_GE(own - record.begin(), ptrdiff_t(c.Made.size()));
        for (size_t i = 0; i < c.Made.size(); ++i)
            EXPECT_EQ(*(own - ptrdiff_t(c.Made.size() - i)),
                      "MAKEDIR(" + d + "/" + c.Made[i] + ")");
        Uninstall();
        // Everything made is removed, down to programs, which did not exist before the run.
        EXPECT_FALSE(fs::exists(dir.Path("programs")));
    }
}

TEST_F(JobEngineTest, SetKeyTypes) {
    struct Case {
        const char* Type;
        const char* Value;
        bool IsString;
        int32_t Number;
        std::string Text;
    };
    // BOOL stores 1 for "1", and 0 for "0" and for "yes", without failing. STR expands %DSTROOT%
    // into the destination folder.
    const Case cases[] = {
        {"BOOL", "1", false, 1, ""},   {"BOOL", "0", false, 0, ""},
        {"BOOL", "yes", false, 0, ""}, {"INT", "42", false, 42, ""},
        {"INT", "-7", false, -7, ""},  {"STR", "%DSTROOT%/M", true, 0, "/programs/Tevano/M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Type) + " " + c.Value);
        std::vector<pack::PackEntry> entries = Entries();
        SetScript(entries,
                  std::string("SetKey(USER|Software\\T|v|") + c.Type + "|" + c.Value + ")\r\n");
        InstallSession session;
        Start(session, entries);
        ASSERT_EQ(Run(session), StepResult::Ready) << session.StepError;
        if (c.IsString) {
            std::string text;
            EXPECT_TRUE(registry.ReadString(RegistryRoot::CurrentUser, "Software\\T", "v", text));
            EXPECT_EQ(text, dir.Path() + c.Text);
        } else {
            // The number starts at 99, so a read that never sets it cannot pass as 0.
            int32_t number = 99;
            EXPECT_TRUE(
                registry.ReadInteger(RegistryRoot::CurrentUser, "Software\\T", "v", number));
            EXPECT_EQ(number, c.Number);
        }
        Uninstall();
        // The install created Software\T, so the uninstall removes the key itself.
        EXPECT_FALSE(registry.KeyExists(RegistryRoot::CurrentUser, "Software\\T"));
    }
}

TEST_F(JobEngineTest, AFailedRecordStopsTheChainAndTheRollbackUndoesIt) {
    struct Case {
        const char* Name;
        std::function<void(std::vector<pack::PackEntry>&)> Prepare;
        const char* Reason;
    };
    const Case cases[] = {
        {"an INT value that is not a number",
         [](std::vector<pack::PackEntry>& entries) {
             // Turns the pathMolecule value into an INT that cannot be parsed, so the chain fails
             // at that record.
             Edit(entries, "Install.inf", "|pathMolecule|STR|%DOCPATH%\\MOLECULE",
                  "|pathMolecule|INT|twelve");
         },
         "'twelve' is not a whole number"},
        {"a destination that cannot be written",
         [this](std::vector<pack::PackEntry>&) {
             // A folder at the path where a sample file will be copied makes that copy fail.
             ASSERT_TRUE(QDir().mkpath(
                 QString::fromStdString(Destination() + "/MOLECULE/Glucose (open).chem")));
         },
         "is a folder"},
        {"a damaged package entry",
         [](std::vector<pack::PackEntry>& entries) {
             // The entry name is matched with either separator. Stored set to false with 4000
             // repeated bytes gives the entry a compressed chunk for the step below to damage.
             for (pack::PackEntry& entry : entries)
                 if (entry.Name == "SYSTEM/tevanoChem_HUN.lng" ||
                     entry.Name == "SYSTEM\\tevanoChem_HUN.lng") {
                     entry.Stored = false;
                     entry.Bytes = std::string(4000, 'x');
                 }
         },
         "tevanoChem_HUN.lng"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<pack::PackEntry> entries = Entries();
        c.Prepare(entries);
        std::string installer = WriteInstaller(entries);
        if (std::string(c.Name) == "a damaged package entry") {
            // Damage the middle of the compressed chunk of the entry.
            std::string bytes;
            ASSERT_TRUE(platform::ReadFileBytes(installer, bytes));
            // The first occurrence of the marker is taken as the start of the compressed chunk,
            // and bytes 20 to 39 after it are altered. The case fails if the marker is absent.
            const size_t stream = bytes.find("BZh");
            ASSERT_NE(stream, std::string::npos);
            for (size_t i = stream + 20; i < stream + 40; ++i)
                bytes[i] = char(bytes[i] ^ 0x5a);
            ASSERT_TRUE(platform::WriteFileBytes(installer, bytes));
        }
        const Snapshot before = Machine();
        InstallSession session;
        session.AllUsers = false;
        session.FormCreate(installer);
        ASSERT_TRUE(session.PrepareInstall());
        ASSERT_TRUE(session.MakeDestinationFolder());
        session.PrepareProcess();
        session.StartProcess();
        ASSERT_EQ(Run(session), StepResult::Failed);
        EXPECT_NE(session.StepError.find(c.Reason), std::string::npos) << session.StepError;
        RollBack(session);
        EXPECT_EQ(Differences(Machine(), before), std::vector<std::string>());
        // Prepare may have made folders under programs before the snapshot was taken, so they are
        // removed before the next case starts.
        fs::remove_all(dir.Path("programs"));
    }
}

TEST_F(JobEngineTest, AbortAfterAnyRecordLeavesTheMachineAsItWas) {
    const Snapshot before = Machine();
    std::map<std::string, int> kinds;
    int points = 0;
    // k walks the abort points. With -1 the run stops once JobIndex passes 3; after that it stops
    // once record k has been attempted. The loop ends when a run reaches Ready because k lies past
    // the last record.
    for (int k = -1;; ++k) {
        SCOPED_TRACE("abort after record " + std::to_string(k));
        InstallSession session;
        Start(session, Entries());
        // k = -1: while the job list is still being built.
        const StepResult result =
            Run(session, [&] { return k < 0 ? session.JobIndex > 3 : session.LastAttempted >= k; });
        if (result == StepResult::Ready)
            break;
        ASSERT_EQ(result, StepResult::Next);
        if (k >= 0) {
            JobRecord record;
            // Process[k] is the record attempted last. A KEPT record is counted by its second
            // field, the kind it kept.
            ASSERT_TRUE(ParseJobRecord(session.Process[size_t(k)], record));
            ++kinds[record.Fields[0] == "KEPT" ? record.Fields[1] : record.Fields[0]];
        }
        // After Aborted is set, the next step returns Ignored and runs nothing. The rollback must
        // then bring RemoveProgress to 0 and the snapshot back to its earlier state.
        session.Aborted = true;
        EXPECT_EQ(session.WMInstallStep(session.NextStep), StepResult::Ignored);
        RollBack(session);
        EXPECT_EQ(session.RemoveProgress, 0);
        ASSERT_EQ(Differences(Machine(), before), std::vector<std::string>());
        ++points;
    }
    // More than 40 points are checked, and every kind of record is hit at least once.
    EXPECT_GT(points, 40);
    for (const char* kind : {"MAKEDIR", "COPY", "CREATEKEY", "SETKEY", "SHORTCUT"})
        EXPECT_GT(kinds[kind], 0) << kind;
    std::cout << "[ abort points checked: " << points << " ]\n";
}

TEST_F(JobEngineTest, InstallThenUninstallLeavesTheMachineAsItWas) {
    const Snapshot before = Machine();
    Install(Entries());
    // This shows the install changed something, so the equality after uninstalling means
    // something.
    EXPECT_NE(Machine(), before);
    Uninstall();
    EXPECT_EQ(Differences(Machine(), before), std::vector<std::string>());
}

TEST_F(JobEngineTest, WhatExistedBeforeStaysThroughRollbackAndUninstall) {
    // A file at a copy's destination, a value the script sets, a folder it makes and the
    // project key, all there before.
    dir.Write("programs/Tevano/TevanoChem.exe", "an older program of the user's");
    dir.Write("programs/Tevano/MOLECULE/notes.txt", "the user's notes");
    ASSERT_TRUE(registry.WriteString(RegistryRoot::LocalMachine, ProjectKey, "Custom", "mine"));
    ASSERT_TRUE(registry.WriteString(RegistryRoot::ClassesRoot, ".mol", "", "OtherViewer"));
    const auto stillThere = [&] {
        EXPECT_TRUE(platform::FileExists(Destination() + "/TevanoChem.exe"));
        EXPECT_TRUE(platform::FileExists(Destination() + "/MOLECULE/notes.txt"));
        EXPECT_TRUE(platform::DirectoryExists(Destination()));
        EXPECT_TRUE(registry.ValueExists(RegistryRoot::LocalMachine, ProjectKey, "Custom"));
        EXPECT_TRUE(registry.ValueExists(RegistryRoot::ClassesRoot, ".mol", ""));
        EXPECT_TRUE(
            registry.ValueExists(RegistryRoot::LocalMachine, "Software\\Tevano\\Other", "Path"));
        EXPECT_TRUE(platform::FileExists(dir.Path("desktop/mine.txt")));
    };
    {
        InstallSession session;
        Start(session, Entries());
        // Stops after record 30 so the rollback starts partway through the chain.
        ASSERT_EQ(Run(session, [&] { return session.LastAttempted >= 30; }), StepResult::Next);
        session.Aborted = true;
        RollBack(session);
        stillThere();
        // The rollback removes what this run copied and keeps everything that was there before.
        EXPECT_FALSE(platform::FileExists(Destination() + "/SYSTEM/tevanoChem_HUN.lng"));
    }
    Install(Entries());
    const Lines record = Record();
    // The project key was there: no CREATEKEY for it, its values are the product's.
    EXPECT_FALSE(std::any_of(record.begin(), record.end(), [](const std::string& line) {
        return line.starts_with("CREATEKEY(MACHINE|Software\\Tevano\\TevanoChem");
    }));
    // An overwritten file and value that existed before are recorded as KEPT, so the uninstall
    // leaves them in place.
    EXPECT_TRUE(Contains(record, "KEPT(FILE|" + Destination() + "\\TevanoChem.exe)"));
    EXPECT_TRUE(Contains(record, "KEPT(SETKEY|CLASSES|.mol||STR|TEVANO_MOL)"));
    Uninstall();
    stillThere();
    // RootPath was added to the existing key by the install, so the uninstall removes it.
    EXPECT_FALSE(registry.ValueExists(RegistryRoot::LocalMachine, ProjectKey, "RootPath"));
    EXPECT_FALSE(platform::FileExists(Destination() + "/SYSTEM/tevanoChem_HUN.lng"));
}

TEST_F(JobEngineTest, ReinstallAndUpgradeKeepOneEntryAndUninstallCompletely) {
    const Snapshot before = Machine();
    std::vector<pack::PackEntry> older = Entries();
    Edit(older, "Install.ini", "PROJECT_VER=1.0", "PROJECT_VER=0.9");
    Edit(older, "Install.inf", "MAKEDIR(%DOCPATH%\\MOLECULE\\VITAMINOK)->MOLEC",
         "MAKEDIR(%DOCPATH%\\MOLECULE\\OLD)->MOLEC");
    // Two sequences run: the same installer twice, then version 0.9, which makes OLD instead of
    // VITAMINOK, followed by the current version.
    const std::vector<std::vector<pack::PackEntry>> installs[] = {{Entries(), Entries()},
                                                                  {older, Entries()}};
    for (const auto& sequence : installs) {
        for (const auto& entries : sequence)
            Install(entries);
        // One entry, for the installation that came last, and one record that lists what
        // both installations brought.
        std::string command;
        EXPECT_TRUE(
            registry.ReadString(RegistryRoot::LocalMachine, EntryKey, "UninstallString", command));
        EXPECT_EQ(command, "\"" + Destination() + "/system/uninstall\" TevanoChem.ins");
        const Lines record = Record();
        // After the upgrade the record still holds the older install's OLD folder, so the
        // uninstall removes it as well.
        if (&sequence == &installs[1]) {
            EXPECT_TRUE(Contains(record, "MAKEDIR(" + Destination() + "\\MOLECULE\\OLD)"));
        }
        EXPECT_EQ(
            std::count_if(record.begin(), record.end(),
                          [](const std::string& line) { return line.starts_with("PROJECT_ID="); }),
            1);
        Uninstall();
        EXPECT_EQ(Differences(Machine(), before), std::vector<std::string>());
    }
}

TEST_F(JobEngineTest, RecordHeaderValuesStayOnTheirLines) {
    std::vector<pack::PackEntry> entries = Entries();
    // A header value holding '|', parentheses and "->" must stay a value and not turn into record
    // entries.
    Edit(entries, "Install.ini", "PROJECT_GROUP=Tevano", "PROJECT_GROUP=Te|va(no)->x");
    const Snapshot before = Machine();
    InstallSession session;
    Start(session, entries);
    // The name is set after Start, so it reaches the header as written. Its CR and LF become "r
    // and "n inside quotes, and the line that looks like a FILE record stays part of the name.
    session.ProjectName = "Two\r\nLINES=FILE(/etc/passwd)";
    ASSERT_EQ(Run(session), StepResult::Ready);
    const Lines record = Record();
    EXPECT_EQ(record[0], "PROJECT_NAME=\"Two\"r\"nLINES=FILE(/etc/passwd)\"");
    EXPECT_FALSE(Contains(record, "FILE(/etc/passwd)"));
    UninstallResult result;
    std::string error;
    ASSERT_TRUE(UninstallFromRecord(RecordPath(), nullptr, result, error)) << error;
    // The quoted name reads back as the exact original, and the machine returns to its earlier
    // state.
    EXPECT_EQ(result.ProjectName, session.ProjectName);
    EXPECT_EQ(Differences(Machine(), before), std::vector<std::string>());
}
