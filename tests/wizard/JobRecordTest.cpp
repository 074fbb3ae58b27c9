// Job records and uninstall lines read back field for field whatever their fields hold,
// through the job list's text, the uninstall lines and the record file.
#include "installer/wizard/JobRecord.h"
#include "platform/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace wizard;

namespace {

// Fields that a script or a language text may put into a record.
const std::vector<std::string> AwkwardTexts{"",           "plain",        "a|b",      "\"quoted\"",
                                            "say \"%1\"", "x)y",          "a->b",     "ends with -",
                                            "->",         "line\rbreak",  "lf\nonly", "\"",
                                            "\"\"r\"n",   "a\"r|\"\"n)->"};

} // namespace

// Checks that FormatJobRecord and ParseJobRecord undo each other, and checks MakeUninstallLines
// against ParseUninstallLine. A JobRecord is a list of fields plus a module string. Formatting
// joins the fields with '|', adds '->' and the modules when there are any, quotes COPY paths and
// fields holding a bar, an arrow or a line break, and writes a CR inside quotes as "r. The awkward
// texts run through records of both kinds and then through uninstall lines that are written to a
// file and read back, and each line read back must parse to what UninstallLineOf gives for its
// record.
TEST(JobRecord, OrdinaryRecordsKeepTheirForm) {
    const std::pair<JobRecord, const char*> cases[] = {
        {{{"MAKEDIR", "/opt/Tevano\\SYSTEM", "1"}, "CHEMPRG"},
         "MAKEDIR|/opt/Tevano\\SYSTEM|1->CHEMPRG"},
        {{{"COPY", "MOLECULE\\Glucose (open).chem", "/d/Glucose (open).chem", "22"}, "MOLEC,"},
         "COPY|\"MOLECULE\\Glucose (open).chem\"|\"/d/Glucose (open).chem\"|22->MOLEC,"},
        {{{"SETKEY", "CLASSES", "TEVANO_CHEM\\Shell\\Open\\Command", "", "STR",
           "/opt/T/TevanoChem.exe \"%1\"", "1"},
          ""},
         "SETKEY|CLASSES|TEVANO_CHEM\\Shell\\Open\\Command||STR|/opt/T/TevanoChem.exe \"%1\"|1"},
        {{{"SETKEY", "MACHINE", "K\\", "N", "STR", "a|b", "1"}, ""},
         "SETKEY|MACHINE|K\\|N|STR|\"a|b\"|1"},
        {{{"SHORTCUT", "/menu/", "Open\rNow", "t", "1"}, "A"},
         "SHORTCUT|/menu/|\"Open\"rNow\"|t|1->A"},
    };
    for (const auto& [record, text] : cases) {
        EXPECT_EQ(FormatJobRecord(record), text);
        JobRecord back;
        ASSERT_TRUE(ParseJobRecord(text, back)) << text;
        EXPECT_EQ(back.Fields, record.Fields) << text;
        EXPECT_EQ(back.Modules, record.Modules) << text;
    }
}

TEST(JobRecord, AnyFieldReadsBackAsItWas) {
    for (const std::string& text : AwkwardTexts) {
        for (const char* kind : {"SETKEY", "COPY"}) {
            // Every position except the kind, the type and the weight holds the same awkward text,
            // so each field position is tried with it.
            const JobRecord record{{kind, text, text, text, "STR", text, "1"}, "A,B,"};
            const std::string line = FormatJobRecord(record);
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
            JobRecord back;
            ASSERT_TRUE(ParseJobRecord(line, back)) << line;
            EXPECT_EQ(back.Fields, record.Fields) << line;
            EXPECT_EQ(back.Modules, "A,B,") << line;
        }
    }
    JobRecord back;
    // A record with an unclosed quote, or with text right after a closing quote, must fail to
    // parse.
    for (const char* broken : {"MAKEDIR|\"open", "MAKEDIR|\"x\"y|1"})
        EXPECT_FALSE(ParseJobRecord(broken, back)) << broken;
}

TEST(UninstallLines, EachKindAndTheRecordFile) {
    std::vector<std::string> records{
        FormatJobRecord({{"MAKEDIR", "/opt/T", "1"}, "A"}),
        FormatJobRecord({{"COPY", "src", "/opt/T/x (1).chem", "1234"}, "MOLEC"}),
        FormatJobRecord({{"SHORTCUT", "/menu/", "Tevano Chemistry", "/opt/T/TevanoChem", "1"}, ""}),
        FormatJobRecord({{"CREATEKEY", "MACHINE", "Software\\Tevano\\", "1"}, ""}),
        FormatJobRecord(
            {{"SETKEY", "MACHINE", "Software\\Tevano\\", "v", "STR", "%DOCPATH%", "1"}, ""}),
        "not a record",
    };
    for (const std::string& text : AwkwardTexts)
        records.push_back(FormatJobRecord({{"SETKEY", "USER", text, text, "STR", text, "1"}, "A"}));

    // Passing true keeps a COPY's size after its uninstall line ("|1234"); passing false drops it.
    const std::vector<std::string> withSizes = MakeUninstallLines(records, true);
    const std::vector<std::string> saved = MakeUninstallLines(records, false);
    EXPECT_EQ(saved[0], "MAKEDIR(/opt/T)");
    EXPECT_EQ(withSizes[1], "FILE(\"/opt/T/x (1).chem\")|1234");
    EXPECT_EQ(saved[1], "FILE(\"/opt/T/x (1).chem\")");
    // A shortcut is removed as a file: the folder, the shortcut name and ".desktop".
    EXPECT_EQ(saved[2], "FILE(/menu/Tevano Chemistry.desktop)");
    EXPECT_EQ(saved[3], "CREATEKEY(MACHINE|Software\\Tevano\\)");
    EXPECT_EQ(saved[4], "SETKEY(MACHINE|Software\\Tevano\\|v|STR|%DOCPATH%)");
    // A line that does not parse as a record passes through unchanged.
    EXPECT_EQ(saved[5], "not a record");

    // Through the record file and back, one line per record, every argument intact.
    TestDir dir;
    ASSERT_TRUE(platform::WriteFileLines(dir.Path("TevanoChem.ins"), withSizes));
    platform::Lines read;
    ASSERT_TRUE(platform::ReadFileLines(dir.Path("TevanoChem.ins"), read));
    ASSERT_EQ(read, withSizes);
    for (size_t i = 0; i < records.size(); ++i) {
        JobRecord record;
        UninstallLine expected, line;
        // Records with no uninstall form, such as the non-record line, are skipped; every other
        // record must survive the file round trip.
        if (!ParseJobRecord(records[i], record) || !UninstallLineOf(record, true, expected))
            continue;
        ASSERT_TRUE(ParseUninstallLine(read[i], line)) << read[i];
        EXPECT_EQ(line.Kind, expected.Kind) << read[i];
        EXPECT_EQ(line.Arguments, expected.Arguments) << read[i];
        EXPECT_EQ(line.Size, expected.Size) << read[i];
    }
}
