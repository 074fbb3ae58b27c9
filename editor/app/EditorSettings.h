// The editor's settings in the registry store, read and written here only.
//
// The installer writes the project key under the machine root; the editor reads the
// language, the system folder and the documents folder from it at start-up, and keeps the
// user's language choice there. Windows receive the values they need and never touch the
// store themselves.
#pragma once

#include "platform/Registry.h"

#include <optional>
#include <string>

// The project key under HKEY_LOCAL_MACHINE and the names of its values.
inline constexpr const char* ProjectKey = "Software\\Tevano\\TevanoChem\\1.0";
inline constexpr const char* LanguageValue = "Language";
inline constexpr const char* SystemFolderValue = "PathSystem";
inline constexpr const char* DocumentsFolderValue = "DocPath";

// The values present in the store; an absent value (or key) stays empty.
struct TEditorSettings {
    std::optional<std::string> Language;
    std::optional<std::string> SystemFolder;
    std::optional<std::string> DocumentsFolder;
};

TEditorSettings ReadEditorSettings(const platform::Registry& store);

// Keeps the chosen language for the next start, in the default store. A store that cannot
// be written keeps nothing, and that is not reported: the choice holds for this run.
void StoreLanguage(const std::string& code);
