/*
 * Writes a file through a temporary sibling that replaces the target by a rename only after every
 * byte is written. Open resolves links and checks the target, Write appends, and Commit closes and
 * renames. The destructor removes the temporary whenever Commit has not succeeded. Calls run Open,
 * any number of Writes, then Commit, and CopyFile drives them for one source file.
 */
#include "SafeWrite.h"
#include "Paths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Deeper chains than this are taken for a loop, as the system itself does.
constexpr int MaxLinkDepth = 40;

// The path with the system's message for an error code, errno by default.
std::string Reason(const std::string& path, int error = errno) {
    return path + ": " + std::strerror(error);
}

// The umask can only be read by setting it, so it is set to 0 and restored at once.
mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The path that path names once every link is followed (the file need not exist). False
// with the reason in error for a link loop.
bool FollowLinks(std::string path, std::string& resolved, std::string& error) {
    for (int depth = 0; depth < MaxLinkDepth; ++depth) {
        struct stat info {};
        // A path that lstat cannot read, a missing file for one, ends the chain as it is.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            resolved = std::move(path);
            return true;
        }
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
        if (n < 0) {
            error = Reason(path);
            return false;
        }
        const std::string next(buffer, size_t(n));
        // A relative link target is taken inside the link's folder: a link "/a/b/l" pointing to
        // "x" gives "/a/b/x".
        path = !next.empty() && next.front() == '/' ? next
                                                    : path.substr(0, path.rfind('/') + 1) + next;
    }
    error = Reason(path, ELOOP);
    return false;
}

} // namespace

FileWriter::~FileWriter() {
    if (fd >= 0)
        ::close(fd);
    if (!temporary.empty())
        ::unlink(temporary.c_str());
}

bool FileWriter::Open(const std::string& path, std::string& error, mode_t newMode) {
    if (!FollowLinks(path, target, error))
        return false;
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) {
        error = target + " is a folder";
        return false;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        error = target + " is not a regular file (a device, FIFO or socket); nothing was written";
        return false;
    }
    if (exists && !IsFileWritable(target)) {
        error = target + " is read-only";
        return false;
    }
    // The temporary sits in the target's folder so that the rename stays on one file system and
    // replaces the file in one step. mkstemp fills in the X's and creates the file.
    temporary = target.substr(0, target.rfind('/') + 1) + ".tevano-XXXXXX";
    fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = Reason(target);
        temporary.clear();
        return false;
    }
    // An existing file keeps all its mode bits. A new file takes newMode less the umask: 0666 with
    // umask 022 gives 0644.
    const mode_t mode = exists ? (info.st_mode & 07777) : (newMode & 0777 & ~CurrentUmask());
    if (::fchmod(fd, mode) != 0) {
        error = Reason(target);
        return false;
    }
    return true;
}

// Loops because write may take only part of the bytes; a write of zero bytes is reported as EIO.
bool FileWriter::Write(std::string_view bytes, std::string& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = Reason(target, n < 0 ? errno : EIO);
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// fd is cleared before the close so the destructor never closes it again. temporary is cleared
// only after the rename, so a failed commit leaves the temporary for the destructor to remove.
bool FileWriter::Commit(std::string& error) {
    // No sync to disk: a batch of hundreds of files would wait on the disk for each one.
    const int closing = fd;
    fd = -1;
    if (::close(closing) != 0 || ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = Reason(target);
        return false;
    }
    temporary.clear();
    return true;
}

bool CopyFile(const std::string& source, const std::string& destination, std::string& error) {
    // Opened without waiting, so a FIFO in place of the source cannot hang the copy.
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) {
        error = Reason(source);
        return false;
    }
    struct stat info {};
    bool ok = true;
    if (::fstat(in, &info) != 0) {
        error = Reason(source);
        ok = false;
    } else if (!S_ISREG(info.st_mode)) {
        error = source + " is not a regular file";
        ok = false;
    }
    FileWriter writer;
    // Open runs only after the source checks passed; a new destination takes the source's 0777
    // bits.
    ok = ok && writer.Open(destination, error, info.st_mode & 0777);
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = Reason(source);
            ok = false;
        }
        // Zero bytes read marks the end of the source.
        if (n <= 0)
            break;
        ok = writer.Write(std::string_view(buffer, size_t(n)), error);
    }
    ::close(in);
    return ok && writer.Commit(error);
}

} // namespace platform
