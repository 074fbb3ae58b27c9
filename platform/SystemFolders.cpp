/*
 * Resolves the installer's system folders. Each function first asks the registry for a non-empty
 * string value and otherwise falls back to a Qt standard location, a fixed folder or an empty
 * text. Results are passed through HostPath or stripped of trailing separators.
 */
#include "SystemFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <unistd.h>

namespace platform {

namespace {

// cleanPath drops a trailing separator and collapses "." and ".." parts; the result is then
// encoded as a local 8-bit file name.
std::string HostPath(const QString& path) {
    return QFile::encodeName(QDir::cleanPath(path)).toStdString();
}

// The registry value when it is present and not empty, else the fallback.
std::string Lookup(const Registry& registry, RegistryRoot root, const char* key, const char* name,
                   const std::string& fallback) {
    std::string value;
    if (registry.ReadString(root, key, name, value) && !value.empty()) {
        // Strips trailing separators of either kind, so "/home/u/Docs/" gives "/home/u/Docs",
        // while a lone "/" stays.
        while (value.size() > 1 && (value.back() == '/' || value.back() == '\\'))
            value.pop_back();
        return value;
    }
    return fallback;
}

std::string StandardFolder(QStandardPaths::StandardLocation location) {
    return HostPath(QStandardPaths::writableLocation(location));
}

} // namespace

std::string StartMenuFolder(const Registry& registry) {
    return Lookup(registry, RegistryRoot::CurrentUser, ShellFoldersKey, "Programs",
                  StandardFolder(QStandardPaths::ApplicationsLocation));
}

std::string DesktopFolder(const Registry& registry) {
    return Lookup(registry, RegistryRoot::CurrentUser, ShellFoldersKey, "Desktop",
                  StandardFolder(QStandardPaths::DesktopLocation));
}

std::string CommonProgramsFolder(const Registry& registry) {
    return Lookup(registry, RegistryRoot::LocalMachine, ShellFoldersKey, "Common Programs",
                  "/usr/share/applications");
}

std::string CommonDesktopFolder(const Registry& registry) {
    return Lookup(registry, RegistryRoot::LocalMachine, ShellFoldersKey, "Common Desktop", "");
}

std::string PersonalFolder(const Registry& registry) {
    return Lookup(registry, RegistryRoot::CurrentUser, ShellFoldersKey, "Personal",
                  StandardFolder(QStandardPaths::DocumentsLocation));
}

std::string SharedDocumentsFolder(const Registry& registry) {
    return Lookup(registry, RegistryRoot::LocalMachine, ShellFoldersKey, "Common Documents", "");
}

std::string ProgramFilesFolder(const Registry& registry) {
    // Depends on the effective user: root falls back to "/opt", anyone else to .local/opt in the
    // home folder.
    const std::string fallback =
        ::geteuid() == 0 ? std::string("/opt") : HostPath(QDir::homePath() + "/.local/opt");
    return Lookup(registry, RegistryRoot::LocalMachine, CurrentVersionKey, "ProgramFilesDir",
                  fallback);
}

std::string UserDataFolder() {
    return StandardFolder(QStandardPaths::GenericDataLocation);
}

std::string TempFolder() {
    return HostPath(QDir::tempPath());
}

} // namespace platform
