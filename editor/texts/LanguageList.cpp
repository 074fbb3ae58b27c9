/*
 * Builds the list of languages a user can pick by scanning the system folder for language files,
 * reading each file's Language and CharSet values, and sorting the entries by display name and
 * then by code.
 */
#include "LanguageList.h"

#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "shared/Texts.h"

#include <QDir>
#include <QFile>
#include <algorithm>

std::vector<TLanguageEntry> ListLanguages(const std::string& systemFolder) {
    std::vector<TLanguageEntry> entries;
    const QDir folder(QFile::decodeName(systemFolder.c_str()));
    const QStringList names = folder.entryList({"tevanochem_*.lng"}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const std::string fileName = QFile::encodeName(name).toStdString();
        platform::Lines lines;
        // A file that cannot be read is left out of the list rather than shown without a name.
        if (!platform::ReadFileLines(platform::WithTrailingSeparator(systemFolder) + fileName,
                                     lines))
            continue;
        TLanguageEntry entry;
        // Takes the text after the first '_' and then the part before the '.'. For example,
        // tevanochem_de.lng gives de.lng and then de.
        entry.Code = GetField(GetField(fileName, 2, '_'), 1, '.');
        entry.DisplayName = LookupText(lines, "Language", "");
        // A missing or non-numeric CharSet value gives 1.
        entry.Charset = platform::IntOr(LookupText(lines, "CharSet", "1"), 1);
        entries.push_back(std::move(entry));
    }
    std::stable_sort(
        entries.begin(), entries.end(), [](const TLanguageEntry& a, const TLanguageEntry& b) {
            // Joining with '=' lets entries with equal display names fall back to their codes. The
            // stable sort keeps the folder's name order for entries that still compare equal.
            return LessTextAscii(a.DisplayName + '=' + a.Code, b.DisplayName + '=' + b.Code);
        });
    return entries;
}
