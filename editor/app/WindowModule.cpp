// Entry of the window module the program loads (editor/cli/WindowModule.h): every command,
// the drawing ones included, and the editor window.
#include "StartUp.h"

#include "editor/cli/CommandLine.h"
#include "editor/cli/WindowModule.h"

extern "C" int TevanoChemWindowMain(int argc, char** argv) {
    const std::vector<std::string> parameters(argv + 1, argv + argc);
    if (const Command* command = FindCommand(parameters))
        return RunCommand(*command, parameters);
    return RunEditor(argc, argv);
}

static_assert(std::is_same_v<decltype(TevanoChemWindowMain), WindowModuleMain>);
