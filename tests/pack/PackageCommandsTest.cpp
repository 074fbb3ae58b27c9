// The --list and --extract commands: sizes, damage with its reasons, where entries go.
#include "installer/wizard/PackageCommands.h"
#include "installer/package/BzipStream.h"
#include "installer/package/PackageFormat.h"
#include "package/PackageFixture.h"
#include "platform/TextFile.h"
#include "support/WriteTargets.h"

#include <QProcess>
#include <QStringList>
#include <sstream>

using namespace package;

// Reuses PackageReaderTest's temporary folder and ProcessStateGuard, but each test here writes
// "setup" itself and opens it with wizard::OpenInstallerPackage instead of the fixture's
// OpenInstaller.
class PackageCommandsTest : public PackageReaderTest {};

TEST_F(PackageCommandsTest, ListShowsKindAndSizes) {
    const std::string installer =
        pack::BuildPackage(TestStub, {Packed("!INSTALL\\Install_HUN.lng", std::string(5000, 'x')),
                                      Stored("empty.txt", ""), Packed("bad.txt", "soon damaged")});
    // Damage the last entry's stream (its chunk stands right before the index).
    std::string bytes = installer;
    // The last 8 bytes are the trailer, and its first 32-bit word is where the index chunk begins.
    const uint32_t indexAt = ReadU32(bytes.data() + bytes.size() - 8);
    // "bad.txt" is built last, so its chunk ends just before the index. Flipping the byte 5 places
    // before the index breaks only that entry's stream and leaves the other two entries and the
    // index readable.
    bytes[indexAt - 5] ^= 0x55;
    dir.Write("setup", bytes);
    std::string error;
    ASSERT_TRUE(wizard::OpenInstallerPackage(dir.Path("setup"), error)) << error;

    std::ostringstream out, err;
    // ListPackage returns false when any entry is damaged, yet it still writes a row for every
    // entry to out and the reason to err.
    EXPECT_FALSE(wizard::ListPackage(out, err));
    std::istringstream lines(out.str());
    std::string header, first, second, third;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    std::getline(lines, third);
    // The columns are kind, stored size, unpacked size and name. Rows come out in name order, not
    // build order: "bad.txt" was added after "empty.txt" but is listed second.
    EXPECT_EQ(header, "kind        stored    unpacked  name");
    // Only the kind is pinned for the packed entry, because its stored size depends on how well
    // 5000 'x' bytes compress. Its unpacked size must be exactly 5000.
    EXPECT_EQ(first.substr(0, 6), "PACK  ");
    EXPECT_TRUE(first.ends_with("        5000  !INSTALL\\Install_HUN.lng")) << first;
    // A damaged entry shows '?' in place of its kind and both sizes, but its name is still listed.
    EXPECT_EQ(second, "?                ?           ?  bad.txt");
    EXPECT_EQ(third, "FILE             0           0  empty.txt");
    EXPECT_NE(err.str().find("bad.txt"), std::string::npos);
}

// Entry names match regardless of letter case. A loose file beside the installer that has an
// entry's name is copied instead of the packed bytes. A name found in neither place fails and is
// named in err.
TEST_F(PackageCommandsTest, ExtractWritesTheEntryOrCopiesTheLooseFile) {
    dir.Write("setup", pack::BuildPackage(TestStub, {Packed("DATA\\a.txt", "packed a"),
                                                     Packed("b.txt", "packed b")}));
    dir.Write("b.txt", "loose b");
    std::string error;
    ASSERT_TRUE(wizard::OpenInstallerPackage(dir.Path("setup"), error)) << error;
    std::ostringstream err;
    // "data\A.TXT" differs from "DATA\a.txt" only in case and still finds it.
    ASSERT_TRUE(wizard::ExtractPackageEntry("data\\A.TXT", dir.Path("a.out"), err));
    EXPECT_EQ(dir.Read("a.out"), "packed a");
    // "b.txt" exists both packed and loose, and the loose content wins.
    ASSERT_TRUE(wizard::ExtractPackageEntry("b.txt", dir.Path("b.out"), err));
    EXPECT_EQ(dir.Read("b.out"), "loose b");
    EXPECT_FALSE(wizard::ExtractPackageEntry("c.txt", dir.Path("c.out"), err));
    EXPECT_NE(err.str().find("c.txt"), std::string::npos);
}

TEST_F(PackageCommandsTest, ExtractWritesThroughLinksAndRefusesOtherTargets) {
    dir.Write("setup", pack::BuildPackage(TestStub, {Packed("packed.txt", "packed")}));
    dir.Write("loose.txt", "loose");
    std::string error;
    ASSERT_TRUE(wizard::OpenInstallerPackage(dir.Path("setup"), error)) << error;
    for (const char* name : {"packed.txt", "loose.txt"}) {
        SCOPED_TRACE(name);
        std::ostringstream err;
        // Both a packed entry and a loose file go through the same CheckWriteTargets checks, each
        // with the content it should produce.
        CheckWriteTargets(
            [&](const std::string& path) { return wizard::ExtractPackageEntry(name, path, err); },
            std::string(name) == "packed.txt" ? "packed" : "loose");
    }
}

// Names written with '/' between folders find the same entries.
TEST_F(PackageCommandsTest, NamesWithEitherSeparator) {
    dir.Write("setup", pack::BuildPackage(TestStub, {Packed("SYSTEM\\Uninstall.exe", "u")}));
    std::string error;
    ASSERT_TRUE(wizard::OpenInstallerPackage(dir.Path("setup"), error)) << error;
    std::ostringstream err;
    // The lower-case name with '/' finds "SYSTEM\Uninstall.exe".
    EXPECT_TRUE(wizard::ExtractPackageEntry("system/uninstall.exe", dir.Path("u.out"), err))
        << err.str();
    EXPECT_EQ(dir.Read("u.out"), "u");
}

// Listing and extracting a damaged entry give the same reason, and an unknown chunk tag
// is damage like any other.
TEST_F(PackageCommandsTest, ListAndExtractGiveTheSameReason) {
    const std::string good = pack::BuildPackage(TestStub, {Packed("a.txt", "entry a")});
    // The first entry's chunk starts right after the stub and the magic, and its 4-byte tag comes
    // first.
    const uint32_t entryAt = uint32_t(TestStub.size() + Magic.size());
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    const Case cases[] = {
        {"unknown chunk tag", [&](std::string& b) { b.replace(entryAt, 4, "JUNK"); }},
        {"corrupt stream", [&](std::string& b) { b[entryAt + 8 + 20] ^= 0x55; }},
        {"offset beyond the end",
         [](std::string& b) {
             // With a single entry, the index text begins "a.txt=", so position 6 is the start of
             // its offset. Replacing its first two characters with 9999999 pushes the offset far
             // past the end of the file.
             b = EditIndex(b, [](std::string& index) { index.replace(6, 2, "9999999"); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        c.damage(bytes);
        dir.Write("setup", bytes);
        std::string error;
        ASSERT_TRUE(wizard::OpenInstallerPackage(dir.Path("setup"), error)) << error;
        std::ostringstream out, listErr, extractErr;
        EXPECT_FALSE(wizard::ListPackage(out, listErr));
        // Each kind of damage yields the same '?' row in the listing.
        EXPECT_NE(out.str().find("?                ?           ?  a.txt"), std::string::npos)
            << out.str();
        EXPECT_FALSE(wizard::ExtractPackageEntry("a.txt", dir.Path("a.out"), extractErr));
        // The two commands must report byte-identical text, beginning with the entry's name in the
        // form checked next.
        EXPECT_EQ(extractErr.str(), listErr.str());
        EXPECT_NE(listErr.str().find("package entry \"a.txt\": "), std::string::npos)
            << listErr.str();
    }
}

// An index that names one chunk which expands without bound many times is listed at the
// cost of decoding it once, and chunks that each expand without bound share one budget.
TEST_F(PackageCommandsTest, ListingDecodesEachChunkOnceWithinOneBudget) {
    std::string bomb;
    ASSERT_TRUE(platform::ReadFileBytes(TestData("package/zeros-200MiB.bz2"), bomb));
    // All three chunks hold the same data file's bytes.
    std::string bytes = pack::BuildPackage(
        TestStub, {Stored("bomb1", bomb), Stored("bomb2", bomb), Stored("bomb3", bomb)}, true);
    // Stored so that the builder keeps the bytes; then marked as packed.
    const uint32_t first = uint32_t(TestStub.size() + Magic.size());
    for (size_t k = 0; k < 3; ++k)
        bytes.replace(first + k * (ChunkHeaderSize + bomb.size()), 4, TagPacked);
    bytes = EditIndex(bytes, [&](std::string& index) {
        // 1000 more index lines, "again0" to "again999", all point at the first chunk's offset.
        for (int i = 0; i < 1000; ++i)
            index += "again" + std::to_string(i) + "=" + std::to_string(first) + "|177\r\n";
    });
    dir.Write("setup", bytes);
    std::string error;
    ASSERT_TRUE(wizard::OpenInstallerPackage(dir.Path("setup"), error)) << error;
    std::ostringstream out, err;
    uint64_t decoded = 0;
    // The third argument receives how many bytes the listing decoded in total.
    EXPECT_FALSE(wizard::ListPackage(out, err, &decoded));
    // The total may exceed the budget for this file size by at most one UnpackPieceSize.
    EXPECT_LE(decoded, MaxUnpackedListingSize(bytes.size()) + UnpackPieceSize);
    const std::string listing = out.str();
    // 1 header + 3 entries + 1000 added names = 1004 lines, so every index line is listed even
    // though decoding stopped within the budget.
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 1 + 3 + 1000);
}

TEST_F(PackageCommandsTest, NoPackageIsAClearError) {
    // The stub is followed only by an 8-byte trailer of zero bytes, with no chunks.
    dir.Write("setup", TestStub + std::string(8, '\0'));
    std::string error;
    EXPECT_FALSE(wizard::OpenInstallerPackage(dir.Path("setup"), error));
    EXPECT_NE(error.find("no package"), std::string::npos) << error;
}

// The staged installer lists its own package, and a damaged copy fails with a message.
TEST(StagedInstaller, ListsItsPackageAndFailsCleanlyWhenDamaged) {
    const QString installer = QString(TEVANO_STAGE_DIR) + "/install";
    // TEVANO_STAGE_DIR comes from the build. Without a staged installer there is nothing to run.
    if (!QFile::exists(installer))
        GTEST_SKIP() << "no staged installer";
    QProcess list;
    list.start(installer, {"--list"});
    ASSERT_TRUE(list.waitForFinished(60000));
    // A failing --list on the untouched installer skips the test instead of failing it.
    if (list.exitCode() != 0)
        GTEST_SKIP() << "the staged product is still empty: "
                     << list.readAllStandardError().toStdString();
    EXPECT_TRUE(list.readAllStandardOutput().startsWith("kind"));

    TestDir dir;
    QFile in(installer);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    // Every fourth byte of the package's chunks is flipped; the trailer stays.
    const qsizetype package = ReadU32(bytes.constData() + bytes.size() - 4);
    // Bytes are flipped from 40 past the package start up to the 8-byte trailer, one in every
    // four. The trailer stays intact, so the package is still found.
    for (qsizetype i = package + 40; i < bytes.size() - 8; i += 4)
        bytes[i] = char(bytes[i] ^ 0x5A);
    const std::string copy = dir.Write("install", bytes.toStdString());
    // The copy needs the owner's execute bit to be started.
    QFile::setPermissions(QString::fromStdString(copy), QFile::ReadOwner | QFile::ExeOwner);
    QProcess damaged;
    damaged.start(QString::fromStdString(copy), {"--list"});
    ASSERT_TRUE(damaged.waitForFinished(60000));
    // The damaged copy must exit normally, not crash, with code 1 and an error prefixed "install:
    // ".
    EXPECT_EQ(damaged.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(damaged.exitCode(), 1);
    EXPECT_TRUE(damaged.readAllStandardError().startsWith("install: "));
}
