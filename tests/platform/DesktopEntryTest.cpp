// Desktop entries: Exec quoting and string escaping as launchers read them back, refused
// values, the execute bit, and a clear error where the file cannot be written.
#include "platform/DesktopEntry.h"
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::DesktopEntry;
using platform::WrittenPaths;

namespace {

// The Exec line of the file for a program and its arguments.
std::string ExecLine(const std::string& program, const std::vector<std::string>& arguments) {
    // A minimal entry is formatted, and the text from just after "\n" up to the next newline is
    // the Exec line.
    DesktopEntry entry;
    entry.Name = "Tevano Chemistry";
    entry.Exec = platform::ExecCommand(program, arguments);
    std::string text, error;
    EXPECT_TRUE(platform::FormatDesktopEntry(entry, text, error)) << error;
    const size_t start = text.find("\nExec=") + 1;
    return text.substr(start, text.find('\n', start) - start);
}

// Sets every field the tests touch, including localized name and comment, a path with spaces,
// three MIME types and two categories.
DesktopEntry EditorEntry(const std::string& program) {
    DesktopEntry entry;
    entry.Name = "Tevano Chemistry";
    entry.LocalizedNames = {{"hu", "Tevano Kémia"}};
    entry.Comment = "Molecular models for teaching";
    entry.LocalizedComments = {{"hu", "Molekulamodellek az oktatásban"}};
    entry.Exec = platform::ExecCommand(program, {"%f"});
    entry.Path = "/home/me/My Programs/Tevano";
    entry.Icon = "tevanochem";
    entry.MimeTypes = {"application/x-tevanochem", "chemical/x-mdl-molfile", "chemical/x-pdb"};
    entry.Categories = {"Education", "Chemistry"};
    return entry;
}

mode_t Mode(const std::string& path) {
    struct stat info {};
    // The mask keeps the permission, setuid, setgid and sticky bits. A path that cannot be stat'ed
    // gives 0.
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

TEST(DesktopEntry, ExecQuotesByTheLauncherRules) {
    struct Case {
        std::string program;
        std::vector<std::string> arguments;
        std::string line;
    };
    // A plain path stays unquoted, while a space, quote, '$', backslash, backtick, apostrophe,
    // empty argument or ';' makes the word quoted. Inside quotes, '"', '$', '\' and '`' get a
    // backslash, and the whole line is then string-escaped, so a"b becomes \\" in the file. A '%'
    // is doubled everywhere except in an argument that is exactly a field code such as %f.
    const Case cases[] = {
        {"/opt/tevano/TevanoChem", {"%f"}, "Exec=/opt/tevano/TevanoChem %f"},
        {"/home/me/My Programs/TevanoChem", {"%F"}, R"(Exec="/home/me/My Programs/TevanoChem" %F)"},
        {"/opt/a\"b/TevanoChem", {"%u"}, R"(Exec="/opt/a\\"b/TevanoChem" %u)"},
        {"/opt/$HOME/TevanoChem", {}, R"(Exec="/opt/\\$HOME/TevanoChem")"},
        {"/opt/back\\slash/TevanoChem", {}, R"(Exec="/opt/back\\\\slash/TevanoChem")"},
        {"/opt/tick`s/TevanoChem", {}, R"(Exec="/opt/tick\\`s/TevanoChem")"},
        {"/opt/100%/TevanoChem", {"%f"}, "Exec=/opt/100%%/TevanoChem %f"},
        {"/opt/it's/TevanoChem", {"%f"}, R"(Exec="/opt/it's/TevanoChem" %f)"},
        {"/opt/t/TevanoChem",
         {"--lang=HUN", "", "/tmp/%f", "a;b"},
         R"(Exec=/opt/t/TevanoChem --lang=HUN "" /tmp/%%f "a;b")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExecLine(c.program, c.arguments), c.line) << c.program;
}

// The launcher's own reading of the line is the final word: a program in a folder with
// awkward characters gets exactly the arguments it was given, and the file. (Not a '%' in
// the program's path: the launcher looks for the program before it reads the "%%".)
TEST(DesktopEntry, LauncherPassesTheArgumentsUnchanged) {
    const QString gio = QStandardPaths::findExecutable("gio");
    // gio is the launcher that reads the file back. Without it the test cannot run.
    if (gio.isEmpty())
        GTEST_SKIP() << "gio is not installed";
    TestDir dir;
    // The folder name holds a double quote, '$', backticks, a backslash, an apostrophe and spaces.
    const std::string folder = dir.Path("My \"odd\" $folder `x` \\ it's");
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(folder.c_str())));
    const std::string out = dir.Path("arguments.txt");
    const std::string program = folder + "/show args";
    // TestDir::Write takes a path inside the folder, so the folder and its '/' are cut off. The
    // script writes each argument in brackets on its own line into out.
    dir.Write(program.substr(dir.Path().size() + 1),
              "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" + out + "'\n");
    ::chmod(program.c_str(), 0755);
    DesktopEntry entry;
    entry.Name = "Show";
    // The arguments cover a space, '$', a backslash, a literal '%' and an empty string. The final
    // %f is a field code that the launcher replaces with the file passed to it.
    entry.Exec = platform::ExecCommand(program, {"a b", "$HOME", "back\\slash", "100%", "", "%f"});
    WrittenPaths written;
    std::string error;
    const std::string path = dir.Path("show.desktop");
    ASSERT_TRUE(platform::WriteDesktopEntry(path, entry, false, written, error)) << error;

    const std::string file = dir.Write("caffeine.mol", "x");
    QProcess launch;
    launch.start(gio, {"launch", QFile::decodeName(path.c_str()), QFile::decodeName(file.c_str())});
    ASSERT_TRUE(launch.waitForFinished(10000));
    ASSERT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().toStdString();
    // The program runs on its own once launched.
    QElapsedTimer waited;
    waited.start();
    const QString arguments = QFile::decodeName(out.c_str());
    while (QFile(arguments).size() == 0 && waited.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_EQ(dir.Read("arguments.txt"),
              "[a b]\n[$HOME]\n[back\\slash]\n[100%]\n[]\n[" + file + "]\n");
}

TEST(DesktopEntry, StringsAndListsAreEscaped) {
    // A backslash doubles, newline, tab and carriage return become escapes, and leading and
    // trailing spaces become \s.
    EXPECT_EQ(platform::EscapeDesktopString("C:\\Tevano"), "C:\\\\Tevano");
    EXPECT_EQ(platform::EscapeDesktopString("two\nlines\tand\r"), "two\\nlines\\tand\\r");
    EXPECT_EQ(platform::EscapeDesktopString(" inner space "), "\\sinner space\\s");
    // A ';' inside an item is escaped, and every item, the last included, ends with ';'.
    EXPECT_EQ(platform::EscapeDesktopList({"a;b", "c\\d", "e"}), "a\\;b;c\\\\d;e;");
}

TEST(DesktopEntry, RefusesValuesTheFileCannotHold) {
    struct Case {
        const char* what;
        void (*change)(DesktopEntry&);
        const char* reason;
    };
    // Each case breaks one field of an otherwise valid entry: a lone 8-bit byte, a sequence cut
    // short, an overlong form, a control character, an empty Name or Exec, a locale containing
    // ']', or an empty list item.
    const Case cases[] = {
        {"8-bit text", [](DesktopEntry& e) { e.Name = "Tevano K\xe9mia"; }, "UTF-8"},
        {"cut sequence", [](DesktopEntry& e) { e.Comment = "K\xc3"; }, "UTF-8"},
        {"overlong", [](DesktopEntry& e) { e.Comment = "\xc0\xaf"; }, "UTF-8"},
        {"control", [](DesktopEntry& e) { e.Comment = "bell\x07"; }, "control"},
        {"no name", [](DesktopEntry& e) { e.Name.clear(); }, "Name"},
        {"no command", [](DesktopEntry& e) { e.Exec.clear(); }, "Exec"},
        {"locale",
         [](DesktopEntry& e) {
             e.LocalizedNames = {{"h]u", "x"}};
         },
         "locale"},
        {"empty item",
         [](DesktopEntry& e) {
             e.Categories = {"Science", ""};
         },
         "empty"},
    };
    for (const Case& c : cases) {
        DesktopEntry entry = EditorEntry("/opt/tevano/TevanoChem");
        c.change(entry);
        std::string text = "unchanged", error;
        EXPECT_FALSE(platform::FormatDesktopEntry(entry, text, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // A refused entry leaves the output text untouched.
        EXPECT_EQ(text, "unchanged") << c.what;
    }
}

TEST(DesktopEntry, WrittenLauncherIsValidAndExecutable) {
    TestDir dir;
    const std::string folder = dir.Path("Tevano Menu/sub");
    const std::string path = folder + "/Tevano Chemistry.desktop";
    // Written over a plain file, the launcher still gets its execute bits.
    dir.Write("Tevano Menu/sub/Tevano Chemistry.desktop", "old");
    ::chmod(path.c_str(), 0644);
    WrittenPaths written;
    std::string error;
    ASSERT_TRUE(platform::WriteDesktopEntry(path, EditorEntry("/home/me/My Programs/TevanoChem"),
                                            true, written, error))
        << error;
    EXPECT_EQ(Mode(path), 0755);
    // Replacing an existing file records that one path with Existed set.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].Path, path);
    EXPECT_TRUE(written[0].Existed);

    // A new entry in missing folders lists the folders, outermost first, then the file.
    written.clear();
    const std::string fresh = dir.Path("apps/tevano/tevanochem.desktop");
    ASSERT_TRUE(
        platform::WriteDesktopEntry(fresh, EditorEntry("/opt/TevanoChem"), false, written, error))
        << error;
    // Writing into two missing folders records three paths: "apps", then "apps/tevano", then the
    // file, which did not exist before.
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0].Path, dir.Path("apps"));
    EXPECT_TRUE(written[0].Folder);
    EXPECT_EQ(written[1].Path, dir.Path("apps/tevano"));
    EXPECT_EQ(written[2].Path, fresh);
    EXPECT_FALSE(written[2].Existed);
    // With false as the third argument the new file has no execute bit for anyone.
    EXPECT_EQ(Mode(fresh) & 0111, 0);

    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    if (validate.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    for (const std::string& file : {path, fresh}) {
        QProcess check;
        check.start(validate, {QFile::decodeName(file.c_str())});
        ASSERT_TRUE(check.waitForFinished(10000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString();
        // The validator must print nothing at all, so even warnings fail the test.
        EXPECT_EQ(check.readAll().toStdString(), "") << file;
    }
}

TEST(DesktopEntry, UnwritablePlaceGivesAClearError) {
    TestDir dir;
    dir.Write("blocker", "a file where a folder should be");
    struct Case {
        std::string path;
        const char* reason;
    };
    // A path that runs through a regular file fails with an error naming "blocker". dir.Path("")
    // names the folder itself, which is refused as a folder.
    const Case cases[] = {
        {dir.Path("blocker/apps/tevanochem.desktop"), "blocker"},
        {dir.Path(""), "is a folder"},
    };
    for (const Case& c : cases) {
        WrittenPaths written;
        std::string error;
        EXPECT_FALSE(platform::WriteDesktopEntry(c.path, EditorEntry("/opt/TevanoChem"), true,
                                                 written, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // A failed write records nothing and leaves the blocking file's content as it was.
        EXPECT_TRUE(written.empty());
    }
    EXPECT_EQ(dir.Read("blocker"), "a file where a folder should be");
}
