// The choices of the wizard's pages given on the command line, for the headless commands
// that install or show what an installation would do:
//   [--dest DIR] [--modules ID,ID] [--lang CODE] [--doc program|documents|shared] [--no-assoc]
#pragma once

#include "installer/wizard/InstallSession.h"

#include <string>
#include <vector>

namespace wizard {

struct InstallChoices {
    std::string Destination;
    bool HasModules = false;
    std::string Modules;
    std::string Language;
    bool HasLanguage = false;
    DocChoice Doc = DocChoice::Program;
    bool Associate = true;
};

// False with the reason for an unknown option or a missing or wrong value.
bool ParseInstallChoices(const std::vector<std::string>& args, InstallChoices& choices,
                         std::string& error);

// Starts the session over the running installer and walks its pages with the choices, up
// to the progress page. A missing destination is made and recorded only with
// makeDestination (a dry run changes nothing). Returns 0, or the exit code with the
// reason in error: 2 for a choice the setup does not offer, 1 for anything else.
int ApplyInstallChoices(InstallSession& session, const InstallChoices& choices,
                        bool makeDestination, std::string& error);

// ParseInstallChoices and ApplyInstallChoices for a headless command: 0, or the exit code
// with the reason printed as "install: reason".
int StartHeadless(const std::vector<std::string>& args, InstallSession& session,
                  bool makeDestination);

} // namespace wizard
