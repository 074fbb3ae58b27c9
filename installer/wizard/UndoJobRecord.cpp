// Undoing one uninstall line, for the rollback of an aborted installation and for the
// uninstall: a file is deleted, a folder removed once it is empty, a value or a key
// (with its subkeys) deleted. A kept line names something that was there before the
// installation and is left alone.
#include "installer/wizard/InstallSession.h"
#include "platform/MimeTypes.h"
#include "platform/Paths.h"
#include "shared/Texts.h"

#include <cerrno>
#include <charconv>
#include <sys/stat.h>
#include <unistd.h>

namespace wizard {

namespace {

int64_t WeightOf(const std::string& size) {
    int64_t weight = 0;
    const auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), weight);
    return ec == std::errc() && end == size.data() + size.size() && weight > 0 ? weight : 1;
}

} // namespace

void InstallSession::UndoJobRecord() {
    if (ProcessIndex < 0 || ProcessIndex >= int(Process.size()))
        return;
    UninstallLine line;
    int64_t weight = 1;
    if (ParseUninstallLine(Process[size_t(ProcessIndex)], line)) {
        const std::string kind = UpperAscii(std::string(Trim(line.Kind)));
        const std::string argument =
            line.Arguments.empty() ? std::string() : DiskPath(line.Arguments[0]);
        if (kind == "FILE") {
            SetProgressLine(Labels.Remove + RelativeToDestination(argument));
            struct stat info {};
            // A folder is never taken for a file; a link is removed, not what it names.
            if (::lstat(argument.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
                ::unlink(argument.c_str());
            weight = WeightOf(line.Size);
        } else if (kind == "MAKEDIR") {
            SetProgressLine(Labels.Remove + RelativeToDestination(argument));
            // Only an empty folder goes; one in use may free itself after a moment.
            for (int attempt = 0; attempt < 5 && ::rmdir(ExcludeSlash(argument).c_str()) != 0;
                 ++attempt) {
                if (errno != EBUSY)
                    break;
                Wait(100);
            }
        } else if (kind == "SETKEY" && line.Arguments.size() >= 3) {
            SetProgressLine(Labels.Remove + line.Arguments[2]);
            const platform::RegistryRoot root = RootKeyOf(line.Arguments[0]);
            if (Registry.ValueExists(root, line.Arguments[1], line.Arguments[2]))
                Registry.DeleteValue(root, line.Arguments[1], line.Arguments[2]);
        } else if (kind == "CREATEKEY" && line.Arguments.size() >= 2) {
            SetProgressLine(Labels.Remove + line.Arguments[1]);
            const platform::RegistryRoot root = RootKeyOf(line.Arguments[0]);
            if (Registry.KeyExists(root, line.Arguments[1]))
                Registry.DeleteKey(root, line.Arguments[1]);
        } else if (kind == "REFRESH") {
            // The files of the associations are gone: the databases forget their types.
            platform::RefreshDesktopDatabases(argument, platform::RefreshWhen::CachesExist);
        } else if (kind == KeptKind) {
            weight = WeightOf(line.Size);
        }
    }
    RemoveProgress = std::max<int64_t>(RemoveProgress - weight, 0);
}

} // namespace wizard
