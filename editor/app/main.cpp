// Program entry of the molecule editor: a headless command when one is named, the editor
// window otherwise.
#include "CommandLine.h"
#include "StartUp.h"

int main(int argc, char** argv) {
    const std::vector<std::string> parameters(argv + 1, argv + argc);
    if (const Command* command = FindCommand(parameters))
        return RunCommand(*command, parameters);
    return RunEditor(argc, argv);
}
