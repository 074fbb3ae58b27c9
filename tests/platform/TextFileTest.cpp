// Whole-file reading and writing: line ends, atomic replacement and what may be replaced.
#include "platform/TextFile.h"
#include "support/TempDir.h"
#include "support/WriteTargets.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

TEST(SplitLines, AnyLineEndReadsAndCrLfIsWritten) {
    const Lines expected = {"a", "", "b", "c"};
    // CRLF, LF, CR and a mix of them all split the same way, and a line end at the very end adds
    // no empty line.
    for (const char* bytes : {"a\r\n\r\nb\r\nc\r\n", "a\n\nb\nc", "a\r\rb\rc\r", "a\r\n\nb\rc"})
        EXPECT_EQ(SplitLines(bytes), expected) << bytes;
    EXPECT_TRUE(SplitLines("").empty());
    // When joined, every line ends in CRLF, the last one included.
    EXPECT_EQ(JoinLines(expected), "a\r\n\r\nb\r\nc\r\n");
}

// The one-pass form keeps a text already in that form and mends any other line end.
TEST(JoinedLines, EqualsSplitThenJoin) {
    // The edge cases cover a lone CR before a CRLF, a trailing lone CR, a leading LF and a text
    // with no line end at all.
    for (const std::string bytes :
         {"", "\r\n", "a\r\n\r\nb\r\nc\r\n", "a\r\nb", "a\n\nb\nc", "a\r\rb\rc\r", "a\r\n\nb\rc",
          "\n", "\r", "\r\r\n", "a\r\n\r", "\na\r\n", "a\rb\nc\r\n"})
        EXPECT_EQ(JoinedLines(bytes), JoinLines(SplitLines(bytes))) << bytes;
}

TEST(WriteFileLines, ReplacesTheFileAndKeepsBytes) {
    TestDir dir;
    const std::string path = dir.Write("x.chem", "old");
    // Bytes above 127 are written and read back unchanged, with no change of encoding.
    ASSERT_TRUE(WriteFileLines(path, {"\xE1rv\xEDzt\xFBr\xF5", "2"}));
    EXPECT_EQ(dir.Read("x.chem"), "\xE1rv\xEDzt\xFBr\xF5\r\n2\r\n");
    Lines back;
    ASSERT_TRUE(ReadFileLines(path, back));
    EXPECT_EQ(back, (Lines{"\xE1rv\xEDzt\xFBr\xF5", "2"}));
}

TEST(WriteFileLines, AReadOnlyFileIsRefusedAndKept) {
    TestDir dir;
    const std::string path = dir.Write("keep.chem", "precious");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0); // read-only for everyone, the superuser too
    std::string error;
    // Only a non-empty reason is required, not any particular wording.
    EXPECT_FALSE(WriteFileLines(path, {"new"}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(dir.Read("keep.chem"), "precious");
}

TEST(ReadFileLines, MissingFileIsAFailureWithAReason) {
    TestDir dir;
    Lines lines;
    std::string error;
    EXPECT_FALSE(ReadFileLines(dir.Path("none.chem"), lines, &error));
    EXPECT_FALSE(error.empty());
}

TEST(WriteFileBytes, KeepsTheModeAndLeavesNoTemporaryFile) {
    TestDir dir;
    const std::string path = dir.Write("mode.chem", "old");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileBytes(path, "new"));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mode set before the write stays on the replaced file.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(dir.Read("mode.chem"), "new");
    // Hidden entries are listed too, so a dot-named temporary file left beside the target would
    // fail this check.
    EXPECT_EQ(QDir(QString::fromStdString(dir.Path())).entryList(QDir::Files | QDir::Hidden),
              QStringList{"mode.chem"});
}

TEST(WriteFileBytes, AFolderOrAMissingFolderIsRefused) {
    TestDir dir;
    std::string error;
    EXPECT_FALSE(WriteFileBytes(dir.Path(), "x", &error));
    EXPECT_FALSE(error.empty());
    // A missing parent folder is not created, so the write fails.
    EXPECT_FALSE(WriteFileBytes(dir.Path("no/such/x.chem"), "x", &error));
}

TEST(WriteFileBytes, WritesThroughLinksAndRefusesOtherTargets) {
    CheckWriteTargets([](const std::string& path) { return WriteFileBytes(path, "new"); }, "new");
}
