// Job script lines expand into job records: arguments, module suffixes, merging and
// every command kind.
#include "installer/wizard/JobList.h"
#include "WizardFixture.h"

#include <QDir>
#include <chrono>
#include <unistd.h>

using namespace wizard;

namespace {

// Tests that JobList::ExpandJobLine turns installer script lines into job records, and tests
// SplitJobLine and ModulesSelected on their own. The fixture builds a JobContext from fixed
// variables, the media folder, the file-type associations, four association box flags and a
// comma-ended list of selected modules. It feeds each line in order into one JobList, then
// compares that list's Records() and TotalWeight. Variables are replaced, lines for unselected
// modules drop out, equal records merge their module lists, and COPY sources are looked up beside
// the installer or in the package, with the found size becoming the weight.
const Lines TestVariables{"%DESKTOP%=/home/u/Desktop", "%DOCPATH%=/home/u/Docs",
                          "%DSTROOT%=/opt/Tevano",     "%OPEN%=Megnyit\xe1s",
                          "%PROJECT_GROUP%=Tevano",    "%PROJECT_ID%=TevanoChem",
                          "%PROJECT_VER%=1.0"};
// Five extensions with their descriptions, but assocChecked has only four boxes, which cover them
// in this order, so the fifth, .sdf, never gets a box.
const Lines TestAssociations{".chem=Tevano Molecule", ".mol=MDL Molfile", ".pdb=Tevano Molecule",
                             ".xyz=XYZ", ".sdf=Structure data"};

} // namespace

class JobListTest : public WizardTest {
protected:
    // Expands the lines with every module of the shipped setup selected.
    void Expand(const Lines& lines, const std::string& selected = "CHEMPRG,MOLEC,") {
        // The context is rebuilt on every call, so a test that changes assocChecked before calling
        // Expand sees the new flags; the default selection names both modules of the shipped
        // setup, each followed by a comma.
        const JobContext context{TestVariables, MediaFolder(), TestAssociations, assocChecked,
                                 selected};
        // All lines go into the same JobList, so a later line can merge into a record that an
        // earlier line made, even across separate Expand calls.
        for (const std::string& line : lines)
            jobs.ExpandJobLine(line, context);
    }

    // Keeps records and weight across Expand calls; a case that must start empty resets it with
    // jobs = JobList().
    JobList jobs;
    // One flag per association box, indexed in the order of TestAssociations; all are on unless a
    // test turns one off.
    std::array<bool, 4> assocChecked{true, true, true, true};
};

TEST(JobLine, ArgumentsRunToTheClosingParenthesis) {
    // Modules holds the text after the last arrow, upper-cased and with its outer spaces trimmed
    // while inner spaces stay, as in "MOLEC, CHEMPRG".
    struct Case {
        const char* line;
        const char* command;
        const char* arguments;
        const char* suffix;
        bool hasModules;
        const char* modules;
    };
    // Worked cases: in the SETKEY line with "x)->y" the ')' inside quotes does not close the
    // arguments, so the arguments run to the later ')' and "->a" yields module A. In
    // "MAKEDIR(/unclosed->A" there is no closing parenthesis, so the arguments stop before the
    // last arrow, the suffix stays empty, and A is still read as the module.
    const Case cases[] = {
        {"MAKEDIR(%DSTROOT%\\SYSTEM)->CHEMPRG", "MAKEDIR", "%DSTROOT%\\SYSTEM", "->CHEMPRG", true,
         "CHEMPRG"},
        {"COPY(\"A (1).chem\"|\"%DSTROOT%\\A (1).chem\")-> molec, chemprg ", "COPY",
         "\"A (1).chem\"|\"%DSTROOT%\\A (1).chem\"", "-> molec, chemprg ", true, "MOLEC, CHEMPRG"},
        {"CreateKey(MACHINE|Software)", "CreateKey", "MACHINE|Software", "", false, ""},
        {"MAKEDIR(/unclosed", "MAKEDIR", "/unclosed", "", false, ""},
        // The suffix is the last "->" after the ')' that closes the arguments.
        {"MAKEDIR(x)->CHEMPRG)", "MAKEDIR", "x", "->CHEMPRG)", true, "CHEMPRG)"},
        {"SETKEY(M|K|N|STR|a->b)", "SETKEY", "M|K|N|STR|a->b", "", false, ""},
        {"SETKEY(M|K|N|STR|\"x)->y\")->a", "SETKEY", "M|K|N|STR|\"x)->y\"", "->a", true, "A"},
        {"SHORTCUT(d|Tevano (x)->y|t)->A->B", "SHORTCUT", "d|Tevano (x)->y|t", "->A->B", true, "B"},
        {"NOARGS", "NOARGS", "", "", false, ""},
        {"X->(y", "X->", "y", "", false, ""},
        {"MAKEDIR(/unclosed->A", "MAKEDIR", "/unclosed", "", true, "A"},
        {"", "", "", "", false, ""},
    };
    // Each expectation streams the input line, so a failing check names its case.
    for (const Case& c : cases) {
        const JobLine parts = SplitJobLine(c.line);
        EXPECT_EQ(parts.Command, c.command) << c.line;
        EXPECT_EQ(parts.Arguments, c.arguments) << c.line;
        EXPECT_EQ(parts.Suffix, c.suffix) << c.line;
        EXPECT_EQ(parts.HasModules, c.hasModules) << c.line;
        EXPECT_EQ(parts.Modules, c.modules) << c.line;
    }
}

TEST_F(JobListTest, EachCommandKindExpandsToItsRecords) {
    // Opening the installer makes its package readable, so the COPY case can size its source and
    // use that size as the record weight (15).
    OpenInstaller(MediaEntries());
    struct Case {
        const char* line;
        Lines records;
        int64_t weight;
    };
    // Records join fields with '|', end with the weight and then '->' with the modules, and store
    // the command upper-cased. Keys gain a trailing backslash and the shortcut folder gains a
    // trailing '/'. %DOCPATH% inside a SETKEY value stays as written. ASSOCIATE expands to ten
    // records of weight 1 each, but the line adds only 1 to TotalWeight. UNKNOWN yields nothing
    // and weighs 0.
    const Case cases[] = {
        {"MAKEDIR(%DSTROOT%\\SYSTEM)->CHEMPRG", {"MAKEDIR|/opt/Tevano\\SYSTEM|1->CHEMPRG"}, 1},
        {"COPY(\"TevanoChem.exe\"|\"%DSTROOT%\\TevanoChem.exe\")->CHEMPRG",
         {"COPY|\"TevanoChem.exe\"|\"/opt/Tevano\\TevanoChem.exe\"|15->CHEMPRG"},
         15},
        {"CreateKey(MACHINE|Software\\%PROJECT_GROUP%\\%PROJECT_ID%)->CHEMPRG",
         {"CREATEKEY|MACHINE|Software\\Tevano\\TevanoChem\\|1->CHEMPRG"},
         1},
        {"SetKey(MACHINE|Software\\%PROJECT_GROUP%\\%PROJECT_ID%\\%PROJECT_VER%|pathMolecule|STR|"
         "%DOCPATH%\\MOLECULE)->CHEMPRG",
         {"SETKEY|MACHINE|Software\\Tevano\\TevanoChem\\1.0\\|pathMolecule|STR|%DOCPATH%\\MOLECULE|"
          "1->CHEMPRG"},
         1},
        {"SHORTCUT(%DESKTOP%|Tevano Chemistry|%DSTROOT%\\TevanoChem.exe)->CHEMPRG",
         {"SHORTCUT|/home/u/Desktop/|Tevano Chemistry|/opt/Tevano\\TevanoChem.exe|1->CHEMPRG"},
         1},
        {"ASSOCIATE(pdb|Tevano Molecule|%DSTROOT%\\tevanoChem.exe|%OPEN%|%DSTROOT%\\TevanoChem.exe "
         "\"%1\")->CHEMPRG",
         {"CREATEKEY|CLASSES|.pdb|1->CHEMPRG", "SETKEY|CLASSES|.pdb||STR|TEVANO_PDB|1->CHEMPRG",
          "CREATEKEY|CLASSES|TEVANO_PDB|1->CHEMPRG",
          "SETKEY|CLASSES|TEVANO_PDB||STR|Tevano Molecule|1->CHEMPRG",
          "CREATEKEY|CLASSES|TEVANO_PDB\\DefaultIcon|1->CHEMPRG",
          "SETKEY|CLASSES|TEVANO_PDB\\DefaultIcon||STR|/opt/Tevano\\tevanoChem.exe|1->CHEMPRG",
          "CREATEKEY|CLASSES|TEVANO_PDB\\Shell|1->CHEMPRG",
          "CREATEKEY|CLASSES|TEVANO_PDB\\Shell\\Megnyit\xe1s|1->CHEMPRG",
          "CREATEKEY|CLASSES|TEVANO_PDB\\Shell\\Megnyit\xe1s\\Command|1->CHEMPRG",
          "SETKEY|CLASSES|TEVANO_PDB\\Shell\\Megnyit\xe1s\\Command||STR|/opt/"
          "Tevano\\TevanoChem.exe "
          "\"%1\"|1->CHEMPRG"},
         1},
        // Texts with a bar are quoted in the records.
        {"ASSOCIATE(xyz|\"A|B\"|icon|verb|cmd)",
         {"CREATEKEY|CLASSES|.xyz|1", "SETKEY|CLASSES|.xyz||STR|TEVANO_XYZ|1",
          "CREATEKEY|CLASSES|TEVANO_XYZ|1", "SETKEY|CLASSES|TEVANO_XYZ||STR|\"A|B\"|1",
          "CREATEKEY|CLASSES|TEVANO_XYZ\\DefaultIcon|1",
          "SETKEY|CLASSES|TEVANO_XYZ\\DefaultIcon||STR|icon|1",
          "CREATEKEY|CLASSES|TEVANO_XYZ\\Shell|1", "CREATEKEY|CLASSES|TEVANO_XYZ\\Shell\\verb|1",
          "CREATEKEY|CLASSES|TEVANO_XYZ\\Shell\\verb\\Command|1",
          "SETKEY|CLASSES|TEVANO_XYZ\\Shell\\verb\\Command||STR|cmd|1"},
         1},
        {"UNKNOWN(a|b)", {}, 0},
    };
    for (const Case& c : cases) {
        // The list is reset for each case, so the records and the weight belong to that one line
        // alone.
        jobs = JobList();
        Expand({c.line});
        EXPECT_EQ(jobs.Records(), c.records) << c.line;
        EXPECT_EQ(jobs.TotalWeight, c.weight) << c.line;
    }
}

TEST_F(JobListTest, CopiesFromThePackage) {
    OpenInstaller(MediaEntries());
    Expand({// A bare variable, here in lower case, is a folder: the file keeps its name.
            "COPY(\"SYSTEM\\TevanoChem.chm\"|\"%dstroot%\")->CHEMPRG",
            // Parentheses inside a quoted name.
            "COPY(\"MOLECULE\\Glucose (open).chem\"|\"%DOCPATH%\\Glucose (open).chem\")->MOLEC",
            "COPY(\"%SRCROOT%\\SYSTEM\\Uninstall.exe\"|\"%DSTROOT%\\SYSTEM\\\")",
            // Neither on disk nor in the package: nothing, and no weight.
            "COPY(\"SYSTEM\\missing.dll\"|\"%DSTROOT%\\missing.dll\")"});
    // The lower-case %dstroot% destination becomes a folder followed by '/' and the file name. A
    // %SRCROOT% prefix is dropped from the source. A destination that ends in a backslash gains
    // the file name. The third line has no suffix, so its record has no arrow.
    const Lines expected{
        "COPY|\"SYSTEM\\TevanoChem.chm\"|\"/opt/Tevano/TevanoChem.chm\"|5->CHEMPRG",
        "COPY|\"MOLECULE\\Glucose (open).chem\"|\"/home/u/Docs\\Glucose (open).chem\"|22->MOLEC",
        "COPY|\"SYSTEM\\Uninstall.exe\"|\"/opt/Tevano\\SYSTEM\\Uninstall.exe\"|12"};
    EXPECT_EQ(jobs.Records(), expected);
    // Only the three sources that were found count, so the weight is their sizes added together: 5
    // + 22 + 12 = 39.
    EXPECT_EQ(jobs.TotalWeight, 5 + 22 + 12);
}

TEST_F(JobListTest, RelativeSourcesAreFoundBesideTheInstallerIgnoringCase) {
    OpenInstaller(MediaEntries());
    // The folder and extension differ in case from the script's name, and this loose file wins
    // over the packed copy (29 bytes here, against 12 in the package).
    dir.Write("media/system/Uninstall.EXE", "loose uninstaller, preferred\n"); // 29 bytes
    // The current folder is somewhere else entirely.
    const QString saved = QDir::currentPath();
    // With the working folder moved to the root, a lookup relative to the current folder would
    // fail; only one relative to the media folder finds the file.
    ASSERT_TRUE(QDir::setCurrent(QDir::rootPath()));
    Expand({"COPY(\"SYSTEM\\Uninstall.exe\"|\"%DSTROOT%\\SYSTEM\\\")",
            "COPY(\"SYSTEM\\Uninstall.exe\"|\"%DSTROOT%\\SYSTEM\\u.exe\")"});
    // Restored before the expectations, so a failing check does not leave later tests running in
    // the root folder.
    QDir::setCurrent(saved);
    const std::string found = MediaFolder() + "system/Uninstall.EXE";
    // The record holds the absolute path of the loose file, and each of the two COPY lines weighs
    // 29 bytes, which gives the total of 58.
    const Lines expected{"COPY|\"" + found + "\"|\"/opt/Tevano\\SYSTEM\\Uninstall.exe\"|29",
                         "COPY|\"" + found + "\"|\"/opt/Tevano\\SYSTEM\\u.exe\"|29"};
    EXPECT_EQ(jobs.Records(), expected);
    EXPECT_EQ(jobs.TotalWeight, 58);
}

TEST(ModulesSelected, WholeIdsAreCompared) {
    struct Case {
        const char* list;
        const char* selected;
        bool result;
    };
    // Ids are compared as whole entries of the comma-ended selection, trimmed and upper-cased, and
    // any one match is enough ("A,B" with "B,"). An empty list always applies, while a list
    // holding only an empty id applies to nothing.
    const Case cases[] = {
        {"", "", true},
        {"MOLEC", "CHEMPRG,MOLEC,", true},
        {" molec ", "CHEMPRG,MOLEC,", true},
        {"A,B", "B,", true},
        {"MOLEC", "CHEMPRG,", false},
        {"MOLEC", "", false},
        {",", "A,", false},
        // An id that ends with another id's text does not select it.
        {"MOLEC", "XMOLEC,", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModulesSelected(c.list, c.selected), c.result) << c.list << " / " << c.selected;
}

TEST_F(JobListTest, UnselectedModulesYieldNothing) {
    // Only CHEMPRG is selected, so both MOLEC-only lines drop out. The line for CHEMPRG,MOLEC
    // stays because one of its ids is chosen, and its suffix keeps the list as written.
    Expand({"MAKEDIR(/a)->MOLEC", "SHORTCUT(/d|n|t)->MOLEC", "MAKEDIR(/b)->CHEMPRG,MOLEC"},
           "CHEMPRG,");
    EXPECT_EQ(jobs.Records(), Lines{"MAKEDIR|/b|1->CHEMPRG,MOLEC"});
    // Dropped lines add no weight, so only the kept MAKEDIR counts.
    EXPECT_EQ(jobs.TotalWeight, 1);
}

TEST_F(JobListTest, EqualRecordsAreMerged) {
    // The path, command and module match regardless of case, so all four lines merge into the
    // first record. Modules are appended in order of arrival, each once: A, then B, then XB (B is
    // already there), with a trailing comma.
    Expand({"MAKEDIR(/x)->A", "MAKEDIR(/X)->B", "MAKEDIR(/x)->a", "MAKEDIR(/x)->XB,B"}, "A,B,XB,");
    EXPECT_EQ(jobs.Records(), Lines{"MAKEDIR|/x|1->A,B,XB,"});
    // The same record without modules is added again: it applies whatever is chosen.
    Expand({"MAKEDIR(/x)", "makedir(/x)"}, "A,B,XB,");
    EXPECT_EQ(jobs.Records(), (Lines{"MAKEDIR|/x|1->A,B,XB,", "MAKEDIR|/x|1"}));
    // Every expanded line adds its weight even when it merges, so six lines of weight 1 give 6.
    EXPECT_EQ(jobs.TotalWeight, 6);
}

TEST_F(JobListTest, ModuleLineAfterAnUnconditionalRecordKeepsIt) {
    // The later ->A line merges into the unconditional /y record without narrowing it. For /z, AB
    // and A are different ids, so both stay, in the order AB,A.
    Expand({"MAKEDIR(/y)", "MAKEDIR(/y)->A", "MAKEDIR(/z)->AB", "MAKEDIR(/z)->A"}, "A,AB,");
    EXPECT_EQ(jobs.Records(), (Lines{"MAKEDIR|/y|1", "MAKEDIR|/z|1->AB,A,"}));
}

TEST_F(JobListTest, ArrowsInsideTheArgumentsAreNoModuleSuffix) {
    Expand({"SETKEY(MACHINE|K|N|STR|a->b)", "SETKEY(MACHINE|K|N|STR|a->b)->CHEMPRG",
            // Malformed: restricted to a module "CHEMPRG)" that is not selected.
            "MAKEDIR(x)->CHEMPRG)"});
    // The value holding an arrow is quoted in the record. The ->CHEMPRG copy merged into the
    // unconditional first record and left it without modules. The malformed line named an
    // unselected module and was dropped.
    EXPECT_EQ(jobs.Records(), Lines{"SETKEY|MACHINE|K\\|N|STR|\"a->b\"|1"});
}

// Bars and line breaks in arguments and language texts stay inside their fields.
TEST_F(JobListTest, RecordsReadBackFieldForField) {
    // Variable values carrying CR, LF and a bar put these characters into record fields that must
    // still read back intact.
    const Lines variables{"%DSTROOT%=/opt/T", "%OPEN%=Open\rnow", "%PROJECT_NAME%=Tevano|K\nmia"};
    const JobContext context{variables, MediaFolder(), TestAssociations, assocChecked, "A,"};
    // Three lines give one record each and the ASSOCIATE line gives ten, hence the check for
    // expected.size() + 10 records.
    for (const char* line :
         {"SETKEY(MACHINE|K|N|STR|\"a|b\")->A", "SHORTCUT(/menu|\"x|y\"|%DSTROOT%\\t)",
          "SHORTCUT(/menu|%PROJECT_NAME%|t)", "ASSOCIATE(chem|%PROJECT_NAME%|i|%OPEN%|c \"%1\")"})
        jobs.ExpandJobLine(line, context);
    const std::vector<std::vector<std::string>> expected{
        {"SETKEY", "MACHINE", "K\\", "N", "STR", "a|b", "1"},
        {"SHORTCUT", "/menu/", "x|y", "/opt/T\\t", "1"},
        {"SHORTCUT", "/menu/", "Tevano|K\nmia", "t", "1"},
    };
    ASSERT_EQ(jobs.Records().size(), expected.size() + 10);
    for (size_t i = 0; i < jobs.Records().size(); ++i) {
        const std::string& line = jobs.Records()[i];
        // A raw CR or LF would split a record across lines, so formatting must encode both.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        JobRecord record;
        ASSERT_TRUE(ParseJobRecord(line, record)) << line;
        if (i < expected.size()) {
            EXPECT_EQ(record.Fields, expected[i]) << line;
        }
        // Only the first script line had a module suffix; every other record, including the ten
        // from ASSOCIATE, has none.
        EXPECT_EQ(record.Modules, i == 0 ? "A" : "") << line;
    }
    // The last ASSOCIATE record is the command value; after parsing, its key holds the verb with
    // its CR again, and the command keeps its quotes.
    JobRecord command;
    ASSERT_TRUE(ParseJobRecord(jobs.Records().back(), command));
    EXPECT_EQ(command.Fields, (std::vector<std::string>{"SETKEY", "CLASSES",
                                                        "TEVANO_CHEM\\Shell\\Open\rnow\\Command",
                                                        "", "STR", "c \"%1\"", "1"}));
}

// Modules merge in order of arrival, each once, the list ending with one comma.
TEST_F(JobListTest, ThreeModulesMergeIntoOneList) {
    // The third line's A is already present, so only C is appended.
    Expand({"MAKEDIR(/m)->A", "MAKEDIR(/m)->B", "MAKEDIR(/m)->C,A"}, "A,B,C,");
    EXPECT_EQ(jobs.Records(), Lines{"MAKEDIR|/m|1->A,B,C,"});
}

// Equal records are found by hashing: 80,000 distinct lines, each also repeated with
// modules, build in a small fraction of the time a pairwise search would take.
TEST_F(JobListTest, LongScriptsBuildInLinearTime) {
    // 80,000 distinct paths with module A, then the same paths again with a different letter case
    // and module B. Each line of the second pass must find its match, so every record ends up as
    // "...->A,B,".
    constexpr int Count = 80000;
    const Lines noVariables;
    const JobContext context{noVariables, MediaFolder(), TestAssociations, assocChecked, "A,B,"};
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Count; ++i)
        jobs.ExpandJobLine("MAKEDIR(/f/" + std::to_string(i) + ")->A", context);
    for (int i = 0; i < Count; ++i)
        jobs.ExpandJobLine("makedir(/F/" + std::to_string(i) + ")->B", context);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Every second-pass line merged, leaving exactly Count records in order of first arrival.
    ASSERT_EQ(jobs.Records().size(), size_t(Count));
    EXPECT_EQ(jobs.Records().front(), "MAKEDIR|/f/0|1->A,B,");
    EXPECT_EQ(jobs.Records().back(), "MAKEDIR|/f/79999|1->A,B,");
    // Linear work takes well under a second; the bound is loose so a loaded or sanitized
    // build never trips it, while the quadratic search took minutes for this script.
    EXPECT_LT(seconds, 60.0);
}

TEST_F(JobListTest, AssociationsFollowTheFileTypeBoxes) {
    auto associate = [](const char* ext) { return std::string("ASSOCIATE(") + ext + "|d|i|v|c)"; };
    // The boxes follow TestAssociations: chem, mol, pdb, xyz. Only mol is turned off.
    assocChecked = {true, false, true, true};
    Expand({associate("mol"), associate("xyz"), associate("SDF"), associate("unknown")});
    // mol is unchecked; sdf is the fifth file type and has no box; unknown is not listed.
    ASSERT_EQ(jobs.Records().size(), 10u);
    EXPECT_EQ(jobs.Records().front(), "CREATEKEY|CLASSES|.xyz|1");
    // Only the one association that expanded adds weight, so the total is 1.
    EXPECT_EQ(jobs.TotalWeight, 1);
}
