/*
 * Finds the window module in the running program's folder and loads it with every symbol bound at
 * once and kept out of the global scope. It then hands the program's arguments to the module's
 * exported entry, whose result becomes the exit code.
 */
#include "WindowModule.h"

#include "CommandLine.h"

#include "platform/Paths.h"

#include <dlfcn.h>
#include <iostream>

int RunWindowModule(int argc, char** argv) {
    const std::string path =
        platform::ExtractFilePath(platform::ProgramFilePath()) + WindowModuleName;
    // Kept loaded until the process ends: its objects live until then.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = module ? dlsym(module, WindowModuleEntry) : nullptr;
    if (!entry) {
        // Covers both a failed load and a missing entry.
        const char* reason = dlerror();
        std::cerr << ProgramName << ": cannot load the editor window from " << path << ": "
                  << (reason ? reason : "no entry") << '\n';
        return 1;
    }
    return reinterpret_cast<WindowModuleMain*>(entry)(argc, argv);
}
