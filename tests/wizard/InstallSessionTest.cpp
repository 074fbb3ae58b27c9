// The installer's state from start-up to the job list: languages, project values,
// folders, modules and the job list of the test setup.
#include "installer/wizard/InstallSession.h"
#include "WizardFixture.h"
#include "installer/package/PackageReader.h"
#include "platform/SystemFolders.h"

#include <QDir>
#include <algorithm>

using namespace wizard;
using platform::RegistryRoot;

// Fixture that seeds the session's own registry with a program files folder and the user's desktop
// and start menu, then sets a single-user install. The folder expectations below are these values
// with a trailing slash.
class InstallSessionTest : public WizardTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.Registry.WriteString(RegistryRoot::LocalMachine,
                                                 platform::CurrentVersionKey, "ProgramFilesDir",
                                                 "/opt/programs"));
        ASSERT_TRUE(session.Registry.WriteString(RegistryRoot::CurrentUser,
                                                 platform::ShellFoldersKey, "Desktop", "/desk"));
        ASSERT_TRUE(session.Registry.WriteString(RegistryRoot::CurrentUser,
                                                 platform::ShellFoldersKey, "Programs", "/menu"));
        session.AllUsers = false;
    }
    // keep filters the media entries by name, and nullptr keeps them all. FormCreate opens the
    // written installer and loads its languages, project values and modules.
    void Start(bool (*keep)(const std::string&) = nullptr) {
        session.FormCreate(WriteInstaller(MediaEntries(keep)));
    }
    // Starts with the setup description's text edited.
    void StartWithSetup(const std::string& find, const std::string& replacement) {
        // Only the first occurrence of find in Install.ini is replaced. find must be present,
        // because npos would make replace throw.
        std::vector<pack::PackEntry> entries = MediaEntries();
        for (pack::PackEntry& entry : entries)
            if (entry.Name == "Install.ini")
                entry.Bytes.replace(entry.Bytes.find(find), find.size(), replacement);
        session.FormCreate(WriteInstaller(entries));
    }
    std::string Variable(const std::string& name) const {
        for (const std::string& line : session.Variables)
            if (line.rfind(name + "=", 0) == 0)
                return line.substr(name.size() + 1);
        return "<none>";
    }
    InstallSession session;
};

TEST_F(InstallSessionTest, StartUpSettlesLanguageProjectAndModules) {
    Start();
    EXPECT_TRUE(package::Reader().PackageOpen);
    // The first language in the list, HUN, is the one active after start-up. PathPrefix comes from
    // PATH_PREFIX in the setup.
    EXPECT_EQ(session.Languages, (Lines{"HUN=Magyar", "ENG=English"}));
    EXPECT_EQ(package::Reader().LanguageCode, "HUN");
    EXPECT_EQ(package::Reader().PathPrefix, "!INSTALL\\");
    EXPECT_EQ(session.ProjectName, "Tevano K\xe9mia");
    EXPECT_TRUE(session.DocChoiceEnabled);
    ASSERT_EQ(session.Modules.size(), 2u);
    EXPECT_EQ(session.Modules[1].Name, "Molekula gy\xfbjtem\xe9ny");
    EXPECT_EQ(session.Modules[1].Id, "MOLEC");
    // Each selected id is followed by a comma, in module order, so two modules give
    // "CHEMPRG,MOLEC,".
    EXPECT_EQ(session.SelectedModules, "CHEMPRG,MOLEC,");
    EXPECT_EQ(Variable("%OPEN%"), "Megnyit\xe1s");
    EXPECT_EQ(session.JobScript.size(), 17u);
    EXPECT_FALSE(session.HelpAvailable);

    // The first module is unchecked before the language change. Both ids still appear afterwards,
    // which shows that SetLanguage rebuilds the module list.
    session.Modules[0].Checked = false;
    session.SetLanguage("ENG");
    EXPECT_EQ(session.ProjectName, "Tevano Chemistry");
    EXPECT_EQ(Variable("%OPEN%"), "Open");
    EXPECT_EQ(Variable("%LANGUAGE%"), "ENG");
    // A new language rebuilds the module list with every module checked.
    EXPECT_EQ(session.SelectedModules, "CHEMPRG,MOLEC,");
}

TEST_F(InstallSessionTest, HelpFilesOfTheLanguages) {
    // Only an English help file exists, and the lookup finds it under a name cased differently
    // from how it was written. HUN has no file until a language-free INSTALL.HTML appears, which
    // then serves it too.
    dir.Write("media/Install_ENG.html", "help");
    Start();
    EXPECT_TRUE(session.HelpAvailable);
    EXPECT_EQ(InstallSession::FindHelpFile("ENG"), "install_ENG.html");
    EXPECT_EQ(InstallSession::FindHelpFile("HUN"), "");
    dir.Write("media/INSTALL.HTML", "help for all");
    EXPECT_EQ(InstallSession::FindHelpFile("HUN"), "install.html");
}

TEST_F(InstallSessionTest, PrepareInstallListsFileTypesAndFolders) {
    Start();
    // PrepareInstall runs twice to show it can be repeated. Each run overwrites the "/changed/"
    // destination from the registry and gives the same associations, folders, next page and job
    // index.
    for (int visit = 0; visit < 2; ++visit) {
        session.Destination = "/changed/";
        ASSERT_TRUE(session.PrepareInstall());
        EXPECT_EQ(session.Associations,
                  (Lines{".chem=Tevano Molecule", ".mol=MDL Molfile", ".pdb=Protein Data Bank"}));
        // The registry's program files folder plus the project group "Tevano", ending with a
        // slash.
        EXPECT_EQ(session.Destination, "/opt/programs/Tevano/");
        EXPECT_EQ(session.DesktopFolder, "/desk/");
        EXPECT_EQ(session.StartMenuFolder, "/menu/");
        EXPECT_EQ(session.NextPage, "EULA");
        EXPECT_EQ(session.JobIndex, 0);
    }
    // A base folder in the setup replaces the program files folder.
    const auto general =
        std::find(session.SetupLines.begin(), session.SetupLines.end(), "[GENERAL]");
    ASSERT_NE(general, session.SetupLines.end());
    session.SetupLines.insert(general + 1, "DSTPATH=/srv/apps");
    ASSERT_TRUE(session.PrepareInstall());
    EXPECT_EQ(session.Destination, "/srv/apps/Tevano/");
}

TEST_F(InstallSessionTest, MissingJobScriptFailsPreparation) {
    // Keeps every entry except the job script, so PrepareInstall has nothing to build from and
    // returns false.
    Start([](const std::string& name) { return name != "Install.inf"; });
    EXPECT_FALSE(session.PrepareInstall());
    EXPECT_EQ(InstallSession::MissingScriptText(),
              "Hi\xe1nyzik a telep\xedt\xe9si inform\xe1\x63\xf3!");
}

TEST_F(InstallSessionTest, CanWriteToLeavesTheFolderAsItWas) {
    // A file named WriteTest.bin is placed in the folder first. The checks after show that
    // CanWriteTo, with or without a trailing slash, leaves its content and the number of files
    // unchanged, and gives false for a folder that does not exist.
    dir.Write("target/WriteTest.bin", "the user's own file");
    EXPECT_TRUE(InstallSession::CanWriteTo(dir.Path("target")));
    EXPECT_TRUE(InstallSession::CanWriteTo(dir.Path("target") + "/"));
    EXPECT_EQ(dir.Read("target/WriteTest.bin"), "the user's own file");
    EXPECT_EQ(QDir(QString::fromStdString(dir.Path("target"))).entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(InstallSession::CanWriteTo(dir.Path("missing")));
}

TEST_F(InstallSessionTest, JobListOfTheScriptWithAndWithoutSamples) {
    Start();
    ASSERT_TRUE(session.PrepareInstall());
    session.Destination = "/opt/T/";
    session.PrepareProcess();
    // ProjectKey joins the group, id and version with backslashes and ends with one. The same text
    // is published as %PROJECTKEY%.
    EXPECT_EQ(session.ProjectKey, "Software\\Tevano\\TevanoChem\\1.0\\");
    EXPECT_EQ(Variable("%PROJECTKEY%"), session.ProjectKey);
    session.BuildJobList();
    // 4 folders, 97 bytes of files, a key, a value, 2 shortcuts and 3 file types.
    EXPECT_EQ(session.Jobs.TotalWeight, 4 + 97 + 1 + 1 + 2 + 3);
    // There are 4 folders, 6 copies, 1 key, 1 value and 2 shortcuts, while the 3 file types take
    // 30 records between them, 44 in all.
    EXPECT_EQ(session.Jobs.Records().size(), 4u + 6u + 1u + 1u + 2u + 30u);
    // A record holds the kind, the quoted package source, the quoted destination with %DSTROOT%
    // expanded, the weight 5, and "->" plus the module id.
    EXPECT_EQ(session.Jobs.Records()[7],
              "COPY|\"SYSTEM\\TevanoChem.chm\"|\"/opt/T/TevanoChem.chm\"|5->CHEMPRG");

    // Reopens the same installer file in fresh sessions, taking its path from the reader's stream.
    const std::string installer = package::Reader().PackageStream.Path();
    InstallSession without;
    without.AllUsers = false;
    without.FormCreate(installer);
    // UpdateSelectedModules turns the unchecked MOLEC into the selected list. The weight drops
    // from 4 folders and 97 bytes to 2 and 47, and no record carries "->MOLEC".
    without.Modules[1].Checked = false;
    without.UpdateSelectedModules();
    ASSERT_TRUE(without.PrepareInstall());
    without.PrepareProcess();
    without.BuildJobList();
    EXPECT_EQ(without.Jobs.TotalWeight, 2 + 47 + 1 + 1 + 2 + 3);
    for (const std::string& record : without.Jobs.Records())
        EXPECT_EQ(record.find("->MOLEC"), std::string::npos) << record;

    // With the user's documents folder the samples go there.
    InstallSession documents;
    documents.AllUsers = false;
    ASSERT_TRUE(documents.Registry.WriteString(RegistryRoot::CurrentUser, platform::ShellFoldersKey,
                                               "Personal", "/docs"));
    documents.FormCreate(installer);
    ASSERT_TRUE(documents.PrepareInstall());
    // With Personal set and Documents chosen, %DOCPATH% is /docs. The sample folder record joins
    // it with the script's backslash.
    documents.Doc = DocChoice::Documents;
    documents.PrepareProcess();
    documents.BuildJobList();
    EXPECT_EQ(documents.Jobs.Records()[2], "MAKEDIR|/docs\\MOLECULE|1->MOLEC");
}

// Names written with '/' find the installer's own entries: the language file below a
// prefix written with '/' and a copy source.
TEST_F(InstallSessionTest, EntryNamesWithEitherSeparator) {
    // A prefix written with '/' still finds the language file, as the project name and %OPEN%
    // show.
    StartWithSetup("PATH_PREFIX=!INSTALL", "PATH_PREFIX=!INSTALL/");
    EXPECT_EQ(package::Reader().PathPrefix, "!INSTALL/");
    EXPECT_EQ(session.ProjectName, "Tevano K\xe9mia");
    EXPECT_EQ(Variable("%OPEN%"), "Megnyit\xe1s");
    ASSERT_TRUE(session.PrepareInstall());
    session.PrepareProcess();
    // A one-line script replaces the parsed one. Its source uses '/' and still resolves, and with
    // no module tag the record ends with the weight 12 alone.
    session.JobScript = {"COPY(\"SYSTEM/Uninstall.exe\"|\"%DSTROOT%/u.exe\")"};
    session.BuildJobList();
    EXPECT_EQ(session.Jobs.Records(),
              Lines{"COPY|\"SYSTEM/Uninstall.exe\"|\"/opt/programs/Tevano/u.exe\"|12"});
}

// Installing into the root folder gives whole paths, never an empty folder.
TEST_F(InstallSessionTest, DestinationInTheRootFolder) {
    Start();
    ASSERT_TRUE(session.PrepareInstall());
    // With "/" as the destination, joins never give "//" or an empty folder. The root record is
    // "/", and SYSTEM becomes "/SYSTEM".
    session.Destination = "/";
    session.PrepareProcess();
    session.BuildJobList();
    const Lines& records = session.Jobs.Records();
    ASSERT_GE(records.size(), 8u);
    EXPECT_EQ(records[0], "MAKEDIR|/|1->CHEMPRG");
    EXPECT_EQ(records[1], "MAKEDIR|/SYSTEM|1->CHEMPRG");
    EXPECT_EQ(records[2], "MAKEDIR|/MOLECULE|1->MOLEC");
    EXPECT_EQ(records[4], "COPY|\"TevanoChem.exe\"|\"/TevanoChem.exe\"|15->CHEMPRG");
    EXPECT_EQ(records[7], "COPY|\"SYSTEM\\TevanoChem.chm\"|\"/TevanoChem.chm\"|5->CHEMPRG");
}

// For all users (the superuser) shortcuts go to the folders of all users: the store's when
// it names them, else the system's start menu and no desktop.
TEST_F(InstallSessionTest, AllUsersFolders) {
    Start();
    // Setting AllUsers before PrepareInstall is enough for it to pick the folders of all users.
    session.AllUsers = true;
    ASSERT_TRUE(session.PrepareInstall());
    // The store names no common folders yet, so the start menu falls back to the system's
    // applications folder and the desktop is empty. That leaves exactly one shortcut record.
    EXPECT_EQ(session.StartMenuFolder, "/usr/share/applications/");
    EXPECT_EQ(session.DesktopFolder, "");
    session.PrepareProcess();
    session.BuildJobList();
    Lines shortcuts;
    for (const std::string& record : session.Jobs.Records())
        if (record.rfind("SHORTCUT", 0) == 0)
            shortcuts.push_back(record);
    EXPECT_EQ(shortcuts, Lines{"SHORTCUT|/usr/share/applications\\Tevano/|Tevano "
                               "Chemistry|/opt/programs/Tevano\\TevanoChem.exe|1->CHEMPRG"});

    // Once the store names common folders, the next PrepareInstall uses them. Clearing AllUsers
    // brings back the user's folders.
    ASSERT_TRUE(session.Registry.WriteString(RegistryRoot::LocalMachine, platform::ShellFoldersKey,
                                             "Common Programs", "/srv/menu"));
    ASSERT_TRUE(session.Registry.WriteString(RegistryRoot::LocalMachine, platform::ShellFoldersKey,
                                             "Common Desktop", "/srv/desk"));
    ASSERT_TRUE(session.PrepareInstall());
    EXPECT_EQ(session.StartMenuFolder, "/srv/menu/");
    EXPECT_EQ(session.DesktopFolder, "/srv/desk/");
    session.AllUsers = false;
    ASSERT_TRUE(session.PrepareInstall());
    EXPECT_EQ(session.StartMenuFolder, "/menu/");
    EXPECT_EQ(session.DesktopFolder, "/desk/");
}

// Module ids are chosen as the selected-module list compares them: trimmed, any case.
TEST_F(InstallSessionTest, ChooseModulesTrimsIds) {
    // The setup now writes the id as " Molec ". Choosing " molec ," matches it and stores
    // "MOLEC,". An unknown id fails the whole choice, and the error names the id.
    StartWithSetup("|MOLEC", "| Molec ");
    std::string error;
    ASSERT_TRUE(session.ChooseModules(" molec ,", error)) << error;
    EXPECT_EQ(session.SelectedModules, "MOLEC,");
    EXPECT_FALSE(session.ChooseModules("MOLEC,GAMES", error));
    EXPECT_EQ(error, "the setup offers no module GAMES");
}
