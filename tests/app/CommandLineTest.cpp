// The headless command line: which parameters are switches, and the staged program's
// --convert, --info and --thumbnails commands run end to end, with the libraries each loads.
#include "StagedProgram.h"

#include "editor/cli/CommandLine.h"

#include "shared/Texts.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

TEST(CommandLineTest, SwitchesAndFiles) {
    struct Case {
        const char* parameter;
        bool isSwitch;
    };
    const Case cases[] = {
        {"--convert", true},         {"/NOSPLASH", true},
        {"/nosplash=1", true},       {"/home/me/a.mol", false},
        {"a.chem", false},           {"-x", false},
        {"C:\\data\\a.chem", false}, {"relative/dir/a.chem", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSwitchParameter(c.parameter), c.isSwitch) << c.parameter;
}

std::string ReadFixture(const std::string& name) {
    QFile f(QString::fromStdString(TestData(name)));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + name);
    return f.readAll().toStdString();
}

std::string Sample() {
    return ReadFixture("chem/thiamine.chem");
}

size_t CountLines(const std::string& text) {
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

TEST(CommandLineTest, ConvertRewritesEveryFileItCanOpen) {
    TestDir dir;
    const std::string sample = Sample();
    const std::string first = dir.Write("first.chem", sample);
    const std::string second = dir.Write("Second.CHEM", sample);
    const std::string missing = dir.Path("missing.chem");

    const ProgramRun run =
        RunProgram({QString::fromStdString(first), QString::fromStdString(missing), "--convert",
                    QString::fromStdString(second)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(CountLines(run.out), 2u) << run.out;
    EXPECT_EQ(CountLines(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find("missing.chem"), std::string::npos) << run.err;
    // The sample is centred already, so the save only turns its decimal commas into the
    // C locale's points; the upper-case extension becomes .chem.
    EXPECT_EQ(dir.Read("first.chem"), ReplaceChar(sample, ',', '.'));
    EXPECT_EQ(dir.Read("Second.chem"), ReplaceChar(sample, ',', '.'));
}

TEST(CommandLineTest, ConvertSucceedsWhenEveryFileConverts) {
    TestDir dir;
    const std::string path = dir.Write("a.chem", Sample());
    const ProgramRun run = RunProgram({"--convert", QString::fromStdString(path)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.err.empty());
    EXPECT_EQ(CountLines(run.out), 1u);
}

// A file that cannot be converted gets one line saying why, and nothing is written.
TEST(CommandLineTest, ConvertSaysWhyAFileFailed) {
    TestDir dir;
    struct Case {
        const char* name;
        const char* text;
        const char* reason;
    } cases[] = {
        {"v3000.mol", "name\r\nprogram\r\n\r\n  0  0  0     0  0            999 V3000\r\n",
         "V3000 molfiles are not supported"},
        {"nothing.pdb", "HEADER    NOTHING\r\nEND\r\n", "no atom records"},
        {"huge.chem", "<tevanochem><atoms><item id=\"16777217\"/></atoms></tevanochem>\r\n",
         "atom id 16777217 is larger than the largest supported id 16777216"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Write(c.name, c.text);
        const ProgramRun run = RunProgram({"--convert", QString::fromStdString(path)});
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_NE(run.err.find("Loading error: " + path + ": " + c.reason), std::string::npos)
            << run.err;
        EXPECT_EQ(dir.Read(c.name), c.text);
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.Path("v3000.chem"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.Path("nothing.chem"))));
}

TEST(CommandLineTest, ThumbnailsWritesAPictureBesideEveryFileItCanOpen) {
    TestDir dir;
    const std::string first = dir.Write("first.chem", Sample());
    const std::string missing = dir.Path("missing.chem");
    const std::string second = dir.Write("second.chem", Sample());
    dir.Write("blocked.chem", Sample());
    QDir().mkpath(QString::fromStdString(dir.Path("blocked.jpg")));

    const ProgramRun run = RunProgram(
        {"--thumbnails", QString::fromStdString(first), QString::fromStdString(missing),
         QString::fromStdString(dir.Path("blocked.chem")), QString::fromStdString(second)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "thumbnail " + first + " -> " + dir.Path("first.jpg") + "\nthumbnail " +
                           second + " -> " + dir.Path("second.jpg") + "\n");
    EXPECT_EQ(CountLines(run.err), 2u) << run.err;
    EXPECT_NE(run.err.find("missing.chem"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("cannot write " + dir.Path("blocked.jpg")), std::string::npos)
        << run.err;
    for (const char* name : {"first.jpg", "second.jpg"})
        EXPECT_EQ(QImage(QString::fromStdString(dir.Path(name))).size(), QSize(100, 100)) << name;

    EXPECT_EQ(RunProgram({"--thumbnails", QString::fromStdString(first)}).exitCode, 0);
}

// Real files, each a few times over so that the threads interleave, and broken ones among
// them: a refused molfile, a file of no known type, a missing file, a picture that cannot
// be written. Returns the parameters naming them.
QStringList FillMixedFolder(const TestDir& dir) {
    const char* fixtures[] = {"chem/thiamine.chem", "mol/cyclohexane.mol",
                              "mol/github360.mol",  "mol/Issue3432136_2.v3k.mol",
                              "pdb/1crn.pdb",       "pdb/1dwd_ligand.pdb"};
    QStringList files;
    for (int copy = 0; copy < 3; ++copy)
        for (const char* fixture : fixtures) {
            const std::string name =
                std::to_string(copy) + "-" +
                std::string(fixture).substr(std::string(fixture).find('/') + 1);
            files << QString::fromStdString(dir.Write(name, ReadFixture(fixture)));
        }
    files.insert(4, QString::fromStdString(dir.Write("text.txt", "not a molecule\n")));
    files.insert(9, QString::fromStdString(dir.Path("missing.mol")));
    files.insert(2, QString::fromStdString(dir.Write("blocked.chem", Sample())));
    QDir().mkpath(QString::fromStdString(dir.Path("blocked.jpg")));
    return files;
}

// The text with every mention of the folder replaced by "DIR".
std::string WithoutFolder(std::string text, const TestDir& dir) {
    const std::string folder = dir.Path();
    for (size_t at; (at = text.find(folder)) != std::string::npos;)
        text.replace(at, folder.size(), "DIR");
    return text;
}

// Every file of a folder with its bytes, by name.
std::map<std::string, std::string> FolderFiles(const TestDir& dir) {
    std::map<std::string, std::string> files;
    for (const QString& name : QDir(QString::fromStdString(dir.Path())).entryList(QDir::Files))
        files[name.toStdString()] = dir.Read(name.toStdString());
    return files;
}

// Several threads write the same files and print the same lines, in the same order, as
// one thread does.
TEST(CommandLineTest, JobsGiveTheResultsOfOneThread) {
    // The three V3000 molfiles, the text file and the missing one fail both commands; the
    // blocked picture fails only the thumbnails.
    const struct {
        const char* command;
        size_t written;
    } cases[] = {{"--convert", 16}, {"--thumbnails", 15}};
    for (const auto& [command, written] : cases) {
        TestDir one, four;
        const ProgramRun single =
            RunProgram(QStringList{command, "--jobs", "1"} + FillMixedFolder(one));
        const ProgramRun spread =
            RunProgram(QStringList{"--jobs=4", command} + FillMixedFolder(four));
        EXPECT_EQ(single.exitCode, 1) << command;
        EXPECT_EQ(spread.exitCode, 1) << command;
        EXPECT_EQ(CountLines(single.out), written) << command << single.out;
        EXPECT_EQ(WithoutFolder(single.out, one), WithoutFolder(spread.out, four)) << command;
        EXPECT_EQ(WithoutFolder(single.err, one), WithoutFolder(spread.err, four)) << command;
        EXPECT_EQ(FolderFiles(one), FolderFiles(four)) << command;
    }
}

// Each file starts from a new model: one that leaves its settings out is converted the
// same after a file with settings of its own as it is alone.
TEST(CommandLineTest, ConvertDoesNotCarrySettingsToTheNextFile) {
    TestDir batch, alone;
    std::string wide = Sample();
    wide.replace(wide.find("MinFactor=\"0.50\""), 16, "MinFactor=\"1.50\"");
    const std::string molfile = ReadFixture("mol/cyclohexane.mol");
    const ProgramRun run =
        RunProgram({"--convert", QString::fromStdString(batch.Write("wide.chem", wide)),
                    QString::fromStdString(batch.Write("ring.mol", molfile))});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(RunProgram({"--convert", QString::fromStdString(alone.Write("ring.mol", molfile))})
                  .exitCode,
              0);
    EXPECT_EQ(batch.Read("ring.chem"), alone.Read("ring.chem"));
}

TEST(CommandLineTest, InfoPrintsTheSummary) {
    TestDir dir;
    const std::string path = dir.Write("thiamine.chem", Sample());
    const ProgramRun run = RunProgram({"--info", QString::fromStdString(path)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, path + ": 35 atoms, 36 wires, title \"thiamine\"\n");
}

// The commands that only read and write files start without the window and graphics
// libraries; the drawing commands load the window module from the program's own folder,
// wherever the program was copied, and say so when it is not there.
TEST(CommandLineTest, OnlyTheDrawingCommandsLoadTheWindowModule) {
    TestDir dir;
    const QString program = QString::fromStdString(dir.Path("TevanoChem"));
    for (const char* name : {"TevanoChem", "TevanoChemWindow.so"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEVANO_STAGE_DIR "/") + name,
                                QString::fromStdString(dir.Path(name))))
            << name;
    const QString sample = QString::fromStdString(dir.Write("thiamine.chem", Sample()));
    const std::string module = "calling init: " + dir.Path("TevanoChemWindow.so");
    struct Case {
        const char* command;
        bool drawing;
    };
    for (const Case c :
         {Case{"--convert", false}, Case{"--info", false}, Case{"--thumbnails", true}}) {
        const ProgramRun run = RunProgram({c.command, sample}, {"LD_DEBUG=libs"}, program);
        EXPECT_EQ(run.exitCode, 0) << c.command;
        EXPECT_EQ(run.err.find("libQt6Widgets") != std::string::npos, c.drawing) << c.command;
        EXPECT_EQ(run.err.find("libQt6Gui") != std::string::npos, c.drawing) << c.command;
        EXPECT_EQ(run.err.find(module) != std::string::npos, c.drawing) << c.command;
    }

    // The first switch that names a command picks it, wherever that command runs.
    EXPECT_EQ(RunProgram({"--thumbnails", "--convert", sample}, {}, program).out,
              "thumbnail " + sample.toStdString() + " -> " + dir.Path("thiamine.jpg") + "\n");

    ASSERT_TRUE(QFile::remove(QString::fromStdString(dir.Path("TevanoChemWindow.so"))));
    EXPECT_EQ(RunProgram({"--convert", sample}, {}, program).exitCode, 0);
    const ProgramRun run = RunProgram({"--thumbnails", sample}, {}, program);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot load the editor window from " + dir.Path("TevanoChemWindow.so")),
              std::string::npos)
        << run.err;
}

TEST(CommandLineTest, UsageErrors) {
    for (const QStringList& arguments :
         {QStringList{"--convert"}, QStringList{"--thumbnails"}, QStringList{"--unknown", "a.chem"},
          QStringList{"--convert", "--jobs", "4"}, QStringList{"--convert", "a.chem", "--jobs"},
          QStringList{"--convert", "--jobs", "0", "a.chem"},
          QStringList{"--thumbnails", "--jobs=x", "a.chem"},
          QStringList{"--thumbnails", "--jobs", "257", "a.chem"}}) {
        const ProgramRun run = RunProgram(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(run.err.empty());
        EXPECT_TRUE(run.out.empty());
    }
}

} // namespace
