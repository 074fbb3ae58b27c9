// The files and folders an installation step put on the machine, kept so that an uninstall
// or a rollback can take exactly those away again.
//
// Paths are listed in the order they appeared, a folder before anything inside it, so
// removing them in reverse order (a folder only once it is empty) undoes the step.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

struct WrittenPath {
    std::string Path;
    bool Folder = false;
    // The path was there before the step and was replaced (files only; a folder that was
    // already there is not listed). An uninstall removes such a file only when an earlier
    // installation of the product is known to have written it.
    bool Existed = false;
};

using WrittenPaths = std::vector<WrittenPath>;

// Creates path and any missing folders above it, listing each folder it created. False
// with the reason in error; folders created before the failure stay listed.
bool MakeFolders(std::string path, WrittenPaths& written, std::string& error);

// Writes bytes to path through FileWriter (a new file gets newMode less the umask),
// creating missing folders above it first, and lists what it created or replaced. False
// with the reason in error.
bool WriteListedFile(const std::string& path, std::string_view bytes, mode_t newMode,
                     WrittenPaths& written, std::string& error);

} // namespace platform
