/*
 * Reads the three project values from the machine root of the registry store, leaving each one
 * empty when its read fails, and writes the language back.
 */
#include "EditorSettings.h"

namespace {

std::optional<std::string> ReadValue(const platform::Registry& store, const char* name) {
    std::string value;
    if (!store.ReadString(platform::RegistryRoot::LocalMachine, ProjectKey, name, value))
        return std::nullopt;
    return value;
}

} // namespace

TEditorSettings ReadEditorSettings(const platform::Registry& store) {
    TEditorSettings settings;
    settings.Language = ReadValue(store, LanguageValue);
    settings.SystemFolder = ReadValue(store, SystemFolderValue);
    settings.DocumentsFolder = ReadValue(store, DocumentsFolderValue);
    return settings;
}

void StoreLanguage(const std::string& code) {
    // A fresh default store, so callers need none; the result of the write is not checked.
    platform::Registry store;
    store.WriteString(platform::RegistryRoot::LocalMachine, ProjectKey, LanguageValue, code);
}
