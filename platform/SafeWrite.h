// The one way the programs write a file that a user, a script or a package names: the
// editor's saves, the installer's entries and copies.
//
// A link is written through to the file it names (the link stays), and an existing file
// keeps its mode. The new content goes to a temporary file in the target's folder and
// replaces the file by a rename once complete, so a write that fails halfway leaves the
// earlier file as it was. Only regular files are replaced: a folder, a read-only file and
// anything else (a FIFO, a device, a socket) are refused and left untouched.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

class FileWriter {
public:
    FileWriter() = default;
    // Removes the temporary file unless the write was committed.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Prepares to replace path. A file that does not exist yet is created with newMode
    // (less the umask). False with the reason in error when path may not be written.
    bool Open(const std::string& path, std::string& error, mode_t newMode = 0666);
    // Appends bytes; false with the reason in error.
    bool Write(std::string_view bytes, std::string& error);
    // Puts the new content in place; false with the reason in error.
    bool Commit(std::string& error);

private:
    int fd = -1;
    std::string target;
    std::string temporary;
};

// Copies the regular file source to destination as FileWriter writes it; a new file takes
// the source's permissions. False with the reason in error.
bool CopyFile(const std::string& source, const std::string& destination, std::string& error);

} // namespace platform
