/*
 * Writes and reads the installer's text lines (job records, header values and uninstall lines),
 * all built from fields that AppendField writes and ReadFields reads back. The Format and Parse
 * functions form matching pairs over that field form. UninstallLineOf maps a parsed job record to
 * the line that undoes it, MakeUninstallLines applies it to a whole list, and UninstallTarget
 * reduces an uninstall line to a comparable identity.
 */
#include "installer/wizard/JobRecord.h"

#include "shared/Texts.h"

#include <algorithm>

namespace wizard {

namespace {

constexpr std::string_view Arrow = "->";

// A quote after the first character needs no quoting, since an unquoted field reads back character
// for character; ')' counts because uninstall lines end their arguments there.
bool NeedsQuotes(std::string_view text) {
    return (!text.empty() && text.front() == '"') ||
           text.find_first_of("|)\r\n") != std::string_view::npos ||
           text.find(Arrow) != std::string_view::npos;
}

void AppendField(std::string& out, std::string_view text, bool quote) {
    if (!quote && !NeedsQuotes(text)) {
        out += text;
        return;
    }
    out += '"';
    // The text a"b|c is written "a""b|c", and x, line feed, y is written "x"ny".
    for (const char c : text) {
        if (c == '"')
            out += "\"\"";
        else if (c == '\r')
            out += "\"r";
        else if (c == '\n')
            out += "\"n";
        else
            out += c;
    }
    out += '"';
}

// Reads fields from text at pos up to the end of the text, "->", or (when stop is set) a
// stop character; pos is left on what ended the last field. False for a quote that is
// not closed or is followed by anything but what may end a field.
bool ReadFields(std::string_view text, size_t& pos, char stop, std::vector<std::string>& fields) {
    // A stop of '\0' turns off the stop test.
    const auto endsField = [&](size_t at) {
        return at >= text.size() || text[at] == '|' || (stop && text[at] == stop) ||
               text.substr(at, Arrow.size()) == Arrow;
    };
    for (;;) {
        std::string field;
        if (pos < text.size() && text[pos] == '"') {
            for (++pos;; ++pos) {
                if (pos >= text.size())
                    return false;
                if (text[pos] != '"') {
                    field += text[pos];
                    continue;
                }
                const char next = pos + 1 < text.size() ? text[pos + 1] : '\0';
                // A closing quote must be followed by a field end, which is never '"', 'r' or 'n',
                // so these escapes cannot be mistaken for it.
                if (next == '"' || next == 'r' || next == 'n') {
                    field += next == '"' ? '"' : next == 'r' ? '\r' : '\n';
                    ++pos;
                    continue;
                }
                ++pos;
                break;
            }
            // Text after a closing quote, as in "ab"c, fails the line instead of joining the
            // field.
            if (!endsField(pos))
                return false;
        } else {
            while (!endsField(pos))
                field += text[pos++];
        }
        fields.push_back(std::move(field));
        // Only a bar continues; otherwise pos stays on the end, the stop character or the arrow
        // for the caller to check. Empty text yields one empty field.
        if (pos >= text.size() || text[pos] != '|')
            return true;
        ++pos;
    }
}

} // namespace

std::string FormatJobRecord(const JobRecord& record) {
    std::string line;
    for (size_t i = 0; i < record.Fields.size(); ++i) {
        if (i > 0)
            line += '|';
        // Fields[0] is read only when i is 1 or 2, so it exists; COPY, /a, /b, 12 gives
        // COPY|"/a"|"/b"|12.
        const bool copyPath = (i == 1 || i == 2) && record.Fields[0] == "COPY";
        AppendField(line, record.Fields[i], copyPath);
    }
    if (!record.Modules.empty())
        line += std::string(Arrow) + record.Modules;
    return line;
}

std::string FormatRecordValue(std::string_view value) {
    std::string text;
    AppendField(text, value, false);
    return text;
}

bool ParseRecordValue(std::string_view text, std::string& value) {
    std::vector<std::string> fields;
    size_t pos = 0;
    // A header value is one field: a bar or an arrow outside quotes is written quoted.
    if (!ReadFields(text, pos, '\0', fields) || fields.size() != 1 || pos != text.size())
        return false;
    value = fields[0];
    return true;
}

bool ParseJobRecord(std::string_view line, JobRecord& record) {
    record = JobRecord();
    size_t pos = 0;
    if (!ReadFields(line, pos, '\0', record.Fields))
        return false;
    // With no stop character, reading ends early only at an arrow, so what follows its two
    // characters is the module list.
    if (pos < line.size())
        record.Modules = std::string(line.substr(pos + Arrow.size()));
    return true;
}

std::string FormatUninstallLine(const UninstallLine& line) {
    std::string text = line.Kind + "(";
    for (size_t i = 0; i < line.Arguments.size(); ++i) {
        if (i > 0)
            text += '|';
        AppendField(text, line.Arguments[i], false);
    }
    text += ')';
    if (!line.Size.empty())
        text += "|" + line.Size;
    return text;
}

bool ParseUninstallLine(std::string_view text, UninstallLine& line) {
    line = UninstallLine();
    const size_t open = text.find('(');
    if (open == std::string_view::npos)
        return false;
    line.Kind = std::string(text.substr(0, open));
    size_t pos = open + 1;
    // The arguments must end exactly at ')'; "FILE(/opt/x.chem)|1234" gives kind FILE, one
    // argument and size "1234".
    if (!ReadFields(text, pos, ')', line.Arguments) || pos >= text.size() || text[pos] != ')')
        return false;
    ++pos;
    if (pos < text.size()) {
        if (text[pos] != '|')
            return false;
        line.Size = std::string(text.substr(pos + 1));
    }
    return true;
}

std::string KeptRecord(std::string_view line) {
    return std::string(KeptKind) + "|" + std::string(line);
}

bool UninstallLineOf(const JobRecord& record, bool withSizes, UninstallLine& line) {
    line = UninstallLine();
    const std::vector<std::string>& f = record.Fields;
    const std::string kind = f.empty() ? std::string() : f[0];
    if (kind == KeptKind) {
        UninstallLine own;
        // "KEPT|COPY|"/a"|"/b"|12" with withSizes gives FILE(/b) inside, then KEPT(FILE|/b) with
        // size 12.
        if (!UninstallLineOf({{f.begin() + 1, f.end()}, record.Modules}, withSizes, own))
            return false;
        line = {std::string(KeptKind), {own.Kind}, own.Size};
        line.Arguments.insert(line.Arguments.end(), own.Arguments.begin(), own.Arguments.end());
    } else if (kind == "MAKEDIR" && f.size() >= 2) {
        line = {"MAKEDIR", {f[1]}, ""};
    } else if (kind == "COPY" && f.size() >= 4) {
        // A copy is undone through its destination, field 2; field 3 is its size.
        line = {"FILE", {f[2]}, withSizes ? f[3] : ""};
    } else if (kind == "SHORTCUT" && f.size() >= 3) {
        line = {"FILE", {f[1] + f[2] + std::string(ShortcutFileExtension)}, ""};
    } else if (kind == "CREATEKEY" && f.size() >= 3) {
        line = {"CREATEKEY", {f[1], f[2]}, ""};
    } else if (kind == "SETKEY" && f.size() >= 6) {
        line = {"SETKEY", {f[1], f[2], f[3], f[4], f[5]}, ""};
    } else if ((kind == "FILE" || kind == "REFRESH") && f.size() >= 2) {
        line = {kind, {f[1]}, ""};
    } else if (kind == "DESKTOP" && f.size() >= 3) {
        line = {kind, {f[1], f[2]}, ""};
    } else {
        return false;
    }
    return true;
}

std::string UninstallTarget(const UninstallLine& line) {
    const std::string kind = UpperAscii(std::string(Trim(line.Kind)));
    const std::vector<std::string>& a = line.Arguments;
    if (kind == KeptKind && !a.empty())
        return UninstallTarget({a[0], {a.begin() + 1, a.end()}, ""});
    const auto key = [](const std::string& text) {
        std::string k = UpperAscii(text);
        while (!k.empty() && k.back() == '\\')
            k.pop_back();
        return k;
    };
    // Backslashes become '/' and trailing slashes are stripped down to one character: "C:\dir\"
    // gives "C:/dir", while "/" stays. Letter case is kept.
    if ((kind == "FILE" || kind == "MAKEDIR") && !a.empty()) {
        std::string path = a[0];
        std::replace(path.begin(), path.end(), '\\', '/');
        while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
            path.pop_back();
        return kind + "(" + path;
    }
    // Kinds other than these, such as DESKTOP and REFRESH, give an empty text.
    if (kind == "CREATEKEY" && a.size() >= 2)
        return kind + "(" + UpperAscii(a[0]) + "|" + key(a[1]);
    if (kind == "SETKEY" && a.size() >= 3)
        return kind + "(" + UpperAscii(a[0]) + "|" + key(a[1]) + "|" + UpperAscii(a[2]);
    return {};
}

std::vector<std::string> MakeUninstallLines(const std::vector<std::string>& records,
                                            bool withSizes) {
    std::vector<std::string> lines;
    lines.reserve(records.size());
    for (const std::string& text : records) {
        JobRecord record;
        UninstallLine line;
        // Failing lines are copied unchanged, so the output has one line per input record.
        if (ParseJobRecord(text, record) && UninstallLineOf(record, withSizes, line))
            lines.push_back(FormatUninstallLine(line));
        else
            lines.push_back(text);
    }
    return lines;
}

} // namespace wizard
