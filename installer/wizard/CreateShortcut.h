// Shortcuts: desktop entry files that start a program, as menus and desktops show them.
#pragma once

#include <string>

namespace wizard {

// Writes link + ".desktop" (the shortcut's name is kept whole, dots and all), starting
// target in its own folder, with its execute bits set as desktops ask of a launcher.
// False with the reason in error.
bool CreateShortcut(const std::string& link, const std::string& target, std::string& error);

} // namespace wizard
