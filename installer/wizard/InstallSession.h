// The installer's state from start-up to the progress page, without a window: the setup
// description, the job script and job list, the language, the project values, the
// user's choices and the folders of the system. The wizard window drives it and shows
// what it holds; the headless commands and the tests run it on their own.
#pragma once

#include "installer/wizard/InstallVariables.h"
#include "installer/wizard/JobList.h"
#include "platform/Registry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace wizard {

// Help pages are web pages, opened with the desktop's browser.
inline constexpr const char* HelpFileExtension = ".html";

// The steps of the progress and abort pages, each one posted event in the window.
enum class InstallStep { Build = 1, Run = 2, Rollback = 3 };

// What a step leaves to whoever drives the steps.
enum class StepResult {
    Next,    // post NextStep
    Ready,   // the installation is complete: show the final page
    Close,   // the rollback is complete: close the window
    Failed,  // a record could not be carried out (StepError says why); the chain stops
    Ignored, // the installation was aborted: the step did nothing
};

// An error that stops carrying out the job list, with the reason for the user.
class InstallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The labels of the progress and abort pages, with the page texts' defaults.
struct StepLabels {
    std::string Copy = "Copying: ";
    std::string Folder = "Making directory:";
    std::string Registry = "Updating registry ...";
    std::string Remove = "Uninstall: ";
    std::string Saving = "Saving uninstall information ...";
};

// The folders of path (itself and its parents) that do not exist, topmost first.
std::vector<std::string> MissingFolders(const std::string& path);

struct ModuleItem {
    std::string Name, Description, Id;
    bool Checked = true;
};

class InstallSession {
public:
    Lines SetupLines;
    Lines JobScript; // the job script; JobIndex is the line being expanded
    int JobIndex = -1;
    JobList Jobs;
    Lines Variables;
    Lines Associations; // ".ext=description", one per ASSOCIATE line in script order
    Lines Languages;    // "code=display name" from the setup description
    Lines TempFiles;    // deleted by FormDestroy

    std::string NextPage, PrevPage;
    std::string Destination, TempFolder, StartMenuFolder, DesktopFolder, DocFolder;
    std::string ProjectGroup, ProjectName, ProjectId, ProjectVer, ProjectRoot, ProjectKey;
    bool Aborted = false;
    bool DocChoiceEnabled = false;
    bool HelpAvailable = false; // some language of the setup has a help file
    // Installing for all users, as the superuser does: shortcuts go to the folders of all
    // users instead of the user's own.
    bool AllUsers = ::geteuid() == 0;

    std::vector<ModuleItem> Modules;
    std::string SelectedModules; // checked ids, each followed by a comma
    DocChoice Doc = DocChoice::Program;
    std::array<bool, 4> AssocChecked{true, true, true, true};

    platform::Registry Registry;

    // Carrying out the job list (the steps of the progress and abort pages). Process is
    // the job list being carried out: the built records with the folder and key records
    // inserted while running, turned into uninstall lines for the record file or for a
    // rollback. ProcessIndex is the record being carried out or undone.
    Lines Process;
    int ProcessIndex = -1;
    int LastAttempted = -1; // the last record whose run began
    // The records at the front of the job list that the pages carried out before the run
    // (the destination folder they made).
    int PageRecords = 0;
    bool ProcessStarted = false;
    int64_t CopyMax = 0, CopyProgress = 0, RemoveProgress = 0;
    std::string ProgressLine;
    bool Saving = false; // the job list is done and the uninstall record is being saved
    std::string StepError;
    InstallStep NextStep = InstallStep::Build;
    StepLabels Labels;
    // Told when the progress line changed, so a window repaints it at once.
    std::function<void()> ShowProgress;
    // The pauses between steps (WaitMs in the window); none when empty.
    std::function<void(int ms)> Pause;
    // The lines of an earlier installation's record file at the destination: what it
    // lists was brought by this product and is still removed by the uninstall.
    Lines EarlierRecord;

    // Opens the package appended to installerFile (its folder is the source folder), loads
    // the setup description and the job script, expands wildcard copies and settles the
    // first language. Throws package::PackageError when the package is damaged.
    void FormCreate(const std::string& installerFile);
    // Fills Languages and sets the first one (or none); returns how many there are.
    int LoadLanguages();
    // The help file of a language: "install_" + code + ".html", else "install.html",
    // beside the installer or in the package; empty when there is none.
    static std::string FindHelpFile(const std::string& code);
    // Loads the language's texts and everything that depends on them: the project values,
    // the variables and the module list with every module checked.
    void SetLanguage(const std::string& code);
    // The product values and switches of the setup description's GENERAL section.
    void LoadGeneralValues();
    // Run when the start page is left: lists the file types, resets the navigation and
    // settles the destination and the system folders (those of all users with AllUsers;
    // without a desktop for all users, desktop shortcuts are left out). False when the job script
    // is missing (MissingScriptText says so).
    bool PrepareInstall();
    static std::string MissingScriptText();
    // True when a file can be created in folder (it is removed again).
    static bool CanWriteTo(const std::string& folder);
    // The selected modules from the checked items.
    void UpdateSelectedModules();
    // Checks exactly the modules of a comma-separated list of ids, compared as the
    // selected modules are (trimmed, letter case ignored); false with the reason when
    // one of them is not offered.
    bool ChooseModules(const std::string& list, std::string& error);
    // Records that the destination page makes the destination folder.
    void RecordDestinationFolder();
    // Makes the destination folder with its missing parents and records each folder made,
    // so the rollback and the uninstall remove them; false when it cannot be made.
    bool MakeDestinationFolder();
    // The project key and the variables with the user's final choices; run as the
    // progress page starts, before the job list is built.
    void PrepareProcess();
    void BuildVariables();
    // Expands the job line at JobIndex into the job list.
    void lbJobClick();
    // Expands the whole job script.
    void BuildJobList();
    // The steps (InstallSteps.cpp). StartProcess starts building the job list; each step
    // carries out one job line, one record or one rollback line and tells what follows.
    void StartProcess();
    StepResult WMInstallStep(InstallStep kind);
    // Turns the job list into uninstall lines with sizes and sets the rollback to start at
    // the last record attempted.
    void StartRollback();
    // Carries out the record at ProcessIndex; throws InstallError (or
    // package::PackageError for a damaged entry) when it cannot.
    void RunJobRecord();
    // Undoes the uninstall line at ProcessIndex.
    void UndoJobRecord();
    // Replaces every record of the job list by its uninstall line.
    void MakeUninstallLines(bool withSizes);
    // Writes the project key values, the uninstall entry, the uninstall program and the
    // record file at path; false with StepError set when a step failed.
    bool SaveUninstallRecord(const std::string& path);
    // The record file of the installation: the system folder + ProjectId + ".ins".
    std::string UninstallRecordPath() const;

    // Deletes the temporary files and closes the package.
    void FormDestroy();

private:
    JobContext Context() const;
    void SetProgressLine(std::string line);
    void Wait(int ms) const;
    std::string RelativeToDestination(const std::string& path) const;
    StepResult BuildStep();
    StepResult RunStep();
    StepResult RollbackStep();
    StepResult FinishRun();
    // Makes folder with its missing parents, inserting a MAKEDIR record for each made
    // folder before the current record (but the folder itself when the current record is
    // its own); false when it could not be made.
    bool MakeFolderRecorded(const std::string& folder, bool ownRecord = false);
    // Opens the key, creating it and its missing parents; a CREATEKEY record for the
    // topmost key made goes before the current record unless it is the record's own key.
    bool OpenKeyRecorded(platform::RegistryRoot root, const std::string& rootName,
                         const std::string& key, bool ownRecord);
    void InsertBeforeCurrent(const std::string& record);
    void MarkCurrentKept();
    void CopyRecord(const JobRecord& record);
    void SetKeyRecord(const std::vector<std::string>& f);
    // The desktop files of the associations (AssociationFiles.cpp): the DESKTOP record at
    // the end of the job list, and carrying it out.
    void AddAssociationFilesRecord();
    void AssociationFilesRecord(const std::string& program, const std::string& extensions);
    // For the record file: a path or key the earlier record lists.
    bool EarlierListed(const UninstallLine& line) const;
};

} // namespace wizard
