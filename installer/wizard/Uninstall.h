// The uninstall: reads an installation's record file and undoes what it lists, last line
// first, with the care of the rollback (what the installation found in place stays, and
// a folder goes only once it is empty).
//
// The program is the installer's own, written as "uninstall" into the product's system
// folder; under that name it uninstalls: `uninstall RECORD [--silent]`, RECORD being the
// record file's name in the program's folder or a path. Without --silent it asks first
// and says when it is done. `install --uninstall RECORD` does the same silently.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace wizard {

struct UninstallResult {
    std::string ProjectName;
    std::vector<std::string> Left; // listed files and folders still there (not empty)
};

// Undoes the record at path; progress lines go to progress when given. False with the
// reason in error when the file is not an installation's record.
bool UninstallFromRecord(const std::string& path, std::ostream* progress, UninstallResult& result,
                         std::string& error);

// The uninstall program's run with its parameters; the exit code.
int RunUninstallProgram(const std::vector<std::string>& args, bool windowed);

} // namespace wizard
