// install --silent: installs with the choices given on the command line, without a window
// and without the window's pauses, through the same steps as the progress page. Each
// progress line is printed. On success the exit code is 0; when a record cannot be
// carried out or the uninstall record cannot be saved, what was done is rolled back and
// the exit code is 1, with the reason on the error output.
#include "installer/wizard/InstallChoices.h"
#include "installer/wizard/InstallerCommands.h"

#include <iostream>

namespace wizard {

namespace {

void RollBack(InstallSession& session) {
    session.StartRollback();
    while (session.WMInstallStep(InstallStep::Rollback) == StepResult::Next) {
    }
}

int RunSilent(const std::vector<std::string>& args) {
    InstallSession session;
    session.ShowProgress = [&session] { std::cout << session.ProgressLine << "\n"; };
    if (const int code = StartHeadless(args, session, true)) {
        // The destination folders made for the installation go again.
        session.StartProcess();
        RollBack(session);
        return code;
    }
    session.StartProcess();
    StepResult result = StepResult::Next;
    while (result == StepResult::Next)
        result = session.WMInstallStep(session.NextStep);
    if (result == StepResult::Ready && session.StepError.empty()) {
        std::cout << "Installed " << session.ProjectName << " in " << session.Destination << "\n";
        session.FormDestroy();
        return 0;
    }
    std::cerr << "install: " << session.StepError << "\n";
    std::cerr << "install: rolling back\n";
    RollBack(session);
    session.FormDestroy();
    return 1;
}

const CommandRegistration silentCommand{
    "--silent",
    "--silent --dest DIR [--modules ID,ID] [--lang CODE] [--doc program|documents|shared] "
    "[--no-assoc]",
    RunSilent};

} // namespace

} // namespace wizard
