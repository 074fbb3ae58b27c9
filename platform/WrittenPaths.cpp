/*
 * Creates folders and files and records each one in a WrittenPaths list. MakeFolders recurses up
 * to the topmost missing folder first, so folders are listed parent before child. WriteListedFile
 * makes the parent folders, notes whether the target was already present, writes through
 * FileWriter, and lists the file last.
 */
#include "WrittenPaths.h"
#include "SafeWrite.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace platform {

namespace {

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

bool MakeFolders(std::string path, WrittenPaths& written, std::string& error) {
    // Trailing slashes are dropped but a lone "/" is kept, so "a/b//" becomes "a/b" while "/"
    // stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path.empty() || IsFolder(path))
        return true;
    // Host paths: only '/' separates, so a '\' in a folder name stays part of it.
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 &&
        !MakeFolders(path.substr(0, slash), written, error))
        return false;
    // EEXIST counts as success only when a folder now stands at path; a file or other entry there
    // is reported as an error.
    if (::mkdir(path.c_str(), 0777) != 0 && !(errno == EEXIST && IsFolder(path))) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    written.push_back({path, true, false});
    return true;
}

bool WriteListedFile(const std::string& path, std::string_view bytes, mode_t newMode,
                     WrittenPaths& written, std::string& error) {
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 &&
        !MakeFolders(path.substr(0, slash), written, error))
        return false;
    struct stat info {};
    // lstat is used so that a link at path counts as existing in its own right, whatever it points
    // to.
    const bool existed = ::lstat(path.c_str(), &info) == 0;
    FileWriter writer;
    if (!writer.Open(path, error, newMode) || !writer.Write(bytes, error) || !writer.Commit(error))
        return false;
    written.push_back({path, false, existed});
    return true;
}

} // namespace platform
