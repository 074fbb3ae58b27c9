// What the editor settles before its main window exists: the folders, the language and
// what the command line asks for.
//
// On this host a parameter that starts with "--", or with "/" and has no further "/"
// (/NOSPLASH), is a switch; every other parameter is a file, and the last one wins. A
// file name without an extension means a .chem file; a relative one is taken in the
// current folder.
#pragma once

#include "EditorSettings.h"

#include <string>
#include <vector>

struct TEditorPaths {
    std::string ProgramFolder; // the running program's folder, with a trailing separator
    std::string SystemFolder;  // language files; "system/" beside the program by default
};

struct TStartUpParameters {
    bool Splash = true;   // false with /NOSPLASH or --nosplash in any letter case
    std::string FileName; // the document to open, as a full path; empty for none
    std::vector<std::string> UnknownSwitches; // "--" switches the window does not know
};

// A folder setting made usable: a relative folder is taken inside the program folder,
// and the folder ends with a separator.
std::string NormaliseFolder(const std::string& folder, const std::string& programFolder);

// The program and system folders from the defaults and the store's values.
TEditorPaths SettlePaths(const std::string& programFolder, const TEditorSettings& settings);

// The language code: the store's value, else "HUN".
std::string SettleLanguage(const TEditorSettings& settings);

// Splits the parameters (without the program's own name) into the splash flag and the
// file to open; currentFolder is put in front of a relative file name.
TStartUpParameters ParseStartUpParameters(const std::vector<std::string>& parameters,
                                          const std::string& currentFolder);

// Starts the editor window with the parameters and runs it until it closes; returns the
// program's exit code.
int RunEditor(int argc, char** argv);
