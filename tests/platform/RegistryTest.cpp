/*
 * Exercises a file-backed registry that keeps keys under local machine, current user and classes
 * root in a REGEDIT4 text file with CRLF lines. Tests write through one Registry and read through
 * it or through a second one opened on the same file. They check that key and value names match
 * regardless of letter case, that quotes, backslashes and line breaks survive escaping, and that
 * key creation and deletion of values and subtrees work. Concurrent writers lose nothing, damaged
 * or foreign content is read around and kept, and folder lookups prefer registry values over
 * desktop defaults.
 */
#include "platform/Registry.h"
#include "platform/SystemFolders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::string_literals;
using platform::Registry;
using platform::RegistryRoot;

namespace {

constexpr RegistryRoot HKLM = RegistryRoot::LocalMachine;
constexpr RegistryRoot HKCU = RegistryRoot::CurrentUser;
constexpr RegistryRoot HKCR = RegistryRoot::ClassesRoot;

// A missing value comes back as "<missing>", so an absent value differs from an empty one.
std::string Read(const Registry& reg, RegistryRoot root, const char* key, const char* name) {
    std::string value;
    return reg.ReadString(root, key, name, value) ? value : "<missing>";
}

} // namespace

TEST(Registry, ValuesSurviveAReopenInReadableForm) {
    TestDir dir;
    Registry reg;
    // A default-constructed Registry uses registry.reg in the test folder, which is why each test
    // makes its TestDir first.
    EXPECT_EQ(reg.File(), dir.Path("registry.reg"));
    ASSERT_TRUE(reg.WriteString(HKLM, "Software\\Tevano\\TevanoChem\\1.0", "Language", "HUN"));
    ASSERT_TRUE(reg.WriteInteger(HKCU, "Software\\Tevano", "Count", -2));
    ASSERT_TRUE(reg.WriteBool(HKCU, "Software\\Tevano", "Shown", true));
    ASSERT_TRUE(reg.WriteString(HKCR, "TEVANO_CHEM\\Shell\\Open\\Command", "", "x \"%1\""));

    Registry again(dir.Path("registry.reg"));
    EXPECT_EQ(Read(again, HKLM, "Software\\Tevano\\TevanoChem\\1.0", "Language"), "HUN");
    int32_t n = 0;
    EXPECT_TRUE(again.ReadInteger(HKCU, "Software\\Tevano", "Count", n));
    EXPECT_EQ(n, -2);
    // A bool is stored as an integer and reads back as 1.
    EXPECT_TRUE(again.ReadInteger(HKCU, "Software\\Tevano", "Shown", n));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(Read(again, HKCR, "TEVANO_CHEM\\Shell\\Open\\Command", ""), "x \"%1\"");
    // Writing a value creates the parents of its key; the same name in another root is
    // another value.
    EXPECT_TRUE(again.KeyExists(HKLM, "Software\\Tevano"));
    EXPECT_FALSE(again.ValueExists(HKCU, "Software\\Tevano\\TevanoChem\\1.0", "Language"));

    const std::string text = dir.Read("registry.reg");
    // rfind at position 0 checks that the header is the very start of the file.
    EXPECT_EQ(text.rfind("REGEDIT4\r\n", 0), 0u);
    EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\Software\\Tevano\\TevanoChem\\1.0]\r\n"
                        "\"Language\"=\"HUN\"\r\n"),
              std::string::npos);
    // -2 is written as its 32-bit pattern, fffffffe.
    EXPECT_NE(text.find("\"Count\"=dword:fffffffe"), std::string::npos);
    // The unnamed value is written as @, and inner quotes as \".
    EXPECT_NE(text.find("@=\"x \\\"%1\\\"\""), std::string::npos);
}

TEST(Registry, KeysAndValueNamesIgnoreLetterCase) {
    TestDir dir;
    Registry reg;
    ASSERT_TRUE(reg.WriteString(HKLM, "Software\\Tevano", "DocPath", "/a"));
    // A different letter case and a trailing backslash still name the same key and value, so /b
    // replaces /a.
    ASSERT_TRUE(reg.WriteString(HKLM, "SOFTWARE\\TEVANO\\", "docpath", "/b"));
    EXPECT_EQ(Read(reg, HKLM, "software\\tevano", "DOCPATH"), "/b");
    // The first spelling of key and value is kept.
    const std::string text = dir.Read("registry.reg");
    EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\Software\\Tevano]\r\n\"DocPath\"=\"/b\""),
              std::string::npos);
    EXPECT_EQ(text.find("TEVANO]"), std::string::npos);
}

TEST(Registry, EscapedCharactersRoundTrip) {
    TestDir dir;
    Registry reg;
    // The value holds backslashes, quotes, ], = and a raw CR LF. The value written after it shows
    // that the escaped line break neither ended nor swallowed a line of the file.
    const std::string tricky = "C:\\Program Files\\\"q\" ] = \\\"\r\nnext \\n";
    ASSERT_TRUE(reg.WriteString(HKCU, "K", "a \"name\" \\ =", tricky));
    ASSERT_TRUE(reg.WriteString(HKCU, "K", "after", "ok"));
    Registry again(reg.File());
    EXPECT_EQ(Read(again, HKCU, "K", "a \"name\" \\ ="), tricky);
    EXPECT_EQ(Read(again, HKCU, "K", "after"), "ok");
}

TEST(Registry, OpenKeyCreatesOnlyWhenAsked) {
    TestDir dir;
    Registry reg;
    EXPECT_FALSE(reg.OpenKey(HKLM, "Software\\New", false));
    EXPECT_FALSE(reg.KeyExists(HKLM, "Software\\New"));
    EXPECT_TRUE(reg.OpenKey(HKLM, "Software\\New", true));
    // Once created, the key is found whatever its letter case.
    EXPECT_TRUE(reg.OpenKey(HKLM, "software\\new", false));
    // An empty key survives a reopen.
    EXPECT_TRUE(Registry(reg.File()).KeyExists(HKLM, "Software\\New"));
    // No root, no key name, or a line break in the name: nothing happens.
    EXPECT_FALSE(reg.OpenKey(RegistryRoot::None, "Software", true));
    EXPECT_FALSE(reg.OpenKey(HKLM, "", true));
    // Had the line break been written, the text after it would read as a new HKCU\B section; the
    // next check makes sure none exists.
    EXPECT_FALSE(reg.WriteString(HKLM, "A]\r\n[HKEY_CURRENT_USER\\B", "x", "y"));
    EXPECT_FALSE(reg.KeyExists(HKCU, "B"));
}

TEST(Registry, DeleteValueAndKeyWithSubkeys) {
    TestDir dir;
    Registry reg;
    ASSERT_TRUE(reg.WriteString(HKCR, "TEVANO_PDB\\Shell\\Open\\Command", "", "cmd"));
    ASSERT_TRUE(reg.WriteString(HKCR, "TEVANO_PDB", "", "Molecule"));
    ASSERT_TRUE(reg.WriteString(HKCR, "TEVANO_PDBX", "", "kept"));
    ASSERT_TRUE(reg.WriteString(HKCR, ".pdb", "", "TEVANO_PDB"));

    // Deleting a value leaves its key, and deleting the same value again reports false.
    EXPECT_TRUE(reg.DeleteValue(HKCR, ".pdb", ""));
    EXPECT_FALSE(reg.DeleteValue(HKCR, ".pdb", ""));
    EXPECT_TRUE(reg.KeyExists(HKCR, ".pdb"));

    // Key deletion matches the name case-insensitively and takes every subkey; a key whose name
    // merely starts the same way stays.
    EXPECT_TRUE(reg.DeleteKey(HKCR, "tevano_pdb"));
    EXPECT_FALSE(reg.KeyExists(HKCR, "TEVANO_PDB\\Shell\\Open\\Command"));
    EXPECT_FALSE(reg.KeyExists(HKCR, "TEVANO_PDB\\Shell"));
    EXPECT_FALSE(reg.KeyExists(HKCR, "TEVANO_PDB"));
    EXPECT_EQ(Read(reg, HKCR, "TEVANO_PDBX", ""), "kept");
    EXPECT_FALSE(reg.DeleteKey(HKCR, "TEVANO_PDB"));
}

TEST(Registry, TwoProcessesWritingAtOnceLoseNothing) {
    TestDir dir;
    constexpr int Rounds = 40;
    // Child and parent each write 40 values into the same file at the same time, in different
    // roots, and afterwards the parent's Registry must find all 80.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which skips the atexit handlers and static destructors of
    // the copied test program, and reports only through its exit status.
    if (child == 0) {
        Registry reg;
        bool ok = true;
        // The call comes before && ok, so every write runs even after one has failed.
        for (int i = 0; i < Rounds; ++i)
            ok = reg.WriteInteger(HKCU, "Child", "v" + std::to_string(i), i) && ok;
        ::_exit(ok ? 0 : 1);
    }
    Registry reg;
    for (int i = 0; i < Rounds; ++i)
        EXPECT_TRUE(reg.WriteInteger(HKLM, "Parent", "v" + std::to_string(i), i));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // An exit status of 0 means every write in the child returned true.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int i = 0; i < Rounds; ++i) {
        const std::string name = "v" + std::to_string(i);
        EXPECT_TRUE(reg.ValueExists(HKCU, "Child", name)) << name;
        EXPECT_TRUE(reg.ValueExists(HKLM, "Parent", name)) << name;
    }
}

TEST(Registry, DamagedFileIsReadTolerantlyAndForeignValuesKept) {
    TestDir dir;
    // Lines before the first key, a line that is not a value, a section under an unknown root and
    // a header without its closing bracket are all ignored, along with their values. A value
    // missing its closing quote takes the rest of its line.
    dir.Write("registry.reg", "garbage before any key\n"
                              "\"Orphan\"=\"no key\"\n"
                              "[HKEY_CURRENT_USER\\Good]\r\n"
                              "\"A\"=\"1\"\n"
                              "\"Unclosed\"=\"rest of line\n"
                              "not a value line\n"
                              "\"Bin\"=hex:01,02,\\\n"
                              "  03\n"
                              "\"Bad\"=dword:xyz\n"
                              "[HKEY_NOWHERE\\Lost]\n"
                              "\"B\"=\"2\"\n"
                              "[HKEY_CURRENT_USER\\Half\n"
                              "\"C\"=\"3\"\n"
                              "\0\xff\x01["s);
    Registry reg;
    EXPECT_EQ(Read(reg, HKCU, "Good", "A"), "1");
    EXPECT_EQ(Read(reg, HKCU, "Good", "Unclosed"), "rest of line");
    // The unclosed header is not a key, and the value after it is not added to the section before
    // it.
    EXPECT_FALSE(reg.KeyExists(HKCU, "Half"));
    EXPECT_FALSE(reg.ValueExists(HKCU, "Good", "C"));
    // A value of a kind the store does not read is kept through a change.
    EXPECT_TRUE(reg.ValueExists(HKCU, "Good", "Bin"));
    EXPECT_TRUE(reg.ValueExists(HKCU, "Good", "Bad"));
    // Writing a new value rewrites the file; the continued hex value comes out with a CRLF inside
    // but otherwise unchanged.
    ASSERT_TRUE(reg.WriteString(HKCU, "Good", "New", "n"));
    EXPECT_NE(dir.Read("registry.reg").find("\"Bin\"=hex:01,02,\\\r\n  03"), std::string::npos);
    EXPECT_EQ(Read(reg, HKCU, "Good", "A"), "1");
}

// A continuation mark on the last line, single or doubled, must not take the line written
// after the value on the next save.
TEST(Registry, ContinuedValueAtTheEndTakesNoLaterLine) {
    // The file ends on the continuation mark, with no line end after it.
    for (const char* ending : {"hex:01,\\", "hex:01,\\\\"}) {
        TestDir dir;
        dir.Write("registry.reg", std::string("[HKEY_CURRENT_USER\\K]\r\n\"Bin\"=") + ending);
        Registry reg;
        ASSERT_TRUE(reg.WriteString(HKCU, "K", "Next", "kept"));
        ASSERT_TRUE(reg.WriteString(HKCU, "K", "Other", "kept too"));
        EXPECT_EQ(Read(reg, HKCU, "K", "Next"), "kept") << ending;
        EXPECT_TRUE(reg.ValueExists(HKCU, "K", "Bin")) << ending;
        const std::string saved = dir.Read("registry.reg");
        // Writing the same value again must produce an identical file, so each save leaves the
        // continued value as it was.
        ASSERT_TRUE(reg.WriteString(HKCU, "K", "Other", "kept too"));
        EXPECT_EQ(dir.Read("registry.reg"), saved) << ending;
    }
}

TEST(SystemFolders, RegistryValuesWinOverTheDesktopDefaults) {
    TestDir dir;
    Registry reg;
    // With an empty registry, the desktop and program folders fall back to non-empty defaults,
    // while shared documents has no default.
    EXPECT_FALSE(platform::DesktopFolder(reg).empty());
    EXPECT_FALSE(platform::ProgramFilesFolder(reg).empty());
    EXPECT_EQ(platform::SharedDocumentsFolder(reg), "");

    // A trailing slash is dropped from the path. Programs feeds StartMenuFolder and Personal feeds
    // PersonalFolder, while Common Documents and ProgramFilesDir are read from HKLM.
    ASSERT_TRUE(reg.WriteString(HKCU, platform::ShellFoldersKey, "Desktop", "/d/desk/"));
    ASSERT_TRUE(reg.WriteString(HKCU, platform::ShellFoldersKey, "Programs", "/d/menu"));
    ASSERT_TRUE(reg.WriteString(HKCU, platform::ShellFoldersKey, "Personal", "/d/docs"));
    ASSERT_TRUE(reg.WriteString(HKLM, platform::ShellFoldersKey, "Common Documents", "/d/all"));
    ASSERT_TRUE(reg.WriteString(HKLM, platform::CurrentVersionKey, "ProgramFilesDir", "/d/p"));
    EXPECT_EQ(platform::DesktopFolder(reg), "/d/desk");
    EXPECT_EQ(platform::StartMenuFolder(reg), "/d/menu");
    EXPECT_EQ(platform::PersonalFolder(reg), "/d/docs");
    EXPECT_EQ(platform::SharedDocumentsFolder(reg), "/d/all");
    EXPECT_EQ(platform::ProgramFilesFolder(reg), "/d/p");
}
