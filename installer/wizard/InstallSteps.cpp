// The steps of the progress and abort pages: building the job list one job line at a
// time, carrying it out one record at a time, saving the uninstall record, and undoing
// the records carried out when the user aborts. The wizard window posts each step as an
// event of its own; the silent installation runs them in a loop.
#include "installer/package/PackageFormat.h"
#include "installer/package/PackageReader.h"
#include "installer/wizard/InstallSession.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "shared/Texts.h"

#include <algorithm>

namespace wizard {

void InstallSession::SetProgressLine(std::string line) {
    ProgressLine = std::move(line);
    if (ShowProgress)
        ShowProgress();
}

void InstallSession::Wait(int ms) const {
    if (Pause)
        Pause(ms);
}

std::string InstallSession::RelativeToDestination(const std::string& path) const {
    const std::string root = IncludeSlash(Destination);
    if (!root.empty() && path.size() > root.size() && path.compare(0, root.size(), root) == 0)
        return path.substr(root.size());
    return ExcludeSlash(path);
}

std::string InstallSession::UninstallRecordPath() const {
    return IncludeSlash(Destination) + "system/" + ProjectId + ".ins";
}

void InstallSession::StartProcess() {
    Process.clear();
    ProcessIndex = -1;
    LastAttempted = -1;
    PageRecords = int(Jobs.Records().size());
    ProcessStarted = true;
    CopyMax = 0;
    CopyProgress = 0;
    RemoveProgress = 0;
    StepError.clear();
    Saving = false;
    JobIndex = 0;
    NextStep = InstallStep::Build;
    EarlierRecord.clear();
    platform::ReadFileLines(UninstallRecordPath(), EarlierRecord);
}

StepResult InstallSession::WMInstallStep(InstallStep kind) {
    switch (kind) {
    case InstallStep::Build:
        return BuildStep();
    case InstallStep::Run:
        return RunStep();
    case InstallStep::Rollback:
        return RollbackStep();
    }
    return StepResult::Ignored;
}

StepResult InstallSession::BuildStep() {
    if (Aborted)
        return StepResult::Ignored;
    try {
        lbJobClick();
    } catch (const std::exception& error) {
        StepError = error.what();
        return StepResult::Failed;
    }
    if (JobIndex >= 0 && JobIndex + 1 < int(JobScript.size())) {
        ++JobIndex;
        Wait(1);
        NextStep = InstallStep::Build;
        return Aborted ? StepResult::Ignored : StepResult::Next;
    }
    Process = Jobs.Records();
    AddAssociationFilesRecord();
    CopyMax = Jobs.TotalWeight;
    SetProgressLine(Labels.Copy);
    ProcessIndex = 0;
    Wait(1);
    NextStep = InstallStep::Run;
    return Aborted ? StepResult::Ignored : StepResult::Next;
}

StepResult InstallSession::RunStep() {
    if (Aborted)
        return StepResult::Ignored;
    try {
        RunJobRecord();
    } catch (const std::exception& error) {
        StepError = error.what();
        return StepResult::Failed;
    }
    if (ProcessIndex + 1 < int(Process.size())) {
        ++ProcessIndex;
        Wait(10);
        NextStep = InstallStep::Run;
        return Aborted ? StepResult::Ignored : StepResult::Next;
    }
    return FinishRun();
}

StepResult InstallSession::FinishRun() {
    Saving = true;
    SetProgressLine(Labels.Saving);
    // Once saving begins the installation is complete: an abort now has nothing to undo.
    LastAttempted = int(Process.size()) - 1;
    ProcessIndex = int(Process.size());
    MakeUninstallLines(false);
    const std::string system = IncludeSlash(Destination) + "system";
    if (!platform::DirectoryExists(system) && !MakeFolderRecorded(system))
        StepError = "cannot create the folder " + system;
    // A record file that cannot be written is reported, but the product is installed.
    SaveUninstallRecord(UninstallRecordPath());
    LastAttempted = int(Process.size()) - 1;
    return StepResult::Ready;
}

void InstallSession::StartRollback() {
    // The records the pages carried out before the run (the destination folders) are
    // undone even when the run never began.
    const int pageRecords = ProcessStarted ? PageRecords : int(Jobs.Records().size());
    const int start = std::max(LastAttempted, pageRecords - 1);
    if (Process.empty())
        Process = Jobs.Records();
    MakeUninstallLines(true);
    ProcessIndex = std::min(start, int(Process.size()) - 1);
    RemoveProgress = CopyProgress;
    NextStep = InstallStep::Rollback;
}

StepResult InstallSession::RollbackStep() {
    if (ProcessIndex < 0)
        return StepResult::Close;
    UndoJobRecord();
    if (ProcessIndex == 0)
        return StepResult::Close;
    --ProcessIndex;
    Wait(10);
    NextStep = InstallStep::Rollback;
    return StepResult::Next;
}

void InstallSession::MakeUninstallLines(bool withSizes) {
    Process = wizard::MakeUninstallLines(Process, withSizes);
}

void InstallSession::InsertBeforeCurrent(const std::string& record) {
    const int at = std::clamp(ProcessIndex, 0, int(Process.size()));
    // While saving, the job list already holds uninstall lines.
    Process.insert(Process.begin() + at,
                   Saving ? wizard::MakeUninstallLines({record}, false).front() : record);
    ++ProcessIndex;
    LastAttempted = ProcessIndex;
}

void InstallSession::MarkCurrentKept() {
    // Records of the pages were carried out by them, so what they name is ours.
    if (ProcessIndex >= PageRecords && ProcessIndex < int(Process.size()))
        Process[size_t(ProcessIndex)] = KeptRecord(Process[size_t(ProcessIndex)]);
}

bool InstallSession::MakeFolderRecorded(const std::string& folder, bool ownRecord) {
    // Topmost first, so the rollback removes them deepest first.
    std::vector<std::string> missing = MissingFolders(folder);
    if (!platform::ForceDirectories(ExcludeSlash(folder)))
        return false;
    if (ownRecord && !missing.empty())
        missing.pop_back();
    for (const std::string& made : missing)
        InsertBeforeCurrent(FormatJobRecord({{"MAKEDIR", made, "1"}, ""}));
    return true;
}

bool InstallSession::OpenKeyRecorded(platform::RegistryRoot root, const std::string& rootName,
                                     const std::string& key, bool ownRecord) {
    if (Registry.KeyExists(root, key))
        return true;
    std::string topmost = ExcludeSlash(key);
    for (;;) {
        const size_t slash = topmost.find_last_of('\\');
        if (slash == std::string::npos || Registry.KeyExists(root, topmost.substr(0, slash)))
            break;
        topmost.erase(slash);
    }
    if (!Registry.OpenKey(root, key, true))
        return false;
    if (!ownRecord || !SameTextAscii(ExcludeSlash(topmost), ExcludeSlash(key)))
        InsertBeforeCurrent(FormatJobRecord({{"CREATEKEY", rootName, topmost + "\\", "1"}, ""}));
    return true;
}

} // namespace wizard
