// The languages a user can choose from: the language files present in the system folder.
#pragma once

#include <string>
#include <vector>

struct TLanguageEntry {
    std::string DisplayName; // the file's Language value, in its own code page; may be empty
    std::string Code;        // from the file name: tevanochem_<code>.lng
    int Charset = 1;         // the file's CharSet value, for showing its display name
};

// Every tevanochem_*.lng of the folder (names matched ignoring letter case), ordered by
// "display name=code" ignoring letter case, so by display name first.
std::vector<TLanguageEntry> ListLanguages(const std::string& systemFolder);
