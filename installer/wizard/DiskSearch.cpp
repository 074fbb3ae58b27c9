/*
 * Answers the disk questions that wildcard copies need, using POSIX calls. stat gives a file's
 * size; opendir, readdir and lstat list a folder, with each link described by what it leads to;
 * realpath decides whether a path lies inside a folder; fnmatch matches names without regard to
 * letter case. Each listed entry carries its device and inode, so a caller walking folders can
 * notice one it has already visited.
 */
#include "installer/wizard/DiskSearch.h"

#include "platform/Paths.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fnmatch.h>
#include <memory>
#include <sys/stat.h>

namespace wizard {

bool FileSize(const std::string& path, uint64_t& size) {
    struct stat st;
    // A folder, a missing path or any path stat cannot reach all give false and leave size
    // untouched.
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    size = uint64_t(st.st_size);
    return true;
}

std::vector<DiskEntry> ListFolder(const std::string& folder) {
    std::vector<DiskEntry> entries;
    // The unique_ptr closes the folder on every return, and a folder that cannot be opened gives
    // the same empty list as an empty folder.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return entries;
    const std::string prefix = platform::WithTrailingSeparator(folder);
    while (const dirent* d = ::readdir(dir.get())) {
        const std::string name = d->d_name;
        if (name == "." || name == "..")
            continue;
        // One call for a plain entry; a link is then described by what it leads to.
        const std::string path = prefix + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0)
            continue;
        const bool link = S_ISLNK(st.st_mode);
        // A link whose target is gone fails the second stat and is left out of the list.
        if (link && ::stat(path.c_str(), &st) != 0)
            continue;
        entries.push_back({name, S_ISDIR(st.st_mode), uint64_t(st.st_size), uint64_t(st.st_dev),
                           uint64_t(st.st_ino), link});
    }
    // Names are compared byte by byte, so upper-case names sort before lower-case ones: "Zeta"
    // comes before "alpha".
    std::sort(entries.begin(), entries.end(),
              [](const DiskEntry& a, const DiskEntry& b) { return a.Name < b.Name; });
    return entries;
}

bool LiesInside(const std::string& path, const std::string& folder) {
    char resolvedPath[PATH_MAX], resolvedFolder[PATH_MAX];
    if (!::realpath(path.c_str(), resolvedPath) || !::realpath(folder.c_str(), resolvedFolder))
        return false;
    const std::string_view inside(resolvedPath), root(resolvedFolder);
    // Requiring '/' after the prefix keeps "/opt/ab" from counting as inside "/opt/a". The root
    // "/" already ends in '/', so it needs its own case.
    return inside.starts_with(root) &&
           (inside.size() == root.size() || root == "/" || inside[root.size()] == '/');
}

bool MatchesPattern(const std::string& pattern, const std::string& name) {
    // fnmatch would demand a dot for "*.*", so names without an extension are accepted here
    // instead.
    if (pattern == "*.*")
        return true;
    // With FNM_NOESCAPE a backslash in the pattern is an ordinary character, not an escape.
    return ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0;
}

} // namespace wizard
