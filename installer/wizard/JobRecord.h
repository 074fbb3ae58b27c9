// Job records and uninstall lines as text lines: the one form in which the job list is
// shown, carried out, undone and saved in the uninstall record file.
//
// A job record is its fields separated by '|' ("MAKEDIR|/opt/Tevano/SYSTEM|1"), followed
// by "->" and the module list when it belongs to modules. An uninstall line is a kind and
// its arguments, KIND(ARG|ARG), followed by "|" and a size in the form used while rolling
// back ("FILE(/opt/Tevano/x.chem)|1234").
//
// A field is written as it is unless that would change how the line reads back: a field
// that begins with '"' or holds '|', ')', "->", a carriage return or a line feed is
// written in double quotes, and inside the quotes '""' stands for '"', '"r' for a
// carriage return and '"n' for a line feed. So every field, whatever a script or a
// language text put in it, reads back as it was, and a line stays one line. The source
// and destination of a COPY record are always quoted, as the job list has always shown
// them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wizard {

// Shortcuts are desktop entry files named after the shortcut.
inline constexpr std::string_view ShortcutFileExtension = ".desktop";

struct JobRecord {
    std::vector<std::string> Fields; // Fields[0] is the kind: MAKEDIR, COPY, CREATEKEY, ...
    std::string Modules;             // after "->"; empty for a record that always applies
};

std::string FormatJobRecord(const JobRecord& record);

// A value of the record file's header ("PROJECT_NAME=" + value) in the field form above,
// so a bar, a quote or a line break in a product's name cannot break the file's lines.
std::string FormatRecordValue(std::string_view value);
// False for a text that FormatRecordValue does not give.
bool ParseRecordValue(std::string_view text, std::string& value);
// False for a line that no FormatJobRecord gives (an unterminated or misplaced quote).
bool ParseJobRecord(std::string_view line, JobRecord& record);

struct UninstallLine {
    std::string Kind; // FILE, MAKEDIR, CREATEKEY or SETKEY
    std::vector<std::string> Arguments;
    std::string Size; // a COPY record's size, in lines made for the rollback; else empty
};

std::string FormatUninstallLine(const UninstallLine& line);
bool ParseUninstallLine(std::string_view text, UninstallLine& line);

// A record whose folder, file, key or value was already there when the installation
// carried it out is kept as the kind KeptKind followed by the record's own fields
// ("KEPT|MAKEDIR|/home/ann|1"). Its uninstall line is KEPT followed by the kind and
// arguments of the record's own line ("KEPT(MAKEDIR|/home/ann)"): the rollback and the
// uninstall leave it alone, so they never remove what the installation did not bring.
inline constexpr std::string_view KeptKind = "KEPT";

// The record's line marked as kept.
std::string KeptRecord(std::string_view line);

// The uninstall line of a job record: MAKEDIR(folder), FILE(destination) for a copy,
// FILE(folder + name + ShortcutFileExtension) for a shortcut, CREATEKEY(ROOT|key),
// SETKEY(ROOT|key|name|TYPE|value), KEPT(KIND|arguments) for a kept record. The desktop
// files of the associations add the kinds DESKTOP(program|extensions) (the record that
// writes them), FILE(path) (a file written) and REFRESH(data folder) (refreshes the
// desktop's databases when undone). withSizes adds a copy's size. False for any other
// kind or a record with too few fields.
bool UninstallLineOf(const JobRecord& record, bool withSizes, UninstallLine& line);

// What an uninstall line acts on: its kind and its path, key or value, in a form that
// compares equal for equal targets (registry names ignore letter case and a key's
// trailing '\'); empty for a line that acts on nothing. A kept line gives the identity of
// its own line.
std::string UninstallTarget(const UninstallLine& line);

// Every job record replaced by its uninstall line; a line that is not a job record of a
// known kind stays as it is, so positions in the list keep their meaning.
std::vector<std::string> MakeUninstallLines(const std::vector<std::string>& records,
                                            bool withSizes);

} // namespace wizard
