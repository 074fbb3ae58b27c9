// The shipped setup: the staged installer, alone in a folder, builds the real job list from
// its package (program, system folder, one line per collection file, project key,
// shortcuts, associations) for each choice; the language files hold every text id the
// installer asks for in their code pages; every file the setup description names exists.
#include "WizardFixture.h"
#include "platform/Registry.h"
#include "platform/SystemFolders.h"
#include "platform/TextFile.h"
#include "shared/Texts.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <set>

using platform::Lines;
using platform::RegistryRoot;

namespace {

// Runs the staged installer as a separate process in --dry-run mode and compares the job records
// it prints with the shipped molecule collection. It also checks the setup files in the source
// tree. SetUp writes shell folder entries for the current user and for the machine, copies the
// installer alone into a temporary media folder and picks a destination. DryRun passes the choices
// on the command line and splits standard output into lines, the last of which reports
// TotalWeight. The text tests read only the source tree: they collect text ids from the
// installer's code and Install.ini, then check the language files and the pictures and memos the
// setup names.
const std::string SourceDir = TEVANO_SOURCE_DIR;

// Both lists hold paths relative to the collection root, in the order the directory walk returns
// them.
struct Collection {
    std::vector<std::string> Folders; // relative to dist/molecules, with '/'
    std::vector<std::string> Files;
};

Collection ShippedCollection() {
    Collection c;
    const QString root = QString::fromStdString(SourceDir + "/dist/molecules");
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const std::string relative = QDir(root).relativeFilePath(info.filePath()).toStdString();
        (info.isDir() ? c.Folders : c.Files).push_back(relative);
    }
    return c;
}

// Compares the whole text after the last arrow, so a record with no arrow, or one whose list is
// "A,MOLEC", does not match MOLEC.
bool HasModule(const std::string& record, const std::string& module) {
    const size_t arrow = record.rfind("->");
    return arrow != std::string::npos && record.substr(arrow + 2) == module;
}

// Counts the lines that start with prefix and carry exactly that one module; an empty prefix
// matches every line.
size_t Count(const Lines& lines, const std::string& prefix, const std::string& module) {
    return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind(prefix, 0) == 0 && HasModule(line, module);
    }));
}

bool Contains(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The lines of a file in the source tree, or an empty list when it cannot be read.
Lines SourceLines(const std::string& name) {
    std::string bytes;
    // An unreadable file yields an empty list, which the callers' ASSERT_FALSE(empty) checks
    // report as a failure.
    if (!platform::ReadFileBytes(SourceDir + "/" + name, bytes))
        return {};
    return platform::SplitLines(bytes);
}

} // namespace

class ShippedSetupTest : public WizardTest {
protected:
    void SetUp() override {
        platform::Registry registry;
        // The desktop, program menu and documents folders resolve to /desk, /menu and /docs, the
        // paths the expected records are written with.
        for (const auto& [name, value] :
             {std::pair{"Desktop", "/desk"}, {"Programs", "/menu"}, {"Personal", "/docs"}})
            ASSERT_TRUE(registry.WriteString(RegistryRoot::CurrentUser, platform::ShellFoldersKey,
                                             name, value));
        // The same folders for all users, so the list is the same whoever runs the test.
        for (const auto& [name, value] :
             {std::pair{"Common Desktop", "/desk"}, {"Common Programs", "/menu"}})
            ASSERT_TRUE(registry.WriteString(RegistryRoot::LocalMachine, platform::ShellFoldersKey,
                                             name, value));
        // Alone in a folder, the installer has nothing but its package to read.
        installer = dir.Path("media/install");
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.Path("media"))));
        // Only the installer binary is copied, so any source file it finds must come from the
        // package built into it.
        ASSERT_TRUE(QFile::copy(TEVANO_STAGE_DIR "/install", QString::fromStdString(installer)));
        dest = dir.Path("target/TevanoChem");
    }
    // Always passes the destination, so records name dest. Waits up to 60 seconds, and a non-zero
    // exit reports the installer's standard error.
    Lines DryRun(const QStringList& choices) {
        QProcess process;
        process.start(QString::fromStdString(installer),
                      QStringList{"--dry-run", "--dest", QString::fromStdString(dest)} + choices);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return platform::SplitLines(process.readAllStandardOutput().toStdString());
    }

    std::string installer, dest;
};

TEST_F(ShippedSetupTest, JobListOfTheWholeProduct) {
    const Lines jobs = DryRun({"--lang", "ENG"});
    ASSERT_FALSE(jobs.empty());
    const std::string d = dest;
    // Creating the install folder is the first job, and it is unconditional.
    EXPECT_EQ(jobs.front(), "MAKEDIR|" + d + "|1");
    // The last output line reports the total weight, after all the records.
    EXPECT_EQ(jobs.back().rfind("TotalWeight=", 0), 0u);

    const auto found = [&](const std::string& start) {
        return std::any_of(jobs.begin(), jobs.end(),
                           [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(found("COPY|\"TevanoChem\"|\"" + d + "/TevanoChem\"|"));
    const std::string key = "Software\\Tevano\\TevanoChem\\1.0\\";
    for (const std::string& record :
         {"MAKEDIR|" + d + "/system|1->CHEMPRG", "MAKEDIR|" + d + "/Molecules|1->MOLEC",
          "CREATEKEY|MACHINE|" + key + "|1->CHEMPRG",
          "SETKEY|MACHINE|" + key + "|pathMolecule|STR|%DOCPATH%/Molecules|1->CHEMPRG",
          "SETKEY|MACHINE|" + key + "|DocPath|STR|%DOCPATH%/Molecules|1->CHEMPRG",
          "SHORTCUT|/menu/Tevano/|Tevano Chemistry|" + d + "/TevanoChem|1->CHEMPRG",
          "SHORTCUT|/desk/|Tevano Chemistry|" + d + "/TevanoChem|1->CHEMPRG"})
        EXPECT_TRUE(Contains(jobs, record)) << record;
    // Each of the three associated types gets an Open command that runs the installed program with
    // the file as "%1".
    for (const char* type : {"CHEM", "MOL", "PDB"})
        EXPECT_TRUE(Contains(jobs, std::string("SETKEY|CLASSES|TEVANO_") + type +
                                       "\\Shell\\Open\\Command||STR|" + d +
                                       "/TevanoChem \"%1\"|1->CHEMPRG"))
            << type;

    // The collection: a folder line for each folder, a copy for each file, nothing else.
    const Collection collection = ShippedCollection();
    // A floor on the file count, so an emptied or partial collection cannot make the counts below
    // agree by accident.
    ASSERT_GE(collection.Files.size(), 568u);
    // One folder line per collection folder, plus one for the Molecules root itself.
    EXPECT_EQ(Count(jobs, "MAKEDIR|", "MOLEC"), collection.Folders.size() + 1);
    EXPECT_EQ(Count(jobs, "COPY|", "MOLEC"), collection.Files.size());
    // Together with the two counts above, this shows that no other record kind carries MOLEC
    // alone.
    EXPECT_EQ(Count(jobs, "", "MOLEC"), collection.Folders.size() + 1 + collection.Files.size());
    for (const std::string& folder : collection.Folders)
        EXPECT_TRUE(Contains(jobs, "MAKEDIR|" + d + "/Molecules/" + folder + "|1->MOLEC"))
            << folder;
    for (const std::string& file : collection.Files) {
        std::string source = "molecules/" + file;
        // Sources inside the package use backslashes under a molecules folder.
        std::replace(source.begin(), source.end(), '/', '\\');
        // A COPY line yields a record only when the package holds its source, so each
        // record also shows that the file was packed.
        EXPECT_TRUE(found("COPY|\"" + source + "\"|\"" + d + "/Molecules/" + file + "\"|")) << file;
    }
}

TEST_F(ShippedSetupTest, ChoicesChangeTheJobList) {
    const auto none = [](const Lines& jobs, const std::string& part) {
        return std::none_of(jobs.begin(), jobs.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    };
    // With --modules narrowing the selection, no record for the other module may appear.
    const Lines program = DryRun({"--modules", "CHEMPRG"});
    EXPECT_TRUE(none(program, "->MOLEC"));
    EXPECT_FALSE(none(program, "->CHEMPRG"));

    const Lines collection = DryRun({"--modules", "MOLEC"});
    EXPECT_TRUE(none(collection, "->CHEMPRG"));
    EXPECT_TRUE(Contains(collection, "MAKEDIR|" + dest + "/Molecules|1->MOLEC"));

    // --doc documents places the collection under the documents folder /docs instead of under the
    // destination.
    const Lines documents = DryRun({"--doc", "documents"});
    EXPECT_TRUE(Contains(documents, "MAKEDIR|/docs/Molecules/water|1->MOLEC"));
    EXPECT_TRUE(none(documents, dest + "/Molecules"));

    // --no-assoc drops every CLASSES key, while the machine keys stay.
    const Lines noAssoc = DryRun({"--no-assoc"});
    EXPECT_TRUE(none(noAssoc, "|CLASSES|"));
    EXPECT_FALSE(none(noAssoc, "|MACHINE|"));

    // Hungarian is the first language; its verb comes from its code page 1250 file.
    const Lines hungarian = DryRun({});
    EXPECT_TRUE(
        Contains(hungarian, "CREATEKEY|CLASSES|TEVANO_MOL\\Shell\\Megnyit\xe1s|1->CHEMPRG"));
    // Running with no choices and naming the first language explicitly must give identical lists.
    EXPECT_EQ(DryRun({"--lang", "HUN"}), hungarian);
}

// Text ids that the installer's code looks up itself, and those the setup description
// refers to with '#'.
std::set<std::string> TextIdsInUse() {
    std::set<std::string> ids;
    // Captures the id (digits, then optional letters) from the first string argument of GetText or
    // ResolveText, with an optional leading '#', so GetText("#1101a") gives 1101a.
    const QRegularExpression lookup(R"((?:GetText|ResolveText)\s*\(\s*"#?([0-9]+[A-Za-z]*)\")");
    QDirIterator it(QString::fromStdString(SourceDir + "/installer"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        auto matches = lookup.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext())
            ids.insert(matches.next().captured(1).toStdString());
    }
    // In Install.ini, a value that starts with '#' right after '=' names a text id.
    const QRegularExpression reference("=#([0-9]+[A-Za-z]*)");
    for (const std::string& line : SourceLines("dist/install/Install.ini")) {
        auto matches = reference.globalMatch(QString::fromStdString(line));
        while (matches.hasNext())
            ids.insert(matches.next().captured(1).toStdString());
    }
    return ids;
}

TEST(ShippedTexts, LanguageFilesHoldEveryTextIdInTheirCodePage) {
    const std::set<std::string> ids = TextIdsInUse();
    // The scan must find the lookups it is there to check.
    for (const char* id : {"1009", "1055", "1021", "1101a"})
        EXPECT_TRUE(ids.count(id)) << id;

    // Code page 1250 bytes of the Hungarian letters and of the quotes and dashes used.
    const std::string hungarian = "\xe1\xe9\xed\xf3\xf6\xf5\xfa\xfc\xfb\xc1\xc9\xcd\xd3\xd6\xd5\xda"
                                  "\xdc\xdb\x84\x94\x96\x85";
    // Only the HUN and ENG files directly inside setup are scanned, and pictures are skipped.
    QDirIterator it(QString::fromStdString(SourceDir + "/dist/install/setup"),
                    {"*_HUN.*", "*_ENG.*"}, QDir::Files);
    int textFiles = 0;
    while (it.hasNext()) {
        const std::string path = it.next().toStdString();
        if (path.ends_with(".jpg"))
            continue;
        ++textFiles;
        std::string bytes;
        ASSERT_TRUE(platform::ReadFileBytes(path, bytes)) << path;
        const bool isHungarian = path.find("_HUN.") != std::string::npos;
        for (size_t i = 0; i < bytes.size(); ++i) {
            const unsigned char c = bytes[i];
            // Every LF must follow a CR. A byte at 0x80 or above may appear only in the Hungarian
            // files, and only if it is one of the listed bytes.
            if (c == '\n') {
                EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << path << ": line without CR LF";
            } else if (c >= 0x80) {
                EXPECT_TRUE(isHungarian && hungarian.find(char(c)) != std::string::npos)
                    << path << ": byte " << int(c) << " at " << i;
            }
        }
    }
    // At least 18 text files must have been checked, so a moved or emptied folder fails instead of
    // passing.
    EXPECT_GE(textFiles, 18);

    for (const char* code : {"HUN", "ENG"}) {
        const Lines lines = SourceLines(std::string("dist/install/setup/install_") + code + ".lng");
        ASSERT_FALSE(lines.empty()) << code;
        for (const std::string& id : ids) {
            // A line matches when its text before '=' equals the id, ignoring ASCII case, and the
            // line really contains '='; the text after it must not be empty.
            const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
                return SameTextAscii(GetField(l, 1, '='), id) && l.find('=') != std::string::npos;
            });
            ASSERT_TRUE(line != lines.end()) << code << " lacks " << id;
            EXPECT_FALSE(line->substr(line->find('=') + 1).empty()) << code << " " << id;
        }
    }
}

TEST(ShippedTexts, EveryFileTheSetupNamesExists) {
    const Lines setup = SourceLines("dist/install/Install.ini");
    ASSERT_FALSE(setup.empty());
    for (const char* code : {"HUN", "ENG"}) {
        for (const std::string& line : setup) {
            // The value starts one past the key's length, clamped to the line's length for a line
            // without '='.
            const std::string key = UpperAscii(GetField(line, 1, '='));
            std::string value = line.substr(std::min(line.size(), key.size() + 1));
            // Only IMG and MEMO entries name files; empty values and values starting with '$' are
            // skipped.
            if ((key != "IMG" && key != "MEMO") || value.empty() || value[0] == '$')
                continue;
            // [LNG] is replaced by the language code, so the file must exist in each language.
            if (const size_t lng = value.find("[LNG]"); lng != std::string::npos)
                value.replace(lng, 5, code);
            const std::string path = SourceDir + "/dist/install/setup/" + value;
            ASSERT_TRUE(QFile::exists(QString::fromStdString(path))) << value;
            if (key == "IMG") {
                const QImage picture(QString::fromStdString(path), "JPG");
                // Pictures whose names begin with "start" must be 430 by 200 pixels; every other
                // picture must be 160 by 200.
                const QSize size = value.starts_with("start") ? QSize(430, 200) : QSize(160, 200);
                EXPECT_EQ(picture.size(), size) << value;
            }
        }
        // Each language must also have its HTML page beside the setup folder.
        EXPECT_TRUE(QFile::exists(
            QString::fromStdString(SourceDir + "/dist/install/install_" + code + ".html")));
    }
}
