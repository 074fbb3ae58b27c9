/*
 * Turns the headless commands' options into the choices the wizard's pages would make.
 * ParseInstallChoices only reads the argument list. ApplyInstallChoices opens the session over the
 * running program, then in turn sets the language, prepares the install, checks the modules,
 * settles the destination and its writability, and prepares processing. StartHeadless chains the
 * two and prints any reason. Exit code 2 marks a bad option or a choice the setup does not offer;
 * 1 marks a failure of the setup, the package or the disk.
 */
#include "installer/wizard/InstallChoices.h"

#include "installer/package/PackageFormat.h"
#include "platform/Paths.h"
#include "shared/Texts.h"

#include <iostream>

namespace wizard {

bool ParseInstallChoices(const std::vector<std::string>& args, InstallChoices& choices,
                         std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // --no-assoc is the only option that takes no value.
        if (option == "--no-assoc") {
            choices.Associate = false;
            continue;
        }
        if (option != "--dest" && option != "--modules" && option != "--lang" &&
            option != "--doc") {
            error = "unknown option " + option;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = option + " needs a value";
            return false;
        }
        // The next argument is taken as the value even when it starts with "--": "--dest --lang"
        // sets Destination to "--lang". A repeated option overwrites the earlier value.
        const std::string& value = args[++i];
        if (option == "--dest") {
            choices.Destination = value;
        } else if (option == "--modules") {
            choices.HasModules = true;
            choices.Modules = value;
        } else if (option == "--lang") {
            choices.HasLanguage = true;
            choices.Language = value;
        } else if (value == "program" || value == "documents" || value == "shared") {
            choices.Doc = value == "program"     ? DocChoice::Program
                          : value == "documents" ? DocChoice::Documents
                                                 : DocChoice::Shared;
        } else {
            error = "--doc takes program, documents or shared";
            return false;
        }
    }
    return true;
}

int ApplyInstallChoices(InstallSession& session, const InstallChoices& choices,
                        bool makeDestination, std::string& error) {
    try {
        session.FormCreate(platform::ProgramFilePath());
        if (choices.HasLanguage) {
            // A setup that lists no languages accepts any code.
            bool listed = session.Languages.empty();
            for (const std::string& line : session.Languages)
                listed = listed || SameTextAscii(GetField(line, 1, '='), choices.Language);
            if (!listed) {
                error = "the setup offers no language " + choices.Language;
                return 2;
            }
            // SetLanguage rebuilds the module list with every module checked, so it must run
            // before ChooseModules, or the chosen modules would be reset.
            session.SetLanguage(UpperAscii(choices.Language));
        }
        if (!session.PrepareInstall()) {
            error = InstallSession::MissingScriptText();
            return 1;
        }
        // Every choice is checked before anything is made.
        if (choices.HasModules && !session.ChooseModules(choices.Modules, error))
            return 2;
        // --dest replaces the destination PrepareInstall built from DSTPATH and PROJECT_ROOT.
        if (!choices.Destination.empty())
            session.Destination = IncludeSlash(choices.Destination);
        // The destination page asks to create a missing destination and records that.
        if (makeDestination && !platform::IsAbsolutePath(session.Destination)) {
            error = "the destination must be an absolute path: " + session.Destination;
            return 2;
        }
        if (!platform::DirectoryExists(session.Destination)) {
            if (!makeDestination) {
                // In a dry run nothing is created; the folder only gets its MAKEDIR record, so the
                // job list still shows it being made.
                session.RecordDestinationFolder();
            } else if (!session.MakeDestinationFolder()) {
                error = "cannot create the folder " + session.Destination;
                return 1;
            }
        }
        if (makeDestination && !InstallSession::CanWriteTo(session.Destination)) {
            error = "cannot write to " + session.Destination;
            return 1;
        }
        session.Doc = choices.Doc;
        // The single flag checks or clears every association at once.
        session.AssocChecked.fill(choices.Associate);
        session.PrepareProcess();
    } catch (const package::PackageError& e) {
        error = e.what();
        return 1;
    }
    return 0;
}

int StartHeadless(const std::vector<std::string>& args, InstallSession& session,
                  bool makeDestination) {
    InstallChoices choices;
    std::string error;
    int code = ParseInstallChoices(args, choices, error) ? 0 : 2;
    if (code == 0)
        code = ApplyInstallChoices(session, choices, makeDestination, error);
    if (code != 0)
        std::cerr << "install: " << error << "\n";
    return code;
}

} // namespace wizard
