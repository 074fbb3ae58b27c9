// Every path that writes a file the user named behaves alike: it writes through a link to
// the file the link names and keeps that file's mode, and it refuses a read-only file and
// anything that is not a regular file (a FIFO here), leaving each as it was.
#pragma once

#include <functional>
#include <string>

// write(path) writes expected to path and tells whether it did.
void CheckWriteTargets(const std::function<bool(const std::string& path)>& write,
                       const std::string& expected);
