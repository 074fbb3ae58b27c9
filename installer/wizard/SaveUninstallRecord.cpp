// The end of an installation: the uninstall program, the documents folder, the project
// key values, the system's uninstall entry and the uninstall record file that lists
// everything the installation did, for the uninstall.
//
// An installation over an earlier one of the product (its record file at the
// destination) takes over what the earlier record lists: what this run found in place
// but the earlier installation brought is listed as the product's again, and what only
// the earlier record lists is kept in the new record, so the uninstall removes both.
#include "installer/package/PackageFormat.h"
#include "installer/package/PackageReader.h"
#include "installer/package/SetupTexts.h"
#include "installer/package/TopIni.h"
#include "installer/wizard/InstallSession.h"
#include "platform/Paths.h"
#include "platform/SafeWrite.h"
#include "platform/TextFile.h"
#include "shared/Texts.h"

#include <QDateTime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace wizard {

namespace {

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The bytes of the running program in front of the package appended to it.
bool WriteOwnProgram(const std::string& path, std::string& error) {
    package::PackageFile own;
    if (!own.Open(platform::ProgramFilePath())) {
        error = "cannot read the installer's own program";
        return false;
    }
    uint64_t length = own.Size();
    try {
        if (length > package::TrailerSize) {
            const std::string last = own.ReadAt(length - 4, 4);
            const uint64_t start = package::ReadU32(last.data());
            if (start > 0 && start + package::Magic.size() <= length &&
                own.ReadAt(start, package::Magic.size()) == package::Magic)
                length = start;
        }
        platform::FileWriter file;
        if (!file.Open(path, error, 0777))
            return false;
        constexpr uint64_t Piece = uint64_t(1) << 20;
        for (uint64_t at = 0; at < length; at += Piece)
            if (!file.Write(own.ReadAt(at, std::min(Piece, length - at)), error))
                return false;
        return file.Commit(error);
    } catch (const package::PackageError& e) {
        error = e.what();
        return false;
    }
}

// The uninstall program: the entry "uninstall" beside the installer or in its package,
// else the installer's own program, which uninstalls when it runs under that name.
bool WriteUninstallProgram(const std::string& path, std::string& error) {
    package::FileTarget target{path};
    bool loaded = false;
    try {
        loaded = package::LoadPackageEntry("uninstall", target);
    } catch (const package::PackageError& e) {
        error = e.what();
        return false;
    }
    if (!loaded)
        return WriteOwnProgram(path, error);
    if (target.Path != path && !platform::CopyFile(target.Path, path, error))
        return false;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        ::chmod(path.c_str(), info.st_mode | ((info.st_mode & 0444) >> 2) | S_IWUSR);
    return true;
}

std::string Now() {
    return QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm").toStdString();
}

} // namespace

bool InstallSession::EarlierListed(const UninstallLine& line) const {
    const std::string target = UninstallTarget(line);
    if (target.empty())
        return false;
    for (const std::string& text : EarlierRecord) {
        UninstallLine earlier;
        if (ParseUninstallLine(text, earlier) && !SameTextAscii(earlier.Kind, KeptKind) &&
            UninstallTarget(earlier) == target)
            return true;
    }
    return false;
}

bool InstallSession::SaveUninstallRecord(const std::string& path) {
    bool saved = true;
    const auto fail = [&](const std::string& reason) {
        if (StepError.empty())
            StepError = reason;
        saved = false;
    };
    // A line for something this step found in place is kept, unless the earlier
    // installation brought it.
    const auto add = [&](UninstallLine line, bool existed) {
        if (existed && !EarlierListed(line)) {
            UninstallLine kept{std::string(KeptKind), {line.Kind}, ""};
            kept.Arguments.insert(kept.Arguments.end(), line.Arguments.begin(),
                                  line.Arguments.end());
            line = kept;
        }
        Process.push_back(FormatUninstallLine(line));
    };
    const std::string system = platform::ExtractFilePath(path);

    const std::string program = system + "uninstall";
    const bool programExisted = PathExists(program);
    std::string error;
    if (WriteUninstallProgram(program, error))
        add({"FILE", {program}, ""}, programExisted);
    else
        fail("the uninstall program: " + error);

    const std::string installed = Now();
    if (!DocFolder.empty() && !platform::DirectoryExists(DocFolder) &&
        !MakeFolderRecorded(DocFolder))
        fail("cannot create the folder " + DocFolder);

    using platform::RegistryRoot;
    std::string modules = SelectedModules;
    if (!modules.empty() && modules.back() == ',')
        modules.pop_back();
    if (OpenKeyRecorded(RegistryRoot::LocalMachine, "MACHINE", ProjectKey, false)) {
        std::vector<std::pair<std::string, std::string>> values{
            {"RootPath", Destination},
            {"Program", ProjectId},
            {"Installed", installed},
            {"Language", package::Reader().LanguageCode}};
        if (!modules.empty())
            values.emplace_back("Modules", modules);
        for (const auto& [name, value] : values) {
            const bool existed = Registry.ValueExists(RegistryRoot::LocalMachine, ProjectKey, name);
            if (Registry.WriteString(RegistryRoot::LocalMachine, ProjectKey, name, value))
                add({"SETKEY", {"MACHINE", ProjectKey, name, "STR", value}, ""}, existed);
            else
                fail("cannot write the value " + name + " of " + ProjectKey);
        }
    }

    const std::string entry =
        "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + IncludeSlash(ProjectId, '\\');
    const auto info = [&](const char* name, const char* defaultValue = "") {
        return package::ReadString(SetupLines, "UNINSTALL_INFO", name, defaultValue);
    };
    std::string displayName = package::ResolveText(info("DisplayName"));
    if (displayName.empty())
        displayName = ProjectName;
    std::string uninstallString = info("UninstallString");
    if (uninstallString.empty())
        uninstallString = "\"" + program + "\" " + ProjectId + ".ins";
    const std::vector<std::pair<std::string, std::string>> entryValues{
        {"DisplayName", displayName},
        {"DisplayVersion", info("DisplayVersion")},
        {"DisplayIcon", ExpandVariablesUnquoted(Variables, info("DisplayIcon"))},
        {"UninstallString", uninstallString}};
    // The entry's key is made when the system has none, and recorded, so the uninstall
    // leaves no empty key behind.
    if (OpenKeyRecorded(RegistryRoot::LocalMachine, "MACHINE", entry, false)) {
        for (const auto& [name, value] : entryValues) {
            if (value.empty() && name != "DisplayName")
                continue;
            const bool existed = Registry.ValueExists(RegistryRoot::LocalMachine, entry, name);
            if (Registry.WriteString(RegistryRoot::LocalMachine, entry, name, value))
                add({"SETKEY", {"MACHINE", entry, name, "STR", value}, ""}, existed);
            else
                fail("cannot write the value " + name + " of " + entry);
        }
    }

    add({"FILE", {path}, ""}, false);

    // Kept lines the earlier installation brought become the product's again, and what
    // only the earlier record lists goes to the front, to be removed last.
    std::unordered_set<std::string> listed;
    for (std::string& text : Process) {
        UninstallLine line;
        if (!ParseUninstallLine(text, line))
            continue;
        if (SameTextAscii(line.Kind, KeptKind) && line.Arguments.size() > 1 &&
            EarlierListed(line)) {
            line = {line.Arguments[0], {line.Arguments.begin() + 1, line.Arguments.end()}, ""};
            text = FormatUninstallLine(line);
        }
        listed.insert(UninstallTarget(line));
    }
    Lines taken;
    for (const std::string& text : EarlierRecord) {
        UninstallLine line;
        if (ParseUninstallLine(text, line) && !SameTextAscii(line.Kind, KeptKind)) {
            const std::string target = UninstallTarget(line);
            if (!target.empty() && listed.insert(target).second)
                taken.push_back(text);
        }
    }
    Process.insert(Process.begin(), taken.begin(), taken.end());

    Lines header{"PROJECT_NAME=" + FormatRecordValue(ProjectName),
                 "PROJECT_GROUP=" + FormatRecordValue(ProjectGroup),
                 "PROJECT_ID=" + FormatRecordValue(ProjectId),
                 "PROJECT_VER=" + FormatRecordValue(ProjectVer),
                 "DESTINATION=" + FormatRecordValue(IncludeSlash(Destination)),
                 "INSTALLED=" + installed};
    if (!modules.empty())
        header.push_back("MODULES=" + FormatRecordValue(modules));
    Process.insert(Process.begin(), header.begin(), header.end());
    ProcessIndex = int(Process.size());

    // An earlier record file is read-only; it is replaced all the same.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        ::chmod(path.c_str(), st.st_mode | S_IWUSR);
    Wait(100);
    if (!platform::WriteFileLines(path, Process, &error)) {
        fail("the uninstall record: " + error);
        return false;
    }
    if (::stat(path.c_str(), &st) == 0)
        ::chmod(path.c_str(), st.st_mode & ~mode_t(0222));
    return saved;
}

} // namespace wizard
