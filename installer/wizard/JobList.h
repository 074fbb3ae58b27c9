// The job list: the job script expanded, line by line, into one record per elementary
// action (make a folder, copy one file, create a registry key, set a registry value,
// create a shortcut), with records of unselected modules dropped and equal records
// merged.
//
// A script line is COMMAND(arguments) with an optional module suffix "->ID,ID". The
// arguments run from the first '(' to the ')' that closes it, where parentheses inside
// double quotes do not count and others pair up, so a file name with parentheses stays
// whole; the module suffix is the last "->" after that ')'. A line whose '(' is never
// closed takes its arguments up to its last ')', and its suffix from the last "->" after
// that. Records are written and read as JobRecord.h says.
#pragma once

#include "installer/wizard/InstallVariables.h"
#include "installer/wizard/JobRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace wizard {

struct JobLine {
    std::string Command;   // text before the first '(', not trimmed
    std::string Arguments; // between the first '(' and the closing ')'
    std::string Suffix;    // text after the closing ')', such as "->MOLEC"
    bool HasModules = false;
    std::string Modules; // after "->", trimmed, in upper case
};

JobLine SplitJobLine(std::string_view line);

// True when the list is empty or names a selected module. selectedModules holds the
// selected ids, each followed by a comma ("CHEMPRG,MOLEC,"); ids are compared whole.
bool ModulesSelected(std::string_view list, std::string_view selectedModules);

// Inserts after each wildcard copy from the installer's folder ("%SRCROOT%\DIR\*.*") a
// MAKEDIR and a COPY line for every folder below DIR on disk, parents before children.
void ExpandWildcardCopies(Lines& script, const std::string& sourceFolder);

// What expanding a line depends on besides the line.
struct JobContext {
    const Lines& Variables;
    std::string SourceFolder;         // relative copy sources are found here
    const Lines& Associations;        // ".ext=description", one per ASSOCIATE line
    std::array<bool, 4> AssocChecked; // the user's choice for the first four file types
    std::string SelectedModules;
};

// A file type the job list associates with a program.
struct AppliedAssociation {
    std::string Extension; // lower case, without the dot
    std::string Command;   // the command line, "%1" standing for the file
};

class JobList {
public:
    int64_t TotalWeight = 0;
    std::string CurrentModules; // module list of the line being expanded
    // The file types of the ASSOCIATE lines that yielded records, in script order.
    std::vector<AppliedAssociation> Associated;

    const Lines& Records() const { return records; }
    // Expands one script line into records.
    void ExpandJobLine(std::string_view line, const JobContext& context);
    // Adds a record (FormatJobRecord without modules) for the current modules. Without
    // modules it is added unless an equal line is present; with modules it joins the
    // first record of the same text, adding the modules it lacks ("->A,B,"), or is added
    // with the module list. Letter case is ignored; the order of arrival is kept.
    void AddJobRecord(const std::string& record);

private:
    void Add(const JobRecord& record);

    void ExpandKey(const JobLine& line, const JobContext& context);
    void ExpandSetKey(const JobLine& line, const JobContext& context);
    void ExpandShortcut(const JobLine& line, const JobContext& context);
    void ExpandAssociate(const JobLine& line, const JobContext& context);
    void ExpandCopy(const JobLine& line, const JobContext& context);

    Lines records;
    // Equal records are found through these, so building the list stays linear: each
    // line in lower case, and the text before each line's module suffix in lower case,
    // mapped to the first line that has it.
    std::unordered_map<std::string, size_t> lineIndex;
    std::unordered_map<std::string, size_t> bodyIndex;
    std::vector<size_t> bodyLengths; // per line: the length of the text before "->"
};

} // namespace wizard
