// The application icon in the desktop's icon theme, so that menus, launchers and file
// managers show it by name.
#pragma once

#include "platform/WrittenPaths.h"

#include <string>

namespace platform {

// The icon name of the editor (the file name in the theme, and a desktop entry's Icon).
inline constexpr const char* EditorIconName = "tevanochem";

// Copies every square PNG picture in sourceFolder into the fallback theme of dataFolder
// as DATA/icons/hicolor/<N>x<N>/apps/<iconName>.png, N being the picture's width, and
// lists the files and folders it created or replaced. False with the reason in error
// (also when the folder holds no square PNG picture).
bool InstallThemeIcon(const std::string& sourceFolder, const std::string& iconName,
                      const std::string& dataFolder, WrittenPaths& written, std::string& error);

} // namespace platform
