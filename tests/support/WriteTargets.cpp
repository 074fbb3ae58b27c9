/*
 * Runs one file writer against four targets in a fresh temporary folder: a symbolic link to an
 * existing file, a FIFO, a read-only file and a path that does not exist yet. The writer's return
 * value says what it claims, and the checks then look at the file system to see what it really
 * did.
 */
#include "support/WriteTargets.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

void CheckWriteTargets(const std::function<bool(const std::string& path)>& write,
                       const std::string& expected) {
    TestDir dir;
    struct stat info {};

    // Each trace stays until the function returns, so a failure lists every case up to its own.
    SCOPED_TRACE("a link to a file");
    const std::string real = dir.Write("real.bin", "earlier");
    // An unusual mode, so a writer that replaced the file instead of writing through the link
    // shows a different mode at the end.
    ASSERT_EQ(::chmod(real.c_str(), 0751), 0);
    const std::string link = dir.Path("link.bin");
    ASSERT_EQ(::symlink("real.bin", link.c_str()), 0);
    EXPECT_TRUE(write(link));
    // lstat looks at the link itself, which must still be a link afterwards.
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(dir.Read("real.bin"), expected);
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0751u);

    SCOPED_TRACE("a FIFO");
    const std::string fifo = dir.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(write(fifo));
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    SCOPED_TRACE("a read-only file");
    const std::string readOnly = dir.Write("read-only.bin", "precious");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    EXPECT_FALSE(write(readOnly));
    EXPECT_EQ(dir.Read("read-only.bin"), "precious");

    SCOPED_TRACE("a new file");
    EXPECT_TRUE(write(dir.Path("new.bin")));
    EXPECT_EQ(dir.Read("new.bin"), expected);
}
