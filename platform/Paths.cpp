/*
 * Path helpers that accept both '/' and '\\' as separators, so paths written in either style can
 * be split, compared and resolved. FindPathIgnoringCase rebuilds a path one part at a time. For
 * each part it takes the exact name when it exists, and otherwise the folder entry that matches
 * ignoring ASCII case. Existence checks go through QFileInfo with names decoded by
 * QFile::decodeName, while the case search and the writability check use POSIX calls on the raw
 * bytes.
 */
#include "Paths.h"

#include "platform/AsciiText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Gives Qt the byte path decoded as a local file name, so QFileInfo and QDir see the same file
// that the POSIX calls see.
QString HostName(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

// Scans from the end for either separator kind, so "a\\b/c" gives 3; npos when the path has none.
size_t LastSeparator(std::string_view path) {
    for (size_t i = path.size(); i > 0; --i)
        if (IsPathSeparator(path[i - 1]))
            return i - 1;
    return std::string_view::npos;
}

} // namespace

bool IsPathSeparator(char c) {
    return c == '/' || c == '\\';
}

bool SamePathIgnoringCase(std::string_view a, std::string_view b) {
    const auto fold = [](char c) { return IsPathSeparator(c) ? '/' : LowerAscii(c); };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return fold(x) == fold(y); });
}

// Accepts a Unix root, a UNC start "\\\\" and a drive such as "C:/" or "C:\\"; "C:x" is not
// absolute because a separator must follow the colon.
bool IsAbsolutePath(std::string_view path) {
    if (!path.empty() && path[0] == '/')
        return true;
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\')
        return true;
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) &&
           path[1] == ':' && IsPathSeparator(path[2]);
}

std::string ExtractFilePath(std::string_view path) {
    const size_t sep = LastSeparator(path);
    return sep == std::string_view::npos ? std::string() : std::string(path.substr(0, sep + 1));
}

std::string ExtractFileName(std::string_view path) {
    const size_t sep = LastSeparator(path);
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

// Only the name is searched, so "a.b/c" has no extension; the dot is kept, so "x.mol" gives
// ".mol".
std::string ExtractFileExt(std::string_view path) {
    const std::string name = ExtractFileName(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
    const size_t nameStart = LastSeparator(path) + 1; // npos + 1 == 0
    const size_t dot = path.rfind('.');
    // A dot before the name belongs to a folder and is not cut, so "a.b/c" with ".mol" becomes
    // "a.b/c.mol".
    const size_t cut = (dot == std::string_view::npos || dot < nameStart) ? path.size() : dot;
    return std::string(path.substr(0, cut)) + std::string(ext);
}

std::string WithTrailingSeparator(std::string folder) {
    if (!folder.empty() && !IsPathSeparator(folder.back()))
        folder += HostSeparator;
    return folder;
}

namespace {

// The entry of folder whose name equals part ignoring ASCII letter case, or empty.
std::string MatchInFolder(const std::string& folder, std::string_view part) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()),
                                            ::closedir);
    std::string best;
    if (!dir)
        return best;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || !SameTextAscii(name, part))
            continue;
        // Several entries can differ only in case; the smallest by byte order wins, so the result
        // does not depend on readdir's order.
        if (best.empty() || name < best)
            best = name;
    }
    return best;
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

std::string FindPathIgnoringCase(const std::string& base, std::string_view path) {
    // A path starting with '/' ignores base; otherwise each part is appended to base.
    std::string found = !path.empty() && path[0] == '/' ? "/" : WithTrailingSeparator(base);
    bool any = false;
    for (size_t start = 0; start <= path.size();) {
        size_t end = start;
        while (end < path.size() && !IsPathSeparator(path[end]))
            ++end;
        // Empty parts from doubled or trailing separators are skipped. For example, base "/d" and
        // path "Mol\\A.MOL" give "/d/mol/a.mol" when only that spelling exists.
        if (end > start) {
            const std::string_view part = path.substr(start, end - start);
            std::string next = found + std::string(part);
            // The exact spelling is tried first, so the folder is read only when it is missing.
            if (!PathExists(next)) {
                const std::string match = MatchInFolder(found, part);
                if (match.empty())
                    return {};
                next = found + match;
            }
            found = std::move(next) + HostSeparator;
            any = true;
        }
        start = end + 1;
    }
    // A path made only of separators, or an empty one, names nothing.
    if (!any)
        return {};
    // Drops the separator added after the last part.
    found.pop_back();
    return found;
}

bool FileExists(const std::string& path) {
    const QFileInfo info(HostName(path));
    return info.exists() && !info.isDir();
}

bool DirectoryExists(const std::string& path) {
    return QFileInfo(HostName(path)).isDir();
}

bool IsFileWritable(const std::string& path) {
    // A file without any write permission counts as read-only for the superuser too, as
    // a read-only file does for every user on the system these files come from.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & 0222) == 0)
        return false;
    return ::access(path.c_str(), W_OK) == 0;
}

bool ForceDirectories(const std::string& path) {
    return QDir().mkpath(HostName(path));
}

std::string ProgramFilePath() {
    char buf[4096];
    // readlink does not terminate the buffer, so exactly n bytes are taken; a failure gives an
    // empty string.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

} // namespace platform
