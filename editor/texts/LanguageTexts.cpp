/*
 * Keeps the process's single language state, loads a language file into it and answers text
 * lookups from it. LoadLanguage replaces the texts and records the requested code. It then
 * overwrites the LNG entry with that code, takes the dialog character set from the loaded texts
 * and sorts the texts ignoring letter case. Until a language is loaded, GetText searches only the
 * built-in LNG and CHARSET lines.
 */
#include "LanguageTexts.h"

#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <algorithm>

LanguageState& Language() {
    // A function-local static is created on first use and shared by every caller.
    static LanguageState state;
    return state;
}

void ResetLanguage() {
    // Assigning a fresh state restores the two built-in lines, clears the code and sets the
    // charset back to 1.
    Language() = LanguageState();
}

namespace {

// Replaces the first line whose key matches ignoring letter case, otherwise appends a new line.
// Either way the key is written in the case given here.
void SetEntry(std::vector<std::string>& texts, std::string_view key, const std::string& value) {
    for (std::string& line : texts) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos && SameTextAscii(std::string_view(line).substr(0, eq), key)) {
            line = std::string(key) + '=' + value;
            return;
        }
    }
    texts.push_back(std::string(key) + '=' + value);
}

} // namespace

std::string LanguageFileName(const std::string& systemFolder, const std::string& code) {
    if (code.empty())
        return {};
    const std::string name = "tevanochem_" + code + ".lng";
    const std::string found = platform::FindPathIgnoringCase(systemFolder, name);
    // When no file matches, the exact-case path is still returned, so the caller's existence check
    // fails instead of receiving an empty name.
    return found.empty() ? platform::WithTrailingSeparator(systemFolder) + name : found;
}

void LoadLanguage(const std::string& systemFolder, const std::string& code) {
    LanguageState& state = Language();
    state.LanguageCode = code;
    const std::string fileName = LanguageFileName(systemFolder, code);
    platform::Lines lines;
    if (!fileName.empty() && platform::FileExists(fileName) &&
        platform::ReadFileLines(fileName, lines)) {
        state.LanguageTexts = std::move(lines);
        // This must come before the CharSet lookup that follows, because GetText reads these
        // texts. An LNG line from the file is overwritten so that it names the requested code.
        SetEntry(state.LanguageTexts, "LNG", code);
        // A character-set value that is not a number keeps the dialog's usual one.
        state.DialogCharset = platform::IntOr(GetText("CharSet", "238"), 238);
    } else {
        // An empty code, a missing file or a failed read all end here with the built-in lines and
        // charset 1.
        state.LanguageTexts = LanguageState().LanguageTexts;
        state.DialogCharset = 1;
    }
    std::stable_sort(
        state.LanguageTexts.begin(), state.LanguageTexts.end(),
        [](const std::string& a, const std::string& b) { return LessTextAscii(a, b); });
}

std::string GetText(std::string_view key, std::string_view englishDefault) {
    return LookupText(Language().LanguageTexts, key, englishDefault);
}
