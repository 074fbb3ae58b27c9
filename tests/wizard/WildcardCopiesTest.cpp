// Wildcard copies walk the folder tree below the installer's folder once, parents first.
#include "WizardFixture.h"
#include "installer/wizard/JobList.h"

#include <unistd.h>

using namespace wizard;

// Files in the fixture's tree have distinct sizes (4, 2, 3 and 1 bytes), so the weights in the
// records show which file each COPY took. The media/other/sub folder serves relative sources.
class WildcardCopiesTest : public WizardTest {
protected:
    void SetUp() override {
        // On disk in lower case, while the script writes DATA.
        dir.Write("media/data/top.txt", "1234");
        dir.Write("media/data/a/mid.chem", "12");
        dir.Write("media/data/a/b/Deep (1).mol", "123");
        dir.Write("media/data/c/last.pdb", "1");
        dir.Write("media/other/sub/x.txt", "x");
    }
};

// After each wildcard COPY, a MAKEDIR and COPY pair is inserted for every subfolder, depth first
// (a, then a\b, then c). Each inserted pair keeps the ->MOLEC suffix of the line it follows.
TEST_F(WildcardCopiesTest, SubfoldersFollowTheWildcardLineParentsFirst) {
    Lines script{"MAKEDIR(%DSTROOT%\\DATA)->MOLEC",
                 "COPY(\"%SRCROOT%\\DATA\\*.*\"|\"%DSTROOT%\\DATA\\\")->MOLEC",
                 "MAKEDIR(%DSTROOT%\\END)"};
    ExpandWildcardCopies(script, MediaFolder());
    // Subfolder names keep their on-disk case ("a", "b") while the script's DATA stays as written.
    // Lines that are not wildcard copies, like END, stay where they were.
    const Lines expected{"MAKEDIR(%DSTROOT%\\DATA)->MOLEC",
                         "COPY(\"%SRCROOT%\\DATA\\*.*\"|\"%DSTROOT%\\DATA\\\")->MOLEC",
                         "MAKEDIR(%DSTROOT%\\DATA\\a)->MOLEC",
                         "COPY(\"%SRCROOT%\\DATA\\a\\*.*\"|\"%DSTROOT%\\DATA\\a\\\")->MOLEC",
                         "MAKEDIR(%DSTROOT%\\DATA\\a\\b)->MOLEC",
                         "COPY(\"%SRCROOT%\\DATA\\a\\b\\*.*\"|\"%DSTROOT%\\DATA\\a\\b\\\")->MOLEC",
                         "MAKEDIR(%DSTROOT%\\DATA\\c)->MOLEC",
                         "COPY(\"%SRCROOT%\\DATA\\c\\*.*\"|\"%DSTROOT%\\DATA\\c\\\")->MOLEC",
                         "MAKEDIR(%DSTROOT%\\END)"};
    EXPECT_EQ(script, expected);

    // Expanded, every file of the tree is copied from where it lies.
    const Lines variables{"%DSTROOT%=/opt/T", "%SRCROOT%=" + ExcludeSlash(MediaFolder())};
    const Lines associations;
    const JobContext context{variables, MediaFolder(), associations, {}, "MOLEC,"};
    JobList jobs;
    for (const std::string& line : script)
        jobs.ExpandJobLine(line, context);
    const std::string data = MediaFolder() + "data/";
    // A MAKEDIR record weighs 1 and a COPY record weighs the file's byte count, e.g. top.txt gives
    // 4. Sources take the real lower-case path on disk; destinations keep the script's
    // backslashes.
    const Lines records{"MAKEDIR|/opt/T\\DATA|1->MOLEC",
                        "COPY|\"" + data + "top.txt\"|\"/opt/T\\DATA\\top.txt\"|4->MOLEC",
                        "MAKEDIR|/opt/T\\DATA\\a|1->MOLEC",
                        "COPY|\"" + data + "a/mid.chem\"|\"/opt/T\\DATA\\a\\mid.chem\"|2->MOLEC",
                        "MAKEDIR|/opt/T\\DATA\\a\\b|1->MOLEC",
                        "COPY|\"" + data +
                            "a/b/Deep (1).mol\"|\"/opt/T\\DATA\\a\\b\\Deep (1).mol\"|3->MOLEC",
                        "MAKEDIR|/opt/T\\DATA\\c|1->MOLEC",
                        "COPY|\"" + data + "c/last.pdb\"|\"/opt/T\\DATA\\c\\last.pdb\"|1->MOLEC",
                        "MAKEDIR|/opt/T\\END|1"};
    EXPECT_EQ(jobs.Records(), records);
    // Five MAKEDIR records (DATA, a, b, c, END) at 1 each, plus 4+2+3+1 bytes, give 15.
    EXPECT_EQ(jobs.TotalWeight, 5 + 4 + 2 + 3 + 1);
}

TEST_F(WildcardCopiesTest, DestinationOutsideTheMirroredFolderAndOtherSources) {
    Lines script{"COPY(\"%SRCROOT%\\data\\a\\*.*\"|\"%DSTROOT%\\Samples\\\")",
                 // Not below the installer's folder: left as it is.
                 "COPY(\"/elsewhere/*.*\"|\"%DSTROOT%\\\")",
                 "COPY(\"%SRCROOT%\\data\\..\\..\\*.*\"|\"%DSTROOT%\\\")",
                 // Relative sources are below the installer's folder too.
                 "COPY(\"OTHER\\*.*\"|\"%DSTROOT%\\OTHER\\\")",
                 "COPY(\"%SRCROOT%\\nothing\\*.*\"|\"%DSTROOT%\\nothing\\\")",
                 "COPY(\"%SRCROOT%\\data\\a\\*.*\"|\"%dstroot%\")"};
    // Mirrored paths are rebuilt in upper case from the source after %SRCROOT%, with the disk's
    // subfolder name appended. Destinations below the one given for data\a go under SAMPLES. A
    // lower-case %dstroot% without a trailing backslash still gives %DSTROOT%\b. The relative
    // OTHER is rewritten under %SRCROOT%. The "/elsewhere" source, the source that climbs out with
    // "..", and the empty "nothing" folder add no lines.
    ExpandWildcardCopies(script, MediaFolder());
    // The subfolders go below the folder that receives the files of data\a.
    const Lines expected{"COPY(\"%SRCROOT%\\data\\a\\*.*\"|\"%DSTROOT%\\Samples\\\")",
                         "MAKEDIR(%DSTROOT%\\SAMPLES\\b)",
                         "COPY(\"%SRCROOT%\\DATA\\A\\b\\*.*\"|\"%DSTROOT%\\SAMPLES\\b\\\")",
                         "COPY(\"/elsewhere/*.*\"|\"%DSTROOT%\\\")",
                         "COPY(\"%SRCROOT%\\data\\..\\..\\*.*\"|\"%DSTROOT%\\\")",
                         "COPY(\"OTHER\\*.*\"|\"%DSTROOT%\\OTHER\\\")",
                         "MAKEDIR(%DSTROOT%\\OTHER\\sub)",
                         "COPY(\"%SRCROOT%\\OTHER\\sub\\*.*\"|\"%DSTROOT%\\OTHER\\sub\\\")",
                         "COPY(\"%SRCROOT%\\nothing\\*.*\"|\"%DSTROOT%\\nothing\\\")",
                         "COPY(\"%SRCROOT%\\data\\a\\*.*\"|\"%dstroot%\")",
                         "MAKEDIR(%DSTROOT%\\b)",
                         "COPY(\"%SRCROOT%\\DATA\\A\\b\\*.*\"|\"%DSTROOT%\\b\\\")"};
    EXPECT_EQ(script, expected);
}

// The top folder counts as visited, and links that lead outside the installer's folder
// are not followed; a link to a file inside it is.
TEST_F(WildcardCopiesTest, LinksLoopingBackOrLeadingOutAreNotFollowed) {
    dir.Write("outside/secret.txt", "secret");
    dir.Write("outside/sub/more.txt", "more");
    // "up" loops back to data, and "ext" leads to a folder outside media. leak.txt points to a
    // file outside; same.txt points to top.txt inside.
    ASSERT_EQ(::symlink("..", dir.Path("media/data/a/up").c_str()), 0);
    ASSERT_EQ(::symlink(dir.Path("outside").c_str(), dir.Path("media/data/ext").c_str()), 0);
    ASSERT_EQ(::symlink("../../../outside/secret.txt", dir.Path("media/data/a/leak.txt").c_str()),
              0);
    ASSERT_EQ(::symlink("../top.txt", dir.Path("media/data/c/same.txt").c_str()), 0);
    Lines script{"COPY(\"%SRCROOT%\\DATA\\*.*\"|\"%DSTROOT%\\DATA\\\")"};
    ExpandWildcardCopies(script, MediaFolder());
    // Same folders as the first test, with no entries for up or ext, and no tag because the script
    // line has none.
    const Lines expected{"COPY(\"%SRCROOT%\\DATA\\*.*\"|\"%DSTROOT%\\DATA\\\")",
                         "MAKEDIR(%DSTROOT%\\DATA\\a)",
                         "COPY(\"%SRCROOT%\\DATA\\a\\*.*\"|\"%DSTROOT%\\DATA\\a\\\")",
                         "MAKEDIR(%DSTROOT%\\DATA\\a\\b)",
                         "COPY(\"%SRCROOT%\\DATA\\a\\b\\*.*\"|\"%DSTROOT%\\DATA\\a\\b\\\")",
                         "MAKEDIR(%DSTROOT%\\DATA\\c)",
                         "COPY(\"%SRCROOT%\\DATA\\c\\*.*\"|\"%DSTROOT%\\DATA\\c\\\")"};
    EXPECT_EQ(script, expected);

    const Lines variables{"%DSTROOT%=/opt/T", "%SRCROOT%=" + ExcludeSlash(MediaFolder())};
    const Lines associations;
    const JobContext context{variables, MediaFolder(), associations, {}, ""};
    JobList jobs;
    for (const std::string& line : script)
        jobs.ExpandJobLine(line, context);
    const std::string data = MediaFolder() + "data/";
    const Lines records{"COPY|\"" + data + "top.txt\"|\"/opt/T\\DATA\\top.txt\"|4",
                        "MAKEDIR|/opt/T\\DATA\\a|1",
                        "COPY|\"" + data + "a/mid.chem\"|\"/opt/T\\DATA\\a\\mid.chem\"|2",
                        "MAKEDIR|/opt/T\\DATA\\a\\b|1",
                        "COPY|\"" + data +
                            "a/b/Deep (1).mol\"|\"/opt/T\\DATA\\a\\b\\Deep (1).mol\"|3",
                        "MAKEDIR|/opt/T\\DATA\\c|1",
                        "COPY|\"" + data + "c/last.pdb\"|\"/opt/T\\DATA\\c\\last.pdb\"|1",
                        "COPY|\"" + data + "c/same.txt\"|\"/opt/T\\DATA\\c\\same.txt\"|4"};
    // same.txt is copied with weight 4, the size of the top.txt it points to; leak.txt yields no
    // record at all.
    EXPECT_EQ(jobs.Records(), records);
}
