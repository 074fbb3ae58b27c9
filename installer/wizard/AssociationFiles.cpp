// The desktop's share of the file associations: besides the registry records, the types
// the job list associates get a shared MIME package, the editor a desktop entry that
// opens them and its icon in the icon theme, all in the user's data folder, and the
// desktop's databases are refreshed. Every file and folder this writes or the refresh
// creates gets a record in front of the DESKTOP record, after a REFRESH record, so that
// undoing them in reverse order removes them and then refreshes the databases again.
#include "installer/wizard/InstallSession.h"
#include "installer/wizard/WizardTexts.h"
#include "platform/DesktopEntry.h"
#include "platform/MimeTypes.h"
#include "platform/Paths.h"
#include "platform/SystemFolders.h"
#include "platform/ThemeIcons.h"
#include "shared/Texts.h"

#include <algorithm>

namespace wizard {

namespace {

// The program of a command line such as `/opt/T/TevanoChem "%1"`.
std::string ProgramOfCommand(std::string command) {
    command = std::string(Trim(command));
    if (!command.empty() && command.front() == '"') {
        const size_t close = command.find('"', 1);
        return command.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    for (const char* placeholder : {" \"%1\"", " %1"})
        if (const size_t at = command.find(placeholder); at != std::string::npos)
            return command.substr(0, at);
    return command.substr(0, command.find(' '));
}

} // namespace

void InstallSession::AddAssociationFilesRecord() {
    std::string extensions;
    for (const AppliedAssociation& association : Jobs.Associated)
        if (("," + extensions + ",").find("," + association.Extension + ",") == std::string::npos)
            extensions += (extensions.empty() ? "" : ",") + association.Extension;
    if (extensions.empty())
        return;
    Process.push_back(FormatJobRecord(
        {{"DESKTOP", ProgramOfCommand(Jobs.Associated.front().Command), extensions, "1"}, ""}));
    Jobs.TotalWeight += 1;
}

void InstallSession::AssociationFilesRecord(const std::string& program,
                                            const std::string& extensions) {
    SetProgressLine(Labels.Registry);
    const std::string data = platform::UserDataFolder();
    std::vector<platform::MimeType> types;
    for (const platform::MimeType& type : platform::ProductMimeTypes())
        for (const std::string& glob : type.Globs)
            if (glob.size() > 2 &&
                ("," + extensions + ",").find("," + LowerAscii(glob.substr(2)) + ",") !=
                    std::string::npos)
                types.push_back(type);

    platform::WrittenPaths written;
    std::string error;
    const std::string icons = IncludeSlash(Destination) + "system/icons";
    bool done =
        platform::InstallMimePackage(data, platform::ProductMimePackage, types, written, error);
    const bool icon = done && platform::DirectoryExists(icons);
    if (icon)
        done = platform::InstallThemeIcon(icons, platform::EditorIconName, data, written, error);
    if (done) {
        platform::DesktopEntry entry;
        entry.Name = DisplayText(ProjectName).toStdString();
        entry.Exec = platform::ExecCommand(DiskPath(program), {"%f"});
        entry.Icon = icon ? platform::EditorIconName : "";
        for (const platform::MimeType& type : types)
            entry.MimeTypes.push_back(type.Type);
        entry.Categories = {"Education", "Chemistry"};
        // The menu entry is the shortcut the script makes; this one opens files.
        entry.NoDisplay = true;
        done = platform::WriteDesktopEntry(data + "/applications/" + LowerAscii(ProjectId) +
                                               ".desktop",
                                           entry, false, written, error);
    }
    if (done) {
        const platform::RefreshReport report =
            platform::RefreshDesktopDatabases(data, platform::RefreshWhen::Always, &written);
        done = report.Problems.empty();
        error = report.Problems;
    }
    InsertBeforeCurrent(FormatJobRecord({{"REFRESH", data, "1"}, ""}));
    for (const platform::WrittenPath& path : written) {
        const std::string record =
            FormatJobRecord({{path.Folder ? "MAKEDIR" : "FILE", path.Path, "1"}, ""});
        InsertBeforeCurrent(path.Existed ? KeptRecord(record) : record);
    }
    if (!done)
        throw InstallError(error);
}

} // namespace wizard
