// Carrying out one job record: a folder, a file from the package or the disk, a registry
// key or value, a shortcut.
//
// What the record finds already in place (a folder, a file, a key, a value that existed
// before) is marked as kept, and the folders and keys it has to make on the way get
// records of their own in front of it, so a rollback removes exactly what the
// installation brought and nothing that was there before. A kept file or value does get
// the new content.
#include "installer/package/PackageFormat.h"
#include "installer/package/PackageReader.h"
#include "installer/wizard/CreateShortcut.h"
#include "installer/wizard/InstallSession.h"
#include "platform/Paths.h"
#include "platform/SafeWrite.h"
#include "shared/Texts.h"

#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wizard {

namespace {

// A program or script is installed runnable, as the package does not keep file modes.
void MakeRunnableIfProgram(const std::string& path) {
    char head[4] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    const ssize_t n = ::read(fd, head, sizeof head);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        ((n == 4 && std::string_view(head, 4) == "\x7f"
                                                 "ELF") ||
         (n >= 2 && head[0] == '#' && head[1] == '!'))) {
        const mode_t read = info.st_mode & 0444;
        ::fchmod(fd, info.st_mode | (read >> 2));
    }
    ::close(fd);
}

// The user may write the file (the read-only attribute cleared).
void MakeWritable(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        ::chmod(path.c_str(), info.st_mode | S_IWUSR);
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace

void InstallSession::RunJobRecord() {
    if (ProcessIndex < 0 || ProcessIndex >= int(Process.size()))
        return;
    LastAttempted = ProcessIndex;
    JobRecord record;
    if (!ParseJobRecord(Process[size_t(ProcessIndex)], record) || record.Fields.empty())
        return;
    if (!record.Modules.empty() && !ModulesSelected(record.Modules, SelectedModules))
        return;
    std::vector<std::string> f = record.Fields;
    f.resize(std::max<size_t>(f.size(), 6));
    const std::string& kind = f[0];
    int64_t weight = 0;
    if (kind == "COPY") {
        CopyRecord(record);
        int64_t size = 0;
        std::from_chars(f[3].data(), f[3].data() + f[3].size(), size);
        weight = std::max<int64_t>(size, 0);
    } else if (kind == "MAKEDIR") {
        const std::string folder = DiskPath(f[1]);
        SetProgressLine(Labels.Folder + " " + RelativeToDestination(folder));
        if (platform::DirectoryExists(folder))
            MarkCurrentKept();
        else if (!MakeFolderRecorded(folder, true))
            throw InstallError("cannot create the folder " + folder);
        weight = 1;
    } else if (kind == "CREATEKEY") {
        SetProgressLine(Labels.Registry);
        const platform::RegistryRoot root = RootKeyOf(f[1]);
        if (root != platform::RegistryRoot::None) {
            if (Registry.KeyExists(root, f[2]))
                MarkCurrentKept();
            else
                OpenKeyRecorded(root, f[1], f[2], true);
        }
        weight = 1;
    } else if (kind == "SETKEY") {
        SetProgressLine(Labels.Registry);
        SetKeyRecord(f);
        weight = 1;
    } else if (kind == "SHORTCUT") {
        const std::string folder = DiskPath(IncludeSlash(f[1]));
        if (!platform::DirectoryExists(folder) && !MakeFolderRecorded(folder))
            throw InstallError("cannot create the folder " + folder);
        const std::string link = folder + f[2];
        if (PathExists(link + std::string(ShortcutFileExtension)))
            MarkCurrentKept();
        std::string error;
        if (!CreateShortcut(link, DiskPath(f[3]), error))
            throw InstallError(error);
        weight = 1;
    } else if (kind == "DESKTOP") {
        AssociationFilesRecord(f[1], f[2]);
        weight = 1;
    }
    CopyProgress = std::min(CopyProgress + weight, std::max<int64_t>(CopyMax, 0));
}

void InstallSession::CopyRecord(const JobRecord& record) {
    const std::string& source = record.Fields[1];
    const std::string destination = DiskPath(record.Fields[2]);
    const std::string& sourceFolder = package::Reader().SourceFolder;
    std::string shown = source;
    if (!sourceFolder.empty() && shown.compare(0, sourceFolder.size(), sourceFolder) == 0)
        shown.erase(0, sourceFolder.size());
    SetProgressLine(Labels.Copy + DiskPath(shown)); // the user sees this system's separators

    const std::string folder = platform::ExtractFilePath(destination);
    if (!folder.empty() && !platform::DirectoryExists(folder) && !MakeFolderRecorded(folder))
        throw InstallError("cannot create the folder " + folder);
    if (PathExists(destination))
        MarkCurrentKept();

    std::string error;
    const std::string onDisk = platform::IsAbsolutePath(source)
                                   ? (platform::FileExists(source) ? source : std::string())
                                   : platform::FindPathIgnoringCase(sourceFolder, source);
    if (!onDisk.empty() && platform::FileExists(onDisk)) {
        if (!platform::CopyFile(onDisk, destination, error))
            throw InstallError(error);
    } else if (package::Reader().PackageOpen && package::FindIndexValue(source)) {
        package::FileTarget target{destination};
        if (!package::LoadPackageEntry(source, target))
            throw InstallError(
                target.Error.empty()
                    ? package::EntryReason(source, "cannot be written to " + destination)
                    : target.Error);
        if (target.Path != destination && !platform::CopyFile(target.Path, destination, error))
            throw InstallError(error);
    } else {
        // A source that is neither on disk nor in the package installs nothing.
        return;
    }
    MakeWritable(destination);
    MakeRunnableIfProgram(destination);
}

void InstallSession::SetKeyRecord(const std::vector<std::string>& f) {
    const platform::RegistryRoot root = RootKeyOf(f[1]);
    if (root == platform::RegistryRoot::None || !OpenKeyRecorded(root, f[1], f[2], false))
        return;
    const std::string& name = f[3];
    const std::string& type = f[4];
    if (type != "STR" && type != "INT" && type != "BOOL")
        return;
    if (Registry.ValueExists(root, f[2], name))
        MarkCurrentKept();
    if (type == "STR") {
        Registry.WriteString(root, f[2], name, ExpandVariablesUnquoted(Variables, f[5]));
    } else if (type == "INT") {
        int32_t number = 0;
        const std::string text(Trim(f[5]));
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            throw InstallError("'" + f[5] + "' is not a whole number (value " + name + " of " +
                               f[2] + ")");
        Registry.WriteInteger(root, f[2], name, number);
    } else {
        Registry.WriteBool(root, f[2], name, f[5] == "1");
    }
}

} // namespace wizard
