#include "installer/wizard/CreateShortcut.h"

#include "installer/wizard/JobRecord.h"
#include "platform/Paths.h"
#include "platform/SafeWrite.h"

namespace wizard {

namespace {

// TEMPORARY until the platform's desktop entry writer lands.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            out += "\\\\";
        if (c == '%')
            out += '%';
        out += c;
    }
    return out + "\"";
}

} // namespace

bool CreateShortcut(const std::string& link, const std::string& target, std::string& error) {
    const std::string name = platform::ExtractFileName(link);
    const std::string text = "[Desktop Entry]\nType=Application\nName=" + name +
                             "\nExec=" + Quote(target) +
                             "\nPath=" + platform::ExtractFilePath(target) + "\n";
    platform::FileWriter file;
    return file.Open(link + std::string(ShortcutFileExtension), error, 0777) &&
           file.Write(text, error) && file.Commit(error);
}

} // namespace wizard
