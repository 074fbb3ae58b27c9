/*
 * Builds and expands the install variables and supplies the path, text, registry-root and waiting
 * helpers the session uses. BuildVariables turns a VariableSources into sorted "%NAME%=value"
 * lines, choosing the documents folder through DocFolderOf. ExpandVariables and
 * ExpandVariablesUnquoted walk those lines in list order through Expand, which hands each name and
 * value to ReplaceVariable. ReplaceVariable uses ReplaceText, except for values ending in a
 * separator, which also swallow the separator that follows the name.
 */
#include "installer/wizard/InstallVariables.h"

#include "platform/SystemFolders.h"
#include "shared/Texts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

namespace wizard {

std::string IncludeSlash(std::string_view path, char separator) {
    std::string result(path);
    // An empty path stays empty instead of becoming a lone separator, which would name the root.
    if (!result.empty() && !platform::IsPathSeparator(result.back()))
        result += separator;
    return result;
}

std::string ExcludeSlash(std::string_view path) {
    // The root itself keeps its separator: without it, it would name no folder at all.
    if (path.size() > 1 && platform::IsPathSeparator(path.back()))
        path.remove_suffix(1);
    return std::string(path);
}

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        bool all) {
    if (find.empty())
        return std::string(text);
    // Offsets found in the upper-cased copies are applied to the original text, so the unmatched
    // text keeps its letter case; this relies on the copies keeping the original lengths.
    const std::string upperText = UpperAscii(std::string(text));
    const std::string upperFind = UpperAscii(std::string(find));
    std::string result;
    size_t rest = 0;
    size_t match;
    while ((match = upperText.find(upperFind, rest)) != std::string::npos) {
        result.append(text.substr(rest, match - rest));
        result.append(replacement);
        // The search resumes after the match, so the replacement is never searched again:
        // ReplaceText("aXbx", "x", "yy", true) gives "ayybyy".
        rest = match + find.size();
        if (!all)
            break;
    }
    result.append(text.substr(rest));
    return result;
}

platform::RegistryRoot RootKeyOf(std::string_view name) {
    if (SameTextAscii(name, "MACHINE"))
        return platform::RegistryRoot::LocalMachine;
    if (SameTextAscii(name, "USER"))
        return platform::RegistryRoot::CurrentUser;
    if (SameTextAscii(name, "CLASSES"))
        return platform::RegistryRoot::ClassesRoot;
    // Any other name, the empty one included, yields None.
    return platform::RegistryRoot::None;
}

std::string DiskPath(std::string_view path) {
    std::string host(path);
    // Only '\' is converted; a '/' is left as it is.
    std::replace(host.begin(), host.end(), '\\', platform::HostSeparator);
    return host;
}

void WaitMs(int n) {
    QElapsedTimer timer;
    timer.start();
    do {
        // The loop body runs at least once, so with n of 0 or less the pending events are still
        // handled once.
        QCoreApplication::processEvents(QEventLoop::AllEvents, std::max(n, 1));
    } while (timer.elapsed() < n);
}

namespace {

// Replaces every name in text by value, ignoring letter case. A value that ends with a
// separator (the root folder "/", a registry key) takes the place of a separator right
// after the name, so "%DSTROOT%\\SYSTEM" in the root folder is "/SYSTEM".
std::string ReplaceVariable(const std::string& text, std::string_view name,
                            std::string_view value) {
    // An empty value goes through ReplaceText, so the name is simply removed from the text.
    if (value.empty() || !platform::IsPathSeparator(value.back()))
        return ReplaceText(text, name, value, true);
    if (name.empty())
        return text;
    const std::string upperText = UpperAscii(text);
    const std::string upperName = UpperAscii(std::string(name));
    std::string result;
    size_t rest = 0;
    for (size_t match; (match = upperText.find(upperName, rest)) != std::string::npos;) {
        result.append(text, rest, match - rest);
        result.append(value);
        rest = match + name.size();
        // At most one separator is dropped after each match; a name at the very end of the text
        // leaves the value's own separator in place.
        if (rest < text.size() && platform::IsPathSeparator(text[rest]))
            ++rest;
    }
    return result.append(text, rest);
}

// A value runs to the end of its line: a folder may itself contain '='.
std::string Expand(const Lines& variables, std::string_view text, bool trim) {
    std::string result(text);
    for (const std::string& line : variables) {
        // A line without '=' takes the whole line as its name and an empty value, so that text is
        // deleted wherever it occurs.
        const size_t eq = line.find('=');
        std::string name = line.substr(0, eq);
        std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        if (trim) {
            name = std::string(Trim(name));
            value = std::string(Trim(value));
        }
        // Each variable works on the result of the previous ones, so a value containing a name
        // that comes later in the list is expanded as well.
        result = ReplaceVariable(result, name, value);
    }
    return result;
}

} // namespace

std::string ExpandVariables(const Lines& variables, std::string_view text) {
    return Expand(variables, text, true);
}

std::string ExpandVariablesUnquoted(const Lines& variables, std::string_view text) {
    // The last character is removed even when it is not a quote; a lone '"' leaves an empty text.
    if (!text.empty() && text.front() == '"')
        text = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view();
    return Expand(variables, text, false);
}

std::string DocFolderOf(const VariableSources& sources, const platform::Registry& registry) {
    if (sources.DocChoiceEnabled) {
        std::string folder;
        if (sources.Doc == DocChoice::Documents)
            folder = platform::PersonalFolder(registry);
        else if (sources.Doc == DocChoice::Shared)
            folder = platform::SharedDocumentsFolder(registry);
        // When the system has no such folder, the destination is used after all.
        if (!folder.empty())
            return IncludeSlash(folder);
    }
    return sources.Destination;
}

Lines BuildVariables(const VariableSources& sources, const platform::Registry& registry,
                     std::string& docFolder) {
    docFolder = DocFolderOf(sources, registry);
    // The project key, language code and verb skip ExcludeSlash, so the key keeps its trailing '\'
    // and swallows the separator written after %PROJECTKEY%.
    Lines variables{
        "%DOCPATH%=" + ExcludeSlash(docFolder),
        "%TEMPPATH%=" + ExcludeSlash(sources.TempFolder),
        "%SRCROOT%=" + ExcludeSlash(sources.SourceFolder),
        "%DSTROOT%=" + ExcludeSlash(sources.Destination),
        "%PROJECT_GROUP%=" + ExcludeSlash(sources.ProjectGroup),
        "%PROJECT_NAME%=" + ExcludeSlash(sources.ProjectName),
        "%PROJECT_ID%=" + ExcludeSlash(sources.ProjectId),
        "%PROJECT_VER%=" + ExcludeSlash(sources.ProjectVer),
        "%PROJECTKEY%=" + sources.ProjectKey,
        "%STARTMENU%=" + ExcludeSlash(sources.StartMenuFolder),
        "%DESKTOP%=" + ExcludeSlash(sources.DesktopFolder),
        "%LANGUAGE%=" + sources.LanguageCode,
        "%OPEN%=" + sources.OpenVerb,
    };
    // Ignoring case, with '_' before the letters as the system's sorted lists have it.
    std::stable_sort(variables.begin(), variables.end(),
                     [](const auto& a, const auto& b) { return LowerAscii(a) < LowerAscii(b); });
    return variables;
}

} // namespace wizard
