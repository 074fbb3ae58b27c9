// The editor window and the commands that draw live in a module beside the program, which
// the program loads only when it needs them: a command that only reads and writes files
// then starts without the window and graphics libraries.
#pragma once

// The module's file name, beside the program.
constexpr const char* WindowModuleName = "TevanoChemWindow.so";

// The entry the module exports: runs the command named by the parameters, or the editor
// window when none is named, and returns the program's exit code.
constexpr const char* WindowModuleEntry = "TevanoChemWindowMain";
using WindowModuleMain = int(int argc, char** argv);

// Loads the module from the program's folder and runs its entry; 1, after a message on
// stderr, when it cannot be loaded.
int RunWindowModule(int argc, char** argv);
