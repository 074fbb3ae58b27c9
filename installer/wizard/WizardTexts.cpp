/*
 * Converts the installer's 8-bit setup texts and its host paths into Qt strings and back, fills a
 * placeholder in a text, and picks the wizard's font, trying Tahoma before Arial.
 */
#include "installer/wizard/WizardTexts.h"

#include "platform/Encoding.h"
#include "platform/Fonts.h"

#include <QFontMetrics>

namespace wizard {

QFont WizardFont(int points) {
    const auto smoothed = [](QFont font) {
        font.setStyleStrategy(QFont::PreferDefault);
        font.setHintingPreference(QFont::PreferDefaultHinting);
        return font;
    };
    const QFont tahoma = smoothed(platform::FontFor("Tahoma", points));
    // Tahoma is kept only when its line spacing is larger than its pixel size; otherwise Arial of
    // the same size is used.
    if (QFontMetrics(tahoma).lineSpacing() > tahoma.pixelSize())
        return tahoma;
    return smoothed(platform::FontFor("Arial", points));
}

QString DisplayText(std::string_view text) {
    QString shown = platform::DecodeText(text, WizardCharset);
    // CR LF is replaced first so it becomes one break: "a\r\nb" gives "a\nb", not the "a\n\nb"
    // that replacing lone CRs first would give.
    shown.replace("\r\n", "\n");
    shown.replace('\r', '\n');
    return shown;
}

QString DisplayLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (&line != &lines.front())
            text += '\n';
        text += line;
    }
    return DisplayText(text);
}

std::string FormatText(std::string_view pattern, std::string_view value) {
    std::string text(pattern);
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

QString DisplayPath(const std::string& path) {
    return QString::fromLocal8Bit(path.data(), qsizetype(path.size()));
}

std::string HostPath(const QString& path) {
    return path.toLocal8Bit().toStdString();
}

} // namespace wizard
