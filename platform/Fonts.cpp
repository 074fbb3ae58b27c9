/*
 * Maps the font names the drawing code asks for to families present on the host, and builds
 * pixel-sized QFonts from them. FamilyFor caches the results of FindFamily. FindFamily registers a
 * few extra font files once, tries a list of substitutes in order, and falls back to a default
 * family. FontFor and SymbolText are what drawing code calls.
 */
#include "Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

const char* const WineFontFolder = "/usr/share/wine/fonts/";

void RegisterWineFonts() {
    // The static is initialised once, even when several threads arrive together. A file missing
    // from the folder is simply not added, because the result of addApplicationFont is ignored.
    static const bool done = [] {
        for (const char* file : {"tahoma.ttf", "tahomabd.ttf", "small_fonts.ttf", "wingding.ttf"})
            QFontDatabase::addApplicationFont(QString(WineFontFolder) + file);
        return true;
    }();
    (void)done;
}

bool HasFamily(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// Lowercases the name and compares it with the known names. "Arial" becomes "arial" and tries two
// substitutes in turn. An unknown name is tried as given. When no candidate is installed, "DejaVu
// Sans" is returned.
QString FindFamily(std::string_view name) {
    const QString wanted = QString::fromLatin1(name.data(), qsizetype(name.size())).toLower();
    QStringList candidates;
    if (wanted == "arial")
        candidates = {"Liberation Sans", "Arimo"};
    else if (wanted == "courier new")
        candidates = {"Liberation Mono", "Cousine", "DejaVu Sans Mono"};
    else if (wanted == "tahoma")
        candidates = {"Tahoma"};
    else if (wanted == "small fonts")
        candidates = {"Small Fonts"};
    else if (wanted == "wingdings")
        candidates = {"Wingdings"};
    else
        candidates = {QString::fromLatin1(name.data(), qsizetype(name.size()))};
    // Registration runs before the lookups, so the registered families count in HasFamily.
    RegisterWineFonts();
    for (const QString& family : candidates)
        if (HasFamily(family))
            return family;
    return "DejaVu Sans";
}

// Families found so far, by the name asked for: pictures ask for the same few fonts on
// every frame. Headless commands draw on several threads at once.
QString FamilyFor(std::string_view name) {
    // The lookup runs while the lock is held, so only one thread at a time can search the
    // database. Each name is searched once and then served from the vector.
    static std::mutex mutex;
    static std::vector<std::pair<std::string, QString>> found;
    const std::lock_guard lock(mutex);
    for (const auto& [asked, family] : found)
        if (asked == name)
            return family;
    found.emplace_back(std::string(name), FindFamily(name));
    return found.back().second;
}

} // namespace

QFont FontFor(std::string_view family, int points, bool bold) {
    QFont font(FamilyFor(family));
    // 8 points gives 8 × 96 / 72 = 10.67, rounded to 11 pixels. Zero or fewer points give 1.
    font.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0))));
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QString SymbolText(QFont& font, unsigned char code) {
    if (font.family().compare("Wingdings", Qt::CaseInsensitive) == 0) {
        // Symbol fonts map their codes into the private-use page.
        const QFontMetrics metrics(font);
        // Tries the private-use code first, then the plain code. For code 0x41 it tries 0xF041,
        // then 0x41.
        for (const char16_t c : {char16_t(0xF000 + code), char16_t(code)})
            if (metrics.inFont(QChar(c)))
                return QString(QChar(c));
        // When neither code is in the font, the caller's font is switched to the fallback family
        // too, and the code falls through to the mapping below.
        font.setFamily("DejaVu Sans");
    }
    switch (code) {
    case 199:
        return QStringLiteral(u"\u21E6"); // leftwards white arrow
    case 200:
        return QStringLiteral(u"\u21E8");
    case 201:
        return QStringLiteral(u"\u21E7");
    case 202:
        return QStringLiteral(u"\u21E9"); // downwards white arrow
    default:
        return QString(QChar(char16_t(code)));
    }
}

} // namespace platform
