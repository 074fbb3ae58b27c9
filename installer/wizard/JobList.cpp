/*
 * Turns job script lines into the job list's records and keeps a running weight for them.
 * ExpandJobLine splits a line with SplitJobLine, stores its module list in CurrentModules, drops
 * the line when none of its modules is selected, and hands it to one Expand method per command.
 * Every record then goes through Add and AddJobRecord, which read CurrentModules, so it must be
 * set before a line's records are added. AddJobRecord merges equal records through lineIndex and
 * bodyIndex, which must stay in step with records and bodyLengths. Copies add their byte sizes to
 * TotalWeight; other commands add one per line that yields records.
 */
#include "installer/wizard/JobList.h"

#include "installer/package/PackageReader.h"
#include "installer/wizard/DiskSearch.h"
#include "platform/Paths.h"
#include "shared/Texts.h"
#include "shared/TpLoader.h"

#include <charconv>

namespace wizard {

namespace {

// The installer's two tokenizers: bar-separated arguments that may be quoted, and
// comma-separated module lists.
TpLoader BarTokenizer(std::string_view line) {
    TpLoader bar('|', TpLoader::TVariant::Installer);
    bar.SetQuoteChar('"');
    bar.SetLine(line);
    return bar;
}

std::vector<std::string> ModuleNames(std::string_view list) {
    TpLoader comma(',', TpLoader::TVariant::Installer);
    comma.SetLine(list);
    std::vector<std::string> names;
    while (comma.HasMore()) {
        // Names are trimmed and upper-cased, and an empty name, such as the one after the trailing
        // comma of "CHEMPRG,MOLEC,", is dropped.
        std::string name = UpperAscii(std::string(Trim(comma.NextField())));
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (SameTextAscii(n, name))
            return true;
    return false;
}

int64_t SizeOf(std::string_view text) {
    int64_t size = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    // The whole text must be a positive decimal number: "1234" gives 1234, while "", "12 kB", "0"
    // and "-5" all give 0.
    return ec == std::errc() && end == text.data() + text.size() && size > 0 ? size : 0;
}

bool EndsWithSeparator(std::string_view path) {
    return !path.empty() && platform::IsPathSeparator(path.back());
}

bool StartsWithSourceRoot(std::string_view text) {
    // Nine is the length of "%SRCROOT%"; the comparison ignores case, so "%srcroot%\DOC" matches.
    return text.size() >= 9 && SameTextAscii(text.substr(0, 9), "%SRCROOT%");
}

} // namespace

namespace {

// The ')' that closes the '(' at open, or npos when the line never closes it.
size_t ClosingParenthesis(std::string_view line, size_t open) {
    // The scan starts on the '(' itself, so depth is 1 after it; in "COPY(a (1).txt|b)" the inner
    // pair takes it to 2 and back to 1, and the last ')' returns. While quoted no parenthesis
    // counts, so a lone quote leaves the rest of the line unpaired.
    bool quoted = false;
    int depth = 0;
    for (size_t i = open; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == '(')
            ++depth;
        else if (c == ')' && --depth == 0)
            return i;
    }
    return std::string_view::npos;
}

} // namespace

JobLine SplitJobLine(std::string_view line) {
    JobLine parts;
    const size_t open = line.find('(');
    size_t close = open == std::string_view::npos ? open : ClosingParenthesis(line, open);
    if (open != std::string_view::npos && close == std::string_view::npos) {
        // An unbalanced line falls back to its last ')', which is used only when it lies after the
        // '('.
        close = line.rfind(')');
        if (close < open)
            close = std::string_view::npos;
    }
    // A module arrow counts only after the arguments, so an "->" inside them is not taken for one;
    // a line with no '(' accepts any arrow.
    const size_t afterArguments = close != std::string_view::npos  ? close + 1
                                  : open != std::string_view::npos ? open + 1
                                                                   : 0;
    const size_t arrow = line.rfind("->");
    const bool hasArrow = arrow != std::string_view::npos && arrow >= afterArguments;
    if (hasArrow) {
        parts.HasModules = true;
        parts.Modules = UpperAscii(std::string(Trim(line.substr(arrow + 2))));
    }
    // For "MAKEDIR(%APP%\x) -> molec" this gives Command "MAKEDIR", Arguments "%APP%\x", Suffix "
    // -> molec" and Modules "MOLEC"; without a '(' the whole text before any arrow becomes the
    // command.
    const std::string_view body = hasArrow ? line.substr(0, arrow) : line;
    parts.Command = std::string(body.substr(0, open));
    if (open == std::string_view::npos)
        return parts;
    if (close != std::string_view::npos) {
        parts.Arguments = std::string(line.substr(open + 1, close - open - 1));
        parts.Suffix = std::string(line.substr(close + 1));
    } else {
        // With no closing ')' the arguments run to the module arrow or the end of the line, and
        // Suffix stays empty.
        parts.Arguments = std::string(body.substr(open + 1));
    }
    return parts;
}

bool ModulesSelected(std::string_view list, std::string_view selectedModules) {
    // A line without modules applies to every selection; otherwise one shared name suffices: list
    // "A,B" with selected "B,C," is selected, and names compare whole, so "MOL" does not match
    // "MOLEC".
    if (list.empty())
        return true;
    const std::vector<std::string> selected = ModuleNames(selectedModules);
    for (const std::string& name : ModuleNames(list))
        if (Contains(selected, name))
            return true;
    return false;
}

void JobList::AddJobRecord(const std::string& record) {
    // Both indexes use lower case, so records differing only in letter case are equal.
    const std::string key = LowerAscii(record);
    if (CurrentModules.empty()) {
        // Without modules only an identical whole line counts; a line with the same text plus a
        // module suffix has a different lineIndex key, so the record is added beside it.
        if (lineIndex.count(key))
            return;
    } else if (const auto found = bodyIndex.find(key); found != bodyIndex.end()) {
        std::string& line = records[found->second];
        // A record that already applies whatever the modules stays as it is.
        const size_t bodyLength = bodyLengths[found->second];
        if (bodyLength == line.size())
            return;
        // Skips the body and the two characters of "->" to reach the stored module list.
        std::string list = line.substr(bodyLength + 2);
        std::vector<std::string> present = ModuleNames(list);
        std::string added;
        for (const std::string& name : ModuleNames(CurrentModules)) {
            if (!Contains(present, name)) {
                added += name + ",";
                present.push_back(name);
            }
        }
        if (added.empty())
            return;
        // The list ends with one comma before the names it gains: "->A" and B give "->A,B,".
        if (!list.empty() && list.back() != ',')
            list += ',';
        // lineIndex is keyed by the whole line, so the old key is replaced by the new one at the
        // same position; the body, and so bodyIndex and bodyLengths, stay unchanged.
        lineIndex.erase(LowerAscii(line));
        line = line.substr(0, bodyLength + 2) + list + added;
        lineIndex.emplace(LowerAscii(line), found->second);
        return;
    }
    const size_t index = records.size();
    records.push_back(CurrentModules.empty() ? record : record + "->" + CurrentModules);
    bodyLengths.push_back(record.size());
    lineIndex.emplace(LowerAscii(records.back()), index);
    // emplace keeps an earlier line with the same text in bodyIndex, so merging always targets the
    // first such line.
    bodyIndex.emplace(key, index);
}

void JobList::Add(const JobRecord& record) {
    AddJobRecord(FormatJobRecord(record));
}

void JobList::ExpandJobLine(std::string_view line, const JobContext& context) {
    const JobLine parts = SplitJobLine(line);
    // Set for every line, skipped ones too, and cleared for a line without modules, so modules
    // never carry over to the next line.
    CurrentModules = parts.HasModules ? parts.Modules : std::string();
    if (!ModulesSelected(CurrentModules, context.SelectedModules))
        return;
    // The command is matched in upper case but not trimmed; a command not named here yields no
    // records.
    const std::string command = UpperAscii(parts.Command);
    if (command == "MAKEDIR") {
        TotalWeight += 1;
        Add({{"MAKEDIR", ExpandVariablesUnquoted(context.Variables, parts.Arguments), "1"}, ""});
    } else if (command == "CREATEKEY") {
        ExpandKey(parts, context);
    } else if (command == "SETKEY") {
        ExpandSetKey(parts, context);
    } else if (command == "SHORTCUT") {
        ExpandShortcut(parts, context);
    } else if (command == "ASSOCIATE") {
        ExpandAssociate(parts, context);
    } else if (command == "COPY") {
        ExpandCopy(parts, context);
    }
}

void JobList::ExpandKey(const JobLine& line, const JobContext& context) {
    const std::string root = UpperAscii(std::string(Trim(GetField(line.Arguments, 1, '|'))));
    const std::string key =
        IncludeSlash(ExpandVariablesUnquoted(context.Variables,
                                             std::string(Trim(GetField(line.Arguments, 2, '|')))),
                     '\\');
    Add({{"CREATEKEY", root, key, "1"}, ""});
    TotalWeight += 1;
}

void JobList::ExpandSetKey(const JobLine& line, const JobContext& context) {
    TpLoader bar = BarTokenizer(line.Arguments);
    const std::string root = UpperAscii(std::string(Trim(bar.NextField())));
    const std::string key = IncludeSlash(
        ExpandVariablesUnquoted(context.Variables, std::string(Trim(bar.NextField()))), '\\');
    const std::string name = std::string(Trim(bar.NextField()));
    const std::string type = UpperAscii(std::string(Trim(bar.NextField())));
    // The value is expanded only when the record is carried out.
    const std::string value = std::string(Trim(bar.NextField()));
    // UninstallLineOf reads fields 1 to 5 of this record: root, key, name, type and value.
    Add({{"SETKEY", root, key, name, type, value, "1"}, ""});
    TotalWeight += 1;
}

void JobList::ExpandShortcut(const JobLine& line, const JobContext& context) {
    TpLoader bar = BarTokenizer(line.Arguments);
    const std::string folder = IncludeSlash(
        ExpandVariablesUnquoted(context.Variables, std::string(Trim(bar.NextField()))));
    // A folder the system does not have (no desktop for all users): no shortcut, rather
    // than one in whatever folder the installer runs in.
    if (folder.empty())
        return;
    TotalWeight += 1;
    const std::string name = ExpandVariables(context.Variables, std::string(Trim(bar.NextField())));
    const std::string target =
        ExpandVariablesUnquoted(context.Variables, std::string(Trim(bar.NextField())));
    // UninstallLineOf undoes this record as FILE(folder + name + ".desktop").
    Add({{"SHORTCUT", folder, name, target, "1"}, ""});
}

void JobList::ExpandAssociate(const JobLine& line, const JobContext& context) {
    TpLoader bar = BarTokenizer(line.Arguments);
    std::string extension = UpperAscii(std::string(Trim(bar.NextField())));
    int index = -1;
    // The first entry whose text before '=' equals "." plus the extension, ignoring case, gives
    // the index into AssocChecked.
    for (size_t i = 0; i < context.Associations.size() && index < 0; ++i)
        if (SameTextAscii(GetField(context.Associations[i], 1, '='), "." + extension))
            index = int(i);
    // Only the first four file types of a script have a box on the file-type page.
    if (index < 0 || index >= int(context.AssocChecked.size()) || !context.AssocChecked[index])
        return;
    // The remaining fields are read in order: description, icon, verb and command line.
    std::string description = ExpandVariables(context.Variables, bar.NextField());
    std::string icon = bar.NextField();
    std::string verb = ExpandVariables(context.Variables, bar.NextField());
    std::string commandLine = bar.NextField();
    // The leading dot is dropped only now, after the lookup above has used the extension as
    // written.
    if (!extension.empty() && extension[0] == '.')
        extension.erase(0, 1);
    icon = ExpandVariablesUnquoted(context.Variables, icon);
    commandLine = ExpandVariablesUnquoted(context.Variables, commandLine);

    const std::string e = LowerAscii(extension);
    // For extension "chem" and verb "open" the keys are ".chem", "TEVANO_CHEM", its "DefaultIcon"
    // and "Shell", "TEVANO_CHEM\Shell\open" and its "Command", each created before its value is
    // set.
    const std::string cls = "TEVANO_" + UpperAscii(extension);
    const std::string shell = cls + "\\Shell\\" + verb;
    // Texts with a bar, a quote or a line break are quoted by FormatJobRecord.
    Add({{"CREATEKEY", "CLASSES", "." + e, "1"}, ""});
    Add({{"SETKEY", "CLASSES", "." + e, "", "STR", cls, "1"}, ""});
    Add({{"CREATEKEY", "CLASSES", cls, "1"}, ""});
    Add({{"SETKEY", "CLASSES", cls, "", "STR", description, "1"}, ""});
    Add({{"CREATEKEY", "CLASSES", cls + "\\DefaultIcon", "1"}, ""});
    Add({{"SETKEY", "CLASSES", cls + "\\DefaultIcon", "", "STR", icon, "1"}, ""});
    Add({{"CREATEKEY", "CLASSES", cls + "\\Shell", "1"}, ""});
    Add({{"CREATEKEY", "CLASSES", shell, "1"}, ""});
    Add({{"CREATEKEY", "CLASSES", shell + "\\Command", "1"}, ""});
    Add({{"SETKEY", "CLASSES", shell + "\\Command", "", "STR", commandLine, "1"}, ""});
    // The ten records weigh one in all, and the file type joins Associated even when AddJobRecord
    // merged every record into earlier ones.
    TotalWeight += 1;
    Associated.push_back({e, commandLine});
}

void JobList::ExpandCopy(const JobLine& line, const JobContext& context) {
    TpLoader bar = BarTokenizer(line.Arguments);
    std::string source = std::string(Trim(bar.NextField()));
    std::string destination = std::string(Trim(bar.NextField()));
    // Expanded from the source as written; the cuts below shape the source only as the package
    // entry name.
    const std::string searchPath = ExpandVariablesUnquoted(context.Variables, source);

    const size_t star = source.find('*');
    const bool wildcard = star != std::string::npos;
    // "%SRCROOT%\DOC\*.txt" becomes "%SRCROOT%\DOC\" here and "DOC\" below; the ten characters cut
    // are "%SRCROOT%" and its separator, and a shorter source becomes empty.
    if (wildcard)
        source.erase(star);
    // The package names entries relative to the installer's folder.
    if (StartsWithSourceRoot(source))
        source = source.size() > 10 ? source.substr(10) : std::string();
    // A destination ending in '%' is a folder variable, so it gets a trailing separator.
    if (!destination.empty() && destination.back() == '%')
        destination = IncludeSlash(ExpandVariablesUnquoted(context.Variables, destination));
    else
        destination = ExpandVariablesUnquoted(context.Variables, destination);

    // Relative sources are found in the installer's folder, not the current one. Records
    // of files found on disk name them where they were found.
    bool foundOnDisk = false;
    if (wildcard) {
        const std::string folderPart = platform::ExtractFilePath(searchPath);
        const std::string pattern = platform::ExtractFileName(searchPath);
        const std::string folder =
            folderPart.empty() ? ExcludeSlash(context.SourceFolder)
                               : platform::FindPathIgnoringCase(context.SourceFolder, folderPart);
        const std::string destinationFolder = platform::ExtractFilePath(destination);
        // Links are followed only within the folder the copy comes from: the installer's
        // folder, or the named folder itself when it lies elsewhere.
        const std::string root =
            LiesInside(folder, context.SourceFolder) ? context.SourceFolder : folder;
        for (const DiskEntry& entry :
             folder.empty() ? std::vector<DiskEntry>() : ListFolder(folder)) {
            if (!MatchesPattern(pattern, entry.Name))
                continue;
            // Any match, even a folder or a rejected link, counts as found, so the package is not
            // consulted for this line.
            foundOnDisk = true;
            if (entry.Folder || (entry.Link && !LiesInside(folder + "/" + entry.Name, root)))
                continue;
            Add({{"COPY", folder + "/" + entry.Name, destinationFolder + entry.Name,
                  std::to_string(entry.Size)},
                 ""});
            TotalWeight += int64_t(entry.Size);
        }
    } else if (const std::string path =
                   platform::FindPathIgnoringCase(context.SourceFolder, searchPath);
               !path.empty()) {
        foundOnDisk = true;
        uint64_t size = 0;
        // A file whose size cannot be read still counts as found, so it gets neither a disk record
        // nor a package record.
        if (FileSize(path, size)) {
            // Destination "/opt/app/" with source "x.chem" gives "/opt/app/x.chem".
            if (EndsWithSeparator(destination))
                destination += platform::ExtractFileName(searchPath);
            Add({{"COPY", path, destination, std::to_string(size)}, ""});
            TotalWeight += int64_t(size);
        }
    }
    if (foundOnDisk || !package::Reader().PackageOpen)
        return;
    const std::optional<std::string> indexValue = package::FindIndexValue(source);
    if (!indexValue)
        return;
    // A destination folder receives the entry under its own name.
    if (EndsWithSeparator(destination))
        destination += platform::ExtractFileName(source);
    // Field 2 of the index value is the size; the record keeps its text, while SizeOf makes a
    // malformed one weigh nothing.
    const std::string size = GetField(*indexValue, 2, '|');
    Add({{"COPY", source, destination, size}, ""});
    TotalWeight += SizeOf(size);
}

} // namespace wizard
