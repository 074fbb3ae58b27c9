// Desktop entry files: the launchers that menus, desktops and file managers read, used for
// shortcuts and for the program that opens the product's files.
//
// Values are UTF-8 texts as they should appear to the user; the writer applies the
// file's escaping rules itself, so callers never escape anything.
#pragma once

#include "platform/WrittenPaths.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DesktopEntry {
    std::string Type = "Application";
    std::string Name;
    std::string Comment; // optional
    // Name[xx] and Comment[xx]: texts by locale ("hu", "de_AT").
    std::map<std::string, std::string> LocalizedNames;
    std::map<std::string, std::string> LocalizedComments;
    // The command line as ExecCommand builds it (not yet escaped for the file).
    std::string Exec;
    std::string Path;                    // working folder; optional
    std::string Icon;                    // theme icon name or absolute picture path
    std::vector<std::string> MimeTypes;  // types the program opens
    std::vector<std::string> Categories; // menu categories
    bool Terminal = false;
    bool NoDisplay = false;
};

// One argument of a command line: quoted in double quotes when it holds a space or another
// character the shell would read ('"' '`' '$' '\' escaped inside), a '%' doubled. A field
// code the launcher fills in (%f %F %u %U %i %c %k) is passed through as it is.
std::string QuoteExecArgument(std::string_view argument);

// The Exec command line for program (an absolute path, spaces allowed) with arguments,
// each quoted by QuoteExecArgument.
std::string ExecCommand(std::string_view program, const std::vector<std::string>& arguments = {});

// A string value escaped for the file: '\' '\n' '\t' '\r' as \\ \n \t \r, a space at either
// end as \s so that readers do not trim it.
std::string EscapeDesktopString(std::string_view value);

// A list value: each item escaped as a string with ';' as \;, every item ended by ';'.
std::string EscapeDesktopList(const std::vector<std::string>& items);

// The file's text ("[Desktop Entry]" group, LF line ends). False with the reason in error
// when a value cannot be written: a text that is not UTF-8, a control character other than
// a line break or tab, a missing Name or Exec, or a bad locale or list item.
bool FormatDesktopEntry(const DesktopEntry& entry, std::string& text, std::string& error);

// Writes the entry to path (normally ending in ".desktop") through FileWriter, creating
// missing folders above it; with executable the file gets its execute bits, which desktops
// ask of a launcher on the desktop before they trust it. Lists what it created or replaced
// in written. False with the reason in error, and nothing changed at path.
bool WriteDesktopEntry(const std::string& path, const DesktopEntry& entry, bool executable,
                       WrittenPaths& written, std::string& error);

} // namespace platform
