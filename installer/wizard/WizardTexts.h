// How the installer's 8-bit texts reach the screen.
//
// The setup description, the language files and the page texts are written in the
// Central European code page, and a carriage return (what '|' becomes) breaks a line.
// Paths are not texts of the setup: they are the host's file names and are shown as such.
#pragma once

#include <QFont>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace wizard {

// The character set the installer's texts are written in (Central European).
constexpr int WizardCharset = 238;

// The wizard's font: Tahoma of the given size, smoothed for the screen. A Tahoma whose
// lines would run into each other (some free copies carry wrong line metrics) gives way
// to the Arial twin of the machine.
QFont WizardFont(int points);

// The text decoded for display, every CR LF or lone CR a line break.
QString DisplayText(std::string_view text);
// The lines of a text box, one under the other.
QString DisplayLines(const std::vector<std::string>& lines);

// The pattern with its first "%s" replaced by value; other '%' signs stay as written.
std::string FormatText(std::string_view pattern, std::string_view value);

// A host path for display and back.
QString DisplayPath(const std::string& path);
std::string HostPath(const QString& path);

} // namespace wizard
