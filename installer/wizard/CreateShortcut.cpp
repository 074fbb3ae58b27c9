#include "installer/wizard/CreateShortcut.h"

#include "installer/wizard/JobRecord.h"
#include "installer/wizard/WizardTexts.h"
#include "platform/DesktopEntry.h"
#include "platform/Paths.h"
#include "platform/ThemeIcons.h"

namespace wizard {

bool CreateShortcut(const std::string& link, const std::string& target, std::string& error) {
    platform::DesktopEntry entry;
    // Names come from the setup's texts, in the installer's language.
    entry.Name = DisplayText(platform::ExtractFileName(link)).toStdString();
    entry.Exec = platform::ExecCommand(target);
    entry.Path = platform::ExtractFilePath(target);
    // The product's program shows its own icon, when its folder carries one.
    const std::string icon = entry.Path + "system/icons/" + platform::EditorIconName + "-48.png";
    if (platform::FileExists(icon))
        entry.Icon = icon;
    platform::WrittenPaths written;
    return platform::WriteDesktopEntry(link + std::string(ShortcutFileExtension), entry, true,
                                       written, error);
}

} // namespace wizard
