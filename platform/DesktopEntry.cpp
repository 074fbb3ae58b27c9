/*
 * Builds the text of a desktop entry file from a DesktopEntry and writes it to disk. ExecCommand
 * and QuoteExecArgument build the Exec command line. FormatDesktopEntry checks each value through
 * CheckText, which tests for UTF-8 and control characters, and writes the keys in a fixed order,
 * escaping them with EscapeDesktopString and EscapeDesktopList. WriteDesktopEntry then passes the
 * text to WriteListedFile and, when asked, adds execute bits afterwards. When any value fails its
 * check, the caller's text is left untouched and error names the key.
 */
#include "DesktopEntry.h"

#include <sys/stat.h>

namespace platform {

namespace {

// Only an exact match counts. "%f" alone passes through as it is, while "%f.txt" does not match
// and QuoteExecArgument doubles its percent sign.
bool IsFieldCode(std::string_view argument) {
    static constexpr std::string_view Codes[] = {"%f", "%F", "%u", "%U", "%i", "%c", "%k"};
    for (std::string_view code : Codes)
        if (argument == code)
            return true;
    return false;
}

// Characters that make an argument need quotes: blanks and what a shell would read.
bool IsReserved(unsigned char c) {
    // Space, tab, every other byte below it and DEL count as reserved; bytes 0x80 and above do
    // not, so a UTF-8 name without blanks stays unquoted.
    return c <= ' ' || c == 0x7f ||
           std::string_view("\"'\\><~|&;$*?#`()").find(char(c)) != std::string_view::npos;
}

// Reads each sequence's length from its lead byte, checks the continuation bytes and rebuilds the
// code point. For "é" (C3 A9), more is 1 and code starts at 0x03, then becomes 0x03 << 6 | 0x29 =
// 0xE9, which is at least 0x80, so it is accepted. A lead byte in 0x80..0xBF or from 0xF8 up gives
// -1.
bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = text[i];
        const int more = c < 0x80             ? 0
                         : (c & 0xe0) == 0xc0 ? 1
                         : (c & 0xf0) == 0xe0 ? 2
                         : (c & 0xf8) == 0xf0 ? 3
                                              : -1;
        // A sequence whose continuation bytes would run past the end fails before they are read.
        // With a size of 2 and the lead C3 at i = 1, the test 1 + 1 >= 2 fails the text.
        if (more < 0 || i + size_t(more) >= text.size())
            return false;
        // The mask keeps the lead byte's payload bits: 0x1f for two-byte sequences, 0x0f for
        // three-byte and 0x07 for four-byte.
        unsigned code = more == 0 ? c : c & (0x3f >> more);
        for (int k = 1; k <= more; ++k) {
            const unsigned char next = text[i + size_t(k)];
            if ((next & 0xc0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3f);
        }
        // Overlong forms, UTF-16 surrogates and code points beyond Unicode.
        if ((more == 1 && code < 0x80) || (more == 2 && code < 0x800) ||
            (more == 3 && (code < 0x10000 || code > 0x10ffff)) ||
            (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += size_t(more) + 1;
    }
    return true;
}

// A text the file can hold: UTF-8, and no control character the escapes do not cover.
bool CheckText(std::string_view key, std::string_view value, std::string& error) {
    if (!IsUtf8(value)) {
        error = std::string(key) + " is not a UTF-8 text";
        return false;
    }
    // Line break, tab and carriage return are allowed because EscapeDesktopString turns them into
    // escapes.
    for (unsigned char c : value)
        if ((c < ' ' && c != '\n' && c != '\t' && c != '\r') || c == 0x7f) {
            error = std::string(key) + " holds a control character";
            return false;
        }
    return true;
}

bool IsLocale(std::string_view locale) {
    if (locale.empty())
        return false;
    for (char c : locale)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '.' || c == '@' || c == '-'))
            return false;
    return true;
}

bool AddString(std::string& text, std::string_view key, std::string_view value,
               std::string& error) {
    if (!CheckText(key, value, error))
        return false;
    text.append(key).append("=").append(EscapeDesktopString(value)).append("\n");
    return true;
}

// Locales are written in the map's sorted order. The first bad locale stops the loop, leaving
// earlier lines in text, which FormatDesktopEntry then discards.
bool AddLocalized(std::string& text, std::string_view key,
                  const std::map<std::string, std::string>& values, std::string& error) {
    for (const auto& [locale, value] : values) {
        if (!IsLocale(locale)) {
            error = std::string(key) + " has a bad locale \"" + locale + "\"";
            return false;
        }
        if (!AddString(text, std::string(key) + "[" + locale + "]", value, error))
            return false;
    }
    return true;
}

// An empty list writes no key at all. Every item is checked before anything is appended, so a bad
// item adds no partial line.
bool AddList(std::string& text, std::string_view key, const std::vector<std::string>& items,
             std::string& error) {
    if (items.empty())
        return true;
    for (const std::string& item : items) {
        if (item.empty()) {
            error = std::string(key) + " has an empty item";
            return false;
        }
        if (!CheckText(key, item, error))
            return false;
    }
    text.append(key).append("=").append(EscapeDesktopList(items)).append("\n");
    return true;
}

} // namespace

// "/opt/My App/run" holds a space, so it becomes "\"/opt/My App/run\"". "50%" holds nothing
// reserved, so it becomes "50%%". An empty argument becomes "\"\"" because quote starts true.
std::string QuoteExecArgument(std::string_view argument) {
    if (IsFieldCode(argument))
        return std::string(argument);
    bool quote = argument.empty();
    for (unsigned char c : argument)
        quote = quote || IsReserved(c);
    std::string result = quote ? "\"" : "";
    // Only inside quotes can the four escaped characters appear. Each of them is reserved, so an
    // argument holding one is always quoted.
    for (char c : argument) {
        if (c == '%')
            result += '%'; // a literal percent sign, not a field code
        else if (quote && (c == '"' || c == '`' || c == '$' || c == '\\'))
            result += '\\';
        result += c;
    }
    if (quote)
        result += '"';
    return result;
}

std::string ExecCommand(std::string_view program, const std::vector<std::string>& arguments) {
    std::string command = QuoteExecArgument(program);
    for (const std::string& argument : arguments)
        command.append(" ").append(QuoteExecArgument(argument));
    return command;
}

// "a\tb " becomes "a\\tb\\s". A value of a single space becomes "\\s". Interior spaces stay as
// they are.
std::string EscapeDesktopString(std::string_view value) {
    std::string result;
    result.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        switch (const char c = value[i]) {
        case '\\':
            result += "\\\\";
            break;
        case '\n':
            result += "\\n";
            break;
        case '\t':
            result += "\\t";
            break;
        case '\r':
            result += "\\r";
            break;
        case ' ':
            result += i == 0 || i + 1 == value.size() ? "\\s" : " ";
            break;
        default:
            result += c;
        }
    }
    return result;
}

// Each item is string-escaped first, and only then are its ';' characters backslashed. {"A;B",
// "C"} becomes "A\\;B;C;".
std::string EscapeDesktopList(const std::vector<std::string>& items) {
    std::string result;
    for (const std::string& item : items) {
        for (char c : EscapeDesktopString(item)) {
            if (c == ';')
                result += '\\';
            result += c;
        }
        result += ';';
    }
    return result;
}

// Name, and Exec for the Application type only, are checked before any text is built. In the &&
// chain the first failing key stops the rest with error already set, and out is then dropped, so
// text changes only on success.
bool FormatDesktopEntry(const DesktopEntry& entry, std::string& text, std::string& error) {
    if (entry.Name.empty()) {
        error = "the desktop entry has no Name";
        return false;
    }
    if (entry.Type == "Application" && entry.Exec.empty()) {
        error = "the desktop entry has no Exec command";
        return false;
    }
    std::string out = "[Desktop Entry]\n";
    bool ok = AddString(out, "Type", entry.Type, error) &&
              AddString(out, "Name", entry.Name, error) &&
              AddLocalized(out, "Name", entry.LocalizedNames, error) &&
              (entry.Comment.empty() || AddString(out, "Comment", entry.Comment, error)) &&
              AddLocalized(out, "Comment", entry.LocalizedComments, error) &&
              (entry.Exec.empty() || AddString(out, "Exec", entry.Exec, error)) &&
              (entry.Path.empty() || AddString(out, "Path", entry.Path, error)) &&
              (entry.Icon.empty() || AddString(out, "Icon", entry.Icon, error)) &&
              AddList(out, "MimeType", entry.MimeTypes, error) &&
              AddList(out, "Categories", entry.Categories, error);
    if (!ok)
        return false;
    // Terminal is always written, and NoDisplay only when it is true.
    out += entry.Terminal ? "Terminal=true\n" : "Terminal=false\n";
    if (entry.NoDisplay)
        out += "NoDisplay=true\n";
    text = std::move(out);
    return true;
}

bool WriteDesktopEntry(const std::string& path, const DesktopEntry& entry, bool executable,
                       WrittenPaths& written, std::string& error) {
    std::string text;
    if (!FormatDesktopEntry(entry, text, error) ||
        !WriteListedFile(path, text, executable ? 0777 : 0666, written, error))
        return false;
    // A file that was there keeps its mode through the write, so the bits are set here:
    // execute for whoever may read it.
    struct stat info {};
    // Copies each read bit two places right into the execute bit. A mode of 0640 gives 0640 |
    // (0440 >> 2) = 0750. When stat fails, no bits are changed and the call still returns true.
    if (executable && ::stat(path.c_str(), &info) == 0 &&
        ::chmod(path.c_str(), (info.st_mode & 07777) | ((info.st_mode & 0444) >> 2)) != 0) {
        error = path + ": cannot make the launcher executable";
        return false;
    }
    return true;
}

} // namespace platform
