// Program entry of the molecule editor: a headless command that needs no drawing runs
// here; the window and the drawing commands run in the window module, which is loaded
// only for them.
#include "editor/cli/CommandLine.h"
#include "editor/cli/WindowModule.h"

namespace {

// The window module's commands, named here so that the first switch naming a command
// picks it however the commands are split between the program and the module.
const RegisteredCommand thumbnails{{"--thumbnails", "", "", nullptr}};
const RegisteredCommand render{{"--render", "", "", nullptr}};

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> parameters(argv + 1, argv + argc);
    if (const Command* command = FindCommand(parameters); command && command->Run)
        return RunCommand(*command, parameters);
    return RunWindowModule(argc, argv);
}
