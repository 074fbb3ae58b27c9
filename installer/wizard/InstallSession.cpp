/*
 * The installer session's setup steps, in the order ApplyInstallChoices calls them. FormCreate
 * opens the package, loads install.ini and the job script and picks the first language.
 * SetLanguage reloads the language texts, the general values, the variables and the module list.
 * PrepareInstall gathers the associations and default folders, and PrepareProcess sets the
 * registry key. BuildJobList then expands every script line into job records, and FormDestroy
 * removes temporary files and closes the package. The package reader's process-wide state carries
 * SourceFolder, PathPrefix and the language texts between these steps.
 */
#include "installer/wizard/InstallSession.h"

#include "installer/package/LooseFiles.h"
#include "installer/package/PackageReader.h"
#include "installer/package/SetupTexts.h"
#include "installer/package/TopIni.h"
#include "installer/wizard/PackageCommands.h"
#include "platform/SystemFolders.h"
#include "shared/Texts.h"

#include <algorithm>
#include <cstdio>
#include <stdlib.h>
#include <unistd.h>

namespace wizard {

namespace {

std::string General(const Lines& setup, const char* key, const char* defaultValue = "") {
    // Every general value comes from the GENERAL section of install.ini's lines.
    return package::ReadString(setup, "GENERAL", key, defaultValue);
}

std::string WithoutQuotes(std::string text) {
    // Only a pair of enclosing quotes is removed: "\"abc\"" gives abc, while "\"abc" stays as it
    // is.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

} // namespace

void InstallSession::FormCreate(const std::string& installerFile) {
    std::string error;
    // Without a package every file is looked for beside the installer.
    OpenInstallerPackage(installerFile, error);
    // It is cleared before the setup is read; LoadGeneralValues sets it again from
    // CONFIGURE_DOC_FOLDER.
    DocChoiceEnabled = false;
    package::LoadPackageEntry("install.ini", SetupLines);
    package::LoadPackageEntry("install.inf", JobScript);
    package::Reader().PathPrefix = IncludeSlash(General(SetupLines, "PATH_PREFIX"), '\\');
    // This runs after both files are loaded, so wildcard lines are expanded against the folder the
    // loose files sit in.
    ExpandWildcardCopies(JobScript, package::Reader().SourceFolder);
    LoadLanguages();
    HelpAvailable = false;
    // Help is offered when any listed language, or the shared fallback, has a help file, either
    // loose or in the package.
    for (const std::string& line : Languages)
        if (!FindHelpFile(GetField(line, 1, '=')).empty()) {
            HelpAvailable = true;
            break;
        }
}

int InstallSession::LoadLanguages() {
    package::ReadSection(SetupLines, "LANGUAGES", Languages);
    // The first listed language is the default. With none, the empty code asks for PathPrefix +
    // "install_.lng".
    SetLanguage(Languages.empty() ? std::string() : GetField(Languages.front(), 1, '='));
    return int(Languages.size());
}

std::string InstallSession::FindHelpFile(const std::string& code) {
    // The language's own help file is tried before the shared one, and a loose file counts as well
    // as a packaged entry.
    for (std::string name :
         {"install_" + code + HelpFileExtension, "install" + std::string(HelpFileExtension)}) {
        if (!package::FindLooseFile(package::Reader().SourceFolder, name).empty() ||
            package::FindIndexValue(name))
            return name;
    }
    return {};
}

void InstallSession::SetLanguage(const std::string& code) {
    package::ReaderState& reader = package::Reader();
    reader.LanguageCode = code;
    package::LoadPackageEntry(reader.PathPrefix + "install_" + code + ".lng", reader.LanguageTexts);
    // The language texts are loaded before the general values and the variables. The module list
    // is then rebuilt with every module checked, which discards any earlier selection.
    LoadGeneralValues();
    BuildVariables();
    Modules.clear();
    // ITEM1, ITEM2 and so on are read until the first missing or blank one, so a gap ends the
    // list. The first two '|' fields are resolved as texts, and the third is kept as written.
    for (int n = 1;; ++n) {
        const std::string item =
            package::ReadString(SetupLines, "MODULES", "ITEM" + std::to_string(n), "");
        if (std::string(Trim(item)).empty())
            break;
        Modules.push_back({package::ResolveText(GetField(item, 1, '|')),
                           package::ResolveText(GetField(item, 2, '|')), GetField(item, 3, '|'),
                           true});
    }
    UpdateSelectedModules();
}

void InstallSession::LoadGeneralValues() {
    package::Reader().PathPrefix = IncludeSlash(General(SetupLines, "PATH_PREFIX"), '\\');
    ProjectGroup = General(SetupLines, "PROJECT_GROUP");
    ProjectId = General(SetupLines, "PROJECT_ID");
    ProjectVer = General(SetupLines, "PROJECT_VER");
    ProjectRoot = General(SetupLines, "PROJECT_ROOT");
    ProjectName = package::ResolveText(General(SetupLines, "PROJECT_NAME"));
    // Any value but "0" enables the choice; a missing key falls back to "0".
    DocChoiceEnabled = General(SetupLines, "CONFIGURE_DOC_FOLDER", "0") != "0";
}

bool InstallSession::PrepareInstall() {
    if (JobScript.empty())
        return false;
    Associations.clear();
    for (const std::string& line : JobScript) {
        const JobLine parts = SplitJobLine(line);
        // Only ASSOCIATE lines count, in any letter case. For example, arguments TVC|"Chem file"
        // become ".tvc=Chem file".
        if (UpperAscii(std::string(Trim(parts.Command))) != "ASSOCIATE")
            continue;
        const std::string args = std::string(Trim(parts.Arguments));
        const std::string extension =
            WithoutQuotes(LowerAscii(std::string(Trim(GetField(args, 1, '|')))));
        const std::string description = WithoutQuotes(std::string(Trim(GetField(args, 2, '|'))));
        Associations.push_back("." + extension + "=" + description);
    }
    // The wizard's walk restarts at the EULA page with no previous page.
    JobIndex = 0;
    NextPage = "EULA";
    PrevPage.clear();
    Aborted = false;

    std::string base = General(SetupLines, "DSTPATH");
    // AllUsers picks the shared start menu and desktop folders instead of the user's own.
    StartMenuFolder =
        AllUsers ? platform::CommonProgramsFolder(Registry) : platform::StartMenuFolder(Registry);
    DesktopFolder =
        AllUsers ? platform::CommonDesktopFolder(Registry) : platform::DesktopFolder(Registry);
    if (base.empty())
        base = platform::ProgramFilesFolder(Registry);
    TempFolder = IncludeSlash(platform::TempFolder());
    // A DSTPATH from the setup replaces the platform's program folder as the base, and the project
    // root is appended under it.
    Destination = IncludeSlash(base) + IncludeSlash(ProjectRoot);
    StartMenuFolder = IncludeSlash(StartMenuFolder);
    DesktopFolder = IncludeSlash(DesktopFolder);
    return true;
}

std::string InstallSession::MissingScriptText() {
    return package::GetText("1009", "Install information is missing!");
}

bool InstallSession::CanWriteTo(const std::string& folder) {
    // A name of our own: a file the user keeps there under any fixed name stays.
    std::string path = IncludeSlash(folder) + "WriteTest.XXXXXX";
    // mkstemp replaces the XXXXXX and creates the file exclusively, so it fails when the folder
    // cannot take a new file. The file is removed again at once.
    const int fd = ::mkstemp(path.data());
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(path.c_str());
    return true;
}

void InstallSession::UpdateSelectedModules() {
    SelectedModules.clear();
    // The result is an upper-cased, comma-terminated list: checked modules "core" and "docs" give
    // "CORE,DOCS,".
    for (const ModuleItem& item : Modules)
        if (item.Checked)
            SelectedModules += UpperAscii(std::string(Trim(item.Id))) + ",";
}

bool InstallSession::ChooseModules(const std::string& list, std::string& error) {
    std::vector<std::string> wanted;
    // The loop runs up to start == size so that the last piece is seen. Blank pieces from ",," or
    // a trailing comma are skipped: "a, b," gives a and b.
    for (size_t start = 0; start <= list.size();) {
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string id =
            std::string(Trim(std::string_view(list).substr(start, comma - start)));
        if (!id.empty())
            wanted.push_back(id);
        start = comma + 1;
    }
    // Every id is checked before any module changes, so one unknown id leaves the current
    // selection as it was.
    for (const std::string& id : wanted) {
        bool offered = false;
        for (const ModuleItem& item : Modules)
            offered = offered || SameTextAscii(Trim(item.Id), id);
        if (!offered) {
            error = "the setup offers no module " + id;
            return false;
        }
    }
    // Modules that are not named get unchecked, and an id named twice does no harm.
    for (ModuleItem& item : Modules) {
        item.Checked = false;
        for (const std::string& id : wanted)
            item.Checked = item.Checked || SameTextAscii(Trim(item.Id), id);
    }
    UpdateSelectedModules();
    return true;
}

void InstallSession::RecordDestinationFolder() {
    Jobs.CurrentModules.clear();
    // Only a record is added; the folder itself is not created.
    Jobs.AddJobRecord(FormatJobRecord({{"MAKEDIR", ExcludeSlash(Destination), "1"}, ""}));
}

std::vector<std::string> MissingFolders(const std::string& path) {
    std::vector<std::string> missing;
    // The walk goes up until it reaches a folder that exists, inserting each missing folder at the
    // front, so the list runs outermost first. With only /opt existing, /opt/a/b gives /opt/a,
    // then /opt/a/b.
    for (std::string at = ExcludeSlash(path);
         !at.empty() && at != "/" && !platform::DirectoryExists(at);) {
        missing.insert(missing.begin(), at);
        const std::string parent = ExcludeSlash(platform::ExtractFilePath(at));
        // The walk stops when the parent no longer shortens the path, as with a relative single
        // name.
        if (parent == at)
            break;
        at = parent;
    }
    return missing;
}

bool InstallSession::MakeDestinationFolder() {
    // Missing folders must be listed before ForceDirectories runs; afterwards they would all exist
    // and none would get a MAKEDIR record.
    const std::vector<std::string> missing = MissingFolders(Destination);
    if (!platform::ForceDirectories(Destination))
        return false;
    Jobs.CurrentModules.clear();
    for (const std::string& folder : missing)
        Jobs.AddJobRecord(FormatJobRecord({{"MAKEDIR", folder, "1"}, ""}));
    return true;
}

void InstallSession::PrepareProcess() {
    Jobs.TotalWeight = 0;
    // Each part ends in a backslash: group "Tev", id "Chem" and version "1.0" give
    // "Software\Tev\Chem\1.0\".
    ProjectKey = "Software\\" + IncludeSlash(ProjectGroup, '\\') + IncludeSlash(ProjectId, '\\') +
                 IncludeSlash(ProjectVer, '\\');
    // The variables are rebuilt so that they pick up ProjectKey and any destination chosen since
    // SetLanguage last built them.
    BuildVariables();
}

void InstallSession::BuildVariables() {
    const package::ReaderState& reader = package::Reader();
    VariableSources sources;
    sources.Destination = Destination;
    sources.TempFolder = TempFolder;
    sources.SourceFolder = reader.SourceFolder;
    sources.ProjectGroup = ProjectGroup;
    sources.ProjectName = ProjectName;
    sources.ProjectId = ProjectId;
    sources.ProjectVer = ProjectVer;
    sources.ProjectKey = ProjectKey;
    sources.StartMenuFolder = StartMenuFolder;
    sources.DesktopFolder = DesktopFolder;
    sources.LanguageCode = reader.LanguageCode;
    sources.OpenVerb = package::ResolveText("#1055");
    sources.DocChoiceEnabled = DocChoiceEnabled;
    sources.Doc = Doc;
    Variables = wizard::BuildVariables(sources, Registry, DocFolder);
}

JobContext InstallSession::Context() const {
    return {Variables, package::Reader().SourceFolder, Associations, AssocChecked, SelectedModules};
}

void InstallSession::lbJobClick() {
    // A JobIndex outside the script does nothing.
    if (JobIndex < 0 || JobIndex >= int(JobScript.size()))
        return;
    Jobs.ExpandJobLine(JobScript[size_t(JobIndex)], Context());
}

void InstallSession::BuildJobList() {
    // Every script line is expanded in order through lbJobClick. JobIndex is left on the last
    // line, or on -1 for an empty script.
    for (JobIndex = 0; JobIndex < int(JobScript.size()); ++JobIndex)
        lbJobClick();
    JobIndex = int(JobScript.size()) - 1;
}

void InstallSession::FormDestroy() {
    // Removal failures are ignored, and the list is cleared either way.
    for (const std::string& file : TempFiles)
        std::remove(file.c_str());
    TempFiles.clear();
    package::Reader().PackageStream.Close();
}

} // namespace wizard
