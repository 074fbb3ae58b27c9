// install --dry-run: prints the job list that the progress page would build for the
// given choices, one record per line as the job list holds it, then TotalWeight=N. It
// only reads: no folder, file or registry value is created or changed.
#include "installer/package/PackageFormat.h"
#include "installer/wizard/InstallChoices.h"
#include "installer/wizard/InstallerCommands.h"

#include <iostream>

namespace wizard {

namespace {

int RunDryRun(const std::vector<std::string>& args) {
    InstallSession session;
    if (const int code = StartHeadless(args, session, false))
        return code;
    try {
        session.BuildJobList();
    } catch (const package::PackageError& e) {
        std::cerr << "install: " << e.what() << "\n";
        return 1;
    }
    for (const std::string& record : session.Jobs.Records())
        std::cout << record << "\n";
    std::cout << "TotalWeight=" << session.Jobs.TotalWeight << "\n";
    session.FormDestroy();
    return 0;
}

const CommandRegistration dryRunCommand{
    "--dry-run",
    "--dry-run [--dest DIR] [--modules ID,ID] [--lang CODE] [--doc program|documents|shared] "
    "[--no-assoc]",
    RunDryRun};

} // namespace

} // namespace wizard
