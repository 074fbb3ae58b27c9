/*
 * Uninstalls from an installation's record file and runs the uninstall program from the command
 * line. UninstallFromRecord reads the leading KEY=value header lines into an InstallSession. It
 * passes the remaining lines to the session's rollback steps, starting from the last line. It then
 * removes the listed folders, deepest first, and reports the listed paths that are still on disk.
 * RunUninstallProgram checks the arguments, finds the record, asks for confirmation and reports
 * the outcome in a dialog or on the console.
 */
#include "installer/wizard/Uninstall.h"

#include "installer/wizard/InstallSession.h"
#include "installer/wizard/InstallerCommands.h"
#include "installer/wizard/ModalSeams.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace wizard {

namespace {

// The header is the run of leading lines that start with one of these keys followed by '='; the
// first line that matches none of them starts the body.
const char* const HeaderKeys[] = {"PROJECT_NAME", "PROJECT_GROUP", "PROJECT_ID", "PROJECT_VER",
                                  "DESTINATION",  "INSTALLED",     "MODULES"};

// The header value of a line "KEY=value"; false for any other line.
bool HeaderValue(const std::string& line, std::string& key, std::string& value) {
    // If a prefix matches but ParseRecordValue rejects its value, the line does not count as a
    // header line, so the header ends there.
    for (const char* name : HeaderKeys) {
        const std::string prefix = std::string(name) + "=";
        if (line.compare(0, prefix.size(), prefix) == 0)
            if (ParseRecordValue(std::string_view(line).substr(prefix.size()), value)) {
                key = name;
                return true;
            }
    }
    return false;
}

// lstat is used, so a symbolic link counts as present even when its target is gone.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// An empty or absolute path is kept as given. A relative name is tried in the program's own folder
// first and is otherwise left relative to the current folder.
std::string RecordPath(const std::string& given) {
    if (given.empty() || platform::IsAbsolutePath(given))
        return given;
    // The uninstall entry names the record beside the program.
    const std::string beside = platform::ExtractFilePath(platform::ProgramFilePath()) + given;
    return platform::FileExists(beside) ? beside : given;
}

} // namespace

bool UninstallFromRecord(const std::string& path, std::ostream* progress, UninstallResult& result,
                         std::string& error) {
    Lines lines;
    if (!platform::ReadFileLines(path, lines, &error))
        return false;
    InstallSession session;
    // first ends up as the count of header lines, which is also the index of the first body line.
    size_t first = 0;
    for (std::string key, value; first < lines.size() && HeaderValue(lines[first], key, value);
         ++first) {
        if (key == "PROJECT_NAME")
            session.ProjectName = value;
        else if (key == "PROJECT_ID")
            session.ProjectId = value;
        else if (key == "DESTINATION")
            session.Destination = value;
    }
    // Only these two header values are required; of the other keys, only PROJECT_NAME is stored.
    if (session.ProjectId.empty() || session.Destination.empty()) {
        error = path + " is not the record of an installation";
        return false;
    }
    result.ProjectName = session.ProjectName;
    session.Process.assign(lines.begin() + long(first), lines.end());
    if (progress)
        session.ShowProgress = [&] { *progress << session.ProgressLine << "\n"; };
    // The rollback walks the body from its last line backwards; an empty body gives -1.
    session.ProcessIndex = int(session.Process.size()) - 1;
    // Steps repeat until one returns anything other than Next.
    while (session.WMInstallStep(InstallStep::Rollback) == StepResult::Next) {
    }
    // Folders an earlier installation listed stand in front of the newer lines, so one
    // may have been tried before a folder inside it went: the deepest go first now.
    std::vector<std::string> folders;
    for (const std::string& text : session.Process) {
        UninstallLine line;
        if (ParseUninstallLine(text, line) && line.Kind == "MAKEDIR" && !line.Arguments.empty())
            folders.push_back(ExcludeSlash(DiskPath(line.Arguments[0])));
    }
    // Sorting by length, longest first, puts each folder ahead of its parent, e.g. /a/b/c before
    // /a/b. rmdir fails on a folder that is not empty, and such a folder stays.
    std::sort(folders.begin(), folders.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& folder : folders)
        ::rmdir(folder.c_str());
    // Every listed FILE or MAKEDIR path still present after the rollback is reported in
    // result.Left.
    for (const std::string& text : session.Process) {
        UninstallLine line;
        if (ParseUninstallLine(text, line) && (line.Kind == "FILE" || line.Kind == "MAKEDIR") &&
            !line.Arguments.empty() && Exists(DiskPath(line.Arguments[0])))
            result.Left.push_back(DiskPath(line.Arguments[0]));
    }
    return true;
}

int RunUninstallProgram(const std::vector<std::string>& args, bool windowed) {
    std::string record;
    for (const std::string& arg : args) {
        // --silent is accepted anywhere and skipped; whether dialogs appear depends only on
        // windowed.
        if (arg == "--silent")
            continue;
        // A second record name or any other "--" option gives the usage text and exit code 2.
        if (!record.empty() || arg.starts_with("--")) {
            std::cerr << "usage: uninstall RECORD [--silent]\n";
            return 2;
        }
        record = arg;
    }
    if (record.empty()) {
        std::cerr << "usage: uninstall RECORD [--silent]\n";
        return 2;
    }
    record = RecordPath(record);
    if (windowed) {
        Lines lines;
        std::string name = "the product";
        // A read failure is ignored here, so the default name stays; UninstallFromRecord reports
        // the error afterwards.
        platform::ReadFileLines(record, lines);
        for (std::string key, value; const std::string& line : lines)
            if (HeaderValue(line, key, value) && key == "PROJECT_NAME")
                name = value;
        // Answering anything but Yes returns 1 before anything is removed.
        if (ShowMessage(nullptr, {"Do you want to remove " + name + " and all of its parts?",
                                  "Uninstall", MessageIcon::Question, MessageButtons::YesNo}) !=
            ResultYes)
            return 1;
    }
    UninstallResult result;
    std::string error;
    // Progress lines go to standard output only when no window is used.
    if (!UninstallFromRecord(record, windowed ? nullptr : &std::cout, result, error)) {
        if (windowed)
            ShowMessage(nullptr, {error, "Uninstall", MessageIcon::Error, MessageButtons::Ok});
        std::cerr << "uninstall: " << error << "\n";
        return 1;
    }
    std::string done = result.ProjectName + " has been removed.";
    for (const std::string& left : result.Left)
        done += "\rLeft in place (not empty): " + left;
    if (windowed)
        ShowMessage(nullptr, {done, "Uninstall", MessageIcon::Information, MessageButtons::Ok});
    else
        std::cout << done << "\n";
    return 0;
}

namespace {

int RunUninstallCommand(const std::vector<std::string>& args) {
    return RunUninstallProgram(args, false);
}

// The --uninstall command always runs without dialogs.
const CommandRegistration uninstallCommand{"--uninstall", "--uninstall RECORD",
                                           RunUninstallCommand};

} // namespace

} // namespace wizard
