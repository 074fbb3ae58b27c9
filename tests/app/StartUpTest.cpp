// Start-up: which parameters are switches and which file opens, the folders and the
// language settled from the defaults and the settings store.
#include "editor/app/StartUp.h"
#include "editor/app/EditorSettings.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(StartUpTest, CommandLine) {
    struct Case {
        std::vector<std::string> parameters;
        bool splash;
        std::string fileName;
    };
    // Switches match case-insensitively with '/' or '--'; the last file parameter wins; relative
    // names resolve against "/cwd"; a name without extension gets ".chem", and "/home/me.d/x"
    // shows that a dot in a folder name is not an extension.
    const Case cases[] = {
        {{}, true, ""},
        {{"/nosplash"}, false, ""},
        {{"/NoSplash", "a.chem"}, false, "/cwd/a.chem"},
        {{"--NOSPLASH"}, false, ""},
        // Not the whole parameter: neither a switch that counts nor a file.
        {{"/NOSPLASH=1"}, true, ""},
        {{"a.chem", "b.chem"}, true, "/cwd/b.chem"},
        {{"caffeine"}, true, "/cwd/caffeine.chem"},
        {{"molecules/x.mol"}, true, "/cwd/molecules/x.mol"},
        {{"/home/me/x.pdb"}, true, "/home/me/x.pdb"},
        {{"/home/me.d/x"}, true, "/home/me.d/x.chem"},
    };
    for (const Case& c : cases) {
        // A fixed working folder keeps results independent of the test process's own folder.
        const TStartUpParameters parsed = ParseStartUpParameters(c.parameters, "/cwd");
        const std::string label = c.parameters.empty() ? "(none)" : c.parameters.front();
        EXPECT_EQ(parsed.Splash, c.splash) << label;
        EXPECT_EQ(parsed.FileName, c.fileName) << label;
        EXPECT_TRUE(parsed.UnknownSwitches.empty()) << label;
    }
    // An unrecognised switch is collected, not taken as the file name.
    EXPECT_EQ(ParseStartUpParameters({"--frobnicate", "a.chem"}, "/cwd").UnknownSwitches,
              std::vector<std::string>{"--frobnicate"});
}

TEST(StartUpTest, FoldersAndLanguageFromTheStore) {
    struct Case {
        std::optional<std::string> systemFolder;
        std::string expected;
    };
    // Absent gives "system" under the program folder, relative names go under it, absolute ones
    // stay, and a trailing separator is added once.
    const Case cases[] = {
        {std::nullopt, "/opt/tc/system/"},
        {"lang", "/opt/tc/lang/"},
        {"/data", "/data/"},
        {"/data/", "/data/"},
        {"", "/opt/tc/"}, // present but empty: the program folder
    };
    for (const Case& c : cases) {
        TEditorSettings settings;
        settings.SystemFolder = c.systemFolder;
        // The program folder is given without a trailing slash; both settled folders end with one.
        const TEditorPaths paths = SettlePaths("/opt/tc", settings);
        EXPECT_EQ(paths.ProgramFolder, "/opt/tc/");
        EXPECT_EQ(paths.SystemFolder, c.expected) << c.systemFolder.value_or("(absent)");
    }

    TestDir dir;
    platform::Registry store;
    // Before anything is stored, the settled language is HUN.
    EXPECT_EQ(SettleLanguage(ReadEditorSettings(store)), "HUN");
    // Values written under the project key at the LocalMachine root are what ReadEditorSettings
    // picks up next.
    ASSERT_TRUE(
        store.WriteString(platform::RegistryRoot::LocalMachine, ProjectKey, "LANGUAGE", "ENG"));
    ASSERT_TRUE(store.WriteString(platform::RegistryRoot::LocalMachine, ProjectKey,
                                  DocumentsFolderValue, "/home/me/Molecules"));
    const TEditorSettings settings = ReadEditorSettings(store);
    EXPECT_EQ(SettleLanguage(settings), "ENG");
    EXPECT_EQ(settings.DocumentsFolder, "/home/me/Molecules");
    // Only the language and documents folder were written, so the system folder stays absent.
    EXPECT_FALSE(settings.SystemFolder.has_value());
}

} // namespace
