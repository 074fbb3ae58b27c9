// install --dry-run prints the job list for the given choices and changes nothing.
#include "WizardFixture.h"
#include "platform/Registry.h"
#include "platform/SystemFolders.h"
#include "platform/TextFile.h"
#include "shared/Texts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>

using platform::RegistryRoot;

// Runs the built installer program with --dry-run against a package written into the fixture's
// temporary folder. Its standard output, line by line, is then compared with the expected job
// list.
class DryRunTest : public WizardTest {
protected:
    // Fixed shell folders for the current user; these paths appear in the expected SHORTCUT lines.
    void SetUp() override {
        platform::Registry registry;
        ASSERT_TRUE(registry.WriteString(RegistryRoot::CurrentUser, platform::ShellFoldersKey,
                                         "Desktop", "/desk"));
        ASSERT_TRUE(registry.WriteString(RegistryRoot::CurrentUser, platform::ShellFoldersKey,
                                         "Programs", "/menu"));
        // The same folders for all users, so the list is the same whoever runs the test.
        ASSERT_TRUE(registry.WriteString(RegistryRoot::LocalMachine, platform::ShellFoldersKey,
                                         "Common Desktop", "/desk"));
        ASSERT_TRUE(registry.WriteString(RegistryRoot::LocalMachine, platform::ShellFoldersKey,
                                         "Common Programs", "/menu"));
        // The registry is kept in registry.reg inside the temporary folder. Its text is saved so
        // the run can be shown to leave every value as it was.
        registryBefore = dir.Read("registry.reg");
        std::string stub;
        ASSERT_TRUE(platform::ReadFileBytes(TEVANO_INSTALL_PROGRAM, stub));
        // Builds the installer file from the program stub and the fixture's media entries.
        installer = WriteInstaller(MediaEntries(), stub);
        // Owner read, write and execute, so the file can be started as a program.
        QFile::setPermissions(QString::fromStdString(installer),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Not created here: the first test needs the destination absent, and the second makes it
        // itself.
        dest = dir.Path("target/Tevano");
    }
    // Every file and folder below the temporary folder.
    QStringList Tree() const {
        // Walks every entry, hidden ones included, keeping paths relative to the temporary folder.
        // Sorting makes two snapshots comparable whatever order the listing returns.
        QStringList tree;
        QDir root(QString::fromStdString(dir.Path()));
        std::function<void(const QString&)> walk = [&](const QString& path) {
            for (const QFileInfo& info :
                 QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
                tree << root.relativeFilePath(info.filePath());
                if (info.isDir())
                    walk(info.filePath());
            }
        };
        walk(root.path());
        tree.sort();
        return tree;
    }

    std::string registryBefore, installer, dest;
};

TEST_F(DryRunTest, PrintsTheJobListAndChangesNothing) {
    const QStringList treeBefore = Tree();
    // The module names are given in mixed case, yet the lines below name them as CHEMPRG and
    // MOLEC.
    const RunResult run =
        RunProgram(installer, {"--dry-run", "--dest", QString::fromStdString(dest), "--modules",
                               "chemprg,MOLEC", "--lang", "ENG", "--doc", "program"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string d = dest;
    // Lines tied to a module end in ->MODULE. The SHORTCUT lines use the /menu and /desk folders
    // from SetUp, and %DOCPATH% stays unexpanded in the listed value.
    platform::Lines expected{
        // The destination does not exist: the destination page records that it makes it,
        // and the script's own line for it adds nothing.
        "MAKEDIR|" + d + "|1",
        "MAKEDIR|" + d + "\\SYSTEM|1->CHEMPRG",
        "MAKEDIR|" + d + "\\MOLECULE|1->MOLEC",
        "MAKEDIR|" + d + "\\MOLECULE\\VITAMINOK|1->MOLEC",
        "COPY|\"TevanoChem.exe\"|\"" + d + "\\TevanoChem.exe\"|15->CHEMPRG",
        "COPY|\"SYSTEM\\tevanoChem_HUN.lng\"|\"" + d + "\\SYSTEM\\tevanoChem_HUN.lng\"|15->CHEMPRG",
        "COPY|\"SYSTEM\\Uninstall.exe\"|\"" + d + "\\SYSTEM\\Uninstall.exe\"|12->CHEMPRG",
        "COPY|\"SYSTEM\\TevanoChem.chm\"|\"" + d + "/TevanoChem.chm\"|5->CHEMPRG",
        "COPY|\"MOLECULE\\VITAMINOK\\C vitamin.chem\"|\"" + d +
            "\\MOLECULE\\VITAMINOK\\C vitamin.chem\"|28->MOLEC",
        "COPY|\"MOLECULE\\Glucose (open).chem\"|\"" + d +
            "\\MOLECULE\\Glucose (open).chem\"|22->MOLEC",
        "CREATEKEY|MACHINE|Software\\Tevano\\TevanoChem\\|1->CHEMPRG",
        "SETKEY|MACHINE|Software\\Tevano\\TevanoChem\\1.0\\|pathMolecule|STR|%DOCPATH%\\MOLECULE|"
        "1->CHEMPRG",
        "SHORTCUT|/menu\\Tevano/|Tevano Chemistry|" + d + "\\TevanoChem.exe|1->CHEMPRG",
        "SHORTCUT|/desk/|Tevano Chemistry|" + d + "\\TevanoChem.exe|1->CHEMPRG",
    };
    // Each of the three file types adds the same ten records, all tied to CHEMPRG. An extension
    // key points to the TEVANO_<EXT> class, which holds the description, the default icon and the
    // open command.
    const std::pair<const char*, const char*> types[] = {
        {"chem", "Tevano Molecule"}, {"mol", "MDL Molfile"}, {"pdb", "Protein Data Bank"}};
    for (const auto& [e, description] : types) {
        const std::string E = UpperAscii(e);
        const std::string cls = "TEVANO_" + E;
        const platform::Lines records{std::string("CREATEKEY|CLASSES|.") + e + "|1",
                                      std::string("SETKEY|CLASSES|.") + e + "||STR|" + cls + "|1",
                                      "CREATEKEY|CLASSES|" + cls + "|1",
                                      "SETKEY|CLASSES|" + cls + "||STR|" + description + "|1",
                                      "CREATEKEY|CLASSES|" + cls + "\\DefaultIcon|1",
                                      "SETKEY|CLASSES|" + cls + "\\DefaultIcon||STR|" + d +
                                          "\\tevanoChem.exe|1",
                                      "CREATEKEY|CLASSES|" + cls + "\\Shell|1",
                                      "CREATEKEY|CLASSES|" + cls + "\\Shell\\Open|1",
                                      "CREATEKEY|CLASSES|" + cls + "\\Shell\\Open\\Command|1",
                                      "SETKEY|CLASSES|" + cls + "\\Shell\\Open\\Command||STR|" + d +
                                          "\\TevanoChem.exe \"%1\"|1"};
        for (const std::string& record : records)
            expected.push_back(record + "->CHEMPRG");
    }
    // 4 MAKEDIRs, 97 for the copies (15 + 15 + 12 + 5 + 28 + 22), 1 each for CREATEKEY and SETKEY,
    // 2 for the shortcuts and 3 for the thirty association lines: 108.
    expected.push_back("TotalWeight=" + std::to_string(4 + 97 + 1 + 1 + 2 + 3));
    EXPECT_EQ(run.out, expected);

    // Nothing on the machine changed: no registry value, no folder, no file.
    EXPECT_EQ(dir.Read("registry.reg"), registryBefore);
    // The tree after the run equals the one before, so not even the destination folder was made.
    EXPECT_EQ(Tree(), treeBefore);
}

TEST_F(DryRunTest, ChoicesChangeTheList) {
    struct Case {
        QStringList args;
        const char* lastLine;
        size_t lines;
    };
    // The CHEMPRG-only weight is 1 + 1 + 47 for the program's copies + 1 + 1 + 2 + 3 = 56.
    // --no-assoc drops the 30 association lines and their 3, giving 53. The two lines with no
    // module are the destination page's MAKEDIR and TotalWeight.
    const Case cases[] = {
        // Without the samples only the program's lines count.
        {{"--modules", "CHEMPRG"}, "TotalWeight=56", 2 + 4 + 1 + 1 + 2 + 30 + 1},
        {{"--modules", "CHEMPRG", "--no-assoc"}, "TotalWeight=53", 2 + 4 + 1 + 1 + 2 + 1},
        // No module at all: only lines without modules, of which this script has none.
        {{"--modules", ""}, "TotalWeight=0", 2},
    };
    for (const Case& c : cases) {
        const RunResult run = RunProgram(
            installer, QStringList{"--dry-run", "--dest", QString::fromStdString(dest)} + c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_FALSE(run.out.empty());
        EXPECT_EQ(run.out.back(), c.lastLine) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.out.size(), c.lines) << c.args.join(' ').toStdString();
    }
    // The documents choice moves the samples; an existing destination needs no MAKEDIR.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dest)));
    platform::Registry registry;
    ASSERT_TRUE(registry.WriteString(RegistryRoot::CurrentUser, platform::ShellFoldersKey,
                                     "Personal", "/docs"));
    const RunResult run =
        RunProgram(installer, {"--dry-run", "--dest", QString::fromStdString(dest) + "/", "--doc",
                               "documents"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_GE(run.out.size(), 3u);
    // With the destination present, the first line is the script's own MAKEDIR, tied to CHEMPRG.
    // The trailing slash given to --dest does not appear in it.
    EXPECT_EQ(run.out[0], "MAKEDIR|" + dest + "|1->CHEMPRG");
    // --doc documents puts the samples under the Personal folder written just above.
    EXPECT_EQ(run.out[2], "MAKEDIR|/docs\\MOLECULE|1->MOLEC");
}

// An unknown module, language or documents choice, --dest without a value, and an unknown option
// each end with exit code 2. Each leaves a message on standard error and lists nothing on standard
// output.
TEST_F(DryRunTest, BadChoicesAreReported) {
    const QStringList cases[] = {{"--modules", "CHEMPRG,GAMES"},
                                 {"--lang", "XX"},
                                 {"--doc", "desktop"},
                                 {"--dest"},
                                 {"--colour", "red"}};
    for (const QStringList& args : cases) {
        const RunResult run = RunProgram(installer, QStringList{"--dry-run"} + args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(run.err.empty());
    }
}
