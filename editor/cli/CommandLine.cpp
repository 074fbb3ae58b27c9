/*
 * Keeps the table of registered commands, which the static RegisteredCommand objects fill before
 * main runs. It classifies parameters as switches or files, finds the command named by the first
 * matching switch, and splits the parameters for that command's Run function. PrintUsage lists the
 * table sorted by switch.
 */
#include "CommandLine.h"

#include "shared/Texts.h"

#include <algorithm>
#include <iostream>

namespace {

// Filled by the registrations before main runs; a function-local list so that it exists
// whichever file registers first.
std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}

} // namespace

RegisteredCommand::RegisteredCommand(const Command& command) {
    Commands().push_back(command);
}

bool IsSwitchParameter(std::string_view parameter) {
    if (parameter.starts_with("--"))
        return true;
    // "/NOSPLASH" and a lone "/" are switches, but "/home/a.chem" is a file because of its second
    // slash.
    return parameter.starts_with('/') && parameter.find('/', 1) == std::string_view::npos;
}

const Command* FindCommand(const std::vector<std::string>& parameters) {
    for (const std::string& parameter : parameters) {
        if (!IsSwitchParameter(parameter))
            continue;
        // Only the first switch that names a command counts; unknown switches before it are
        // skipped.
        for (const Command& command : Commands())
            if (SameTextAscii(parameter, command.Switch))
                return &command;
    }
    return nullptr;
}

int RunCommand(const Command& command, const std::vector<std::string>& parameters) {
    CommandParameters split;
    bool named = false;
    for (const std::string& parameter : parameters) {
        if (!IsSwitchParameter(parameter))
            split.Files.push_back(parameter);
        else if (!named && SameTextAscii(parameter, command.Switch)) {
            named = true;
            continue;
        } else
            split.Switches.push_back(parameter);
        // Files and the remaining switches both reach Ordered, so it keeps their relative order.
        split.Ordered.push_back(parameter);
    }
    return command.Run(split);
}

void PrintUsage(std::ostream& out) {
    // Sorting a copy leaves the registration order of the table untouched.
    std::vector<Command> sorted = Commands();
    std::sort(sorted.begin(), sorted.end(), [](const Command& a, const Command& b) {
        return std::string_view(a.Switch) < std::string_view(b.Switch);
    });
    out << "Usage: " << ProgramName << " [/NOSPLASH] [FILE]     opens the editor window\n"
        << "       " << ProgramName << " COMMAND FILE...\n"
        << "These commands run without the window:\n";
    for (const Command& command : sorted)
        out << "  " << command.Switch << ' ' << command.Arguments << "\n      " << command.Summary
            << '\n';
}
