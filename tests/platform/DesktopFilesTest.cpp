// File types and the icon in the user's data folder: the MIME package, the refresh of the
// desktop's databases (and that removing what it listed leaves the folder as it was), the
// refresh without the tools or with a tool that hangs, and the icon in the theme.
#include "platform/DesktopEntry.h"
#include "platform/MimeTypes.h"
#include "platform/ThemeIcons.h"
#include "support/TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <unistd.h>

using platform::RefreshWhen;
using platform::WrittenPaths;

namespace {

// True when the name resolves to an executable on the current PATH, so it sees whatever PATH a
// PathGuard has set; tests use it to skip, or to narrow their checks, where the desktop tools are
// absent.
bool HaveTool(const char* name) {
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// Every path below folder, with the content of files.
std::map<std::string, std::string> Contents(const std::string& folder) {
    // Snapshot for before/after comparison. Keys are the encoded paths of every entry below
    // folder, hidden ones included and at any depth, so an added or removed entry shows as a key
    // difference and a changed file as a value difference.
    std::map<std::string, std::string> result;
    QDirIterator it(QFile::decodeName(folder.c_str()),
                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A folder, or a file that cannot be opened, is stored as the text "<folder>"; every other
        // file is stored as its full bytes.
        result[QFile::encodeName(path).toStdString()] =
            it.fileInfo().isDir() || !file.open(QIODevice::ReadOnly) ? "<folder>"
                                                                     : file.readAll().toStdString();
    }
    return result;
}

// What an uninstall does with a step's list: remove in reverse order, a folder only when
// it is empty.
void RemoveListed(const WrittenPaths& written) {
    // Walking from the end removes what was written inside a folder before the folder itself.
    // Entries that existed beforehand are left alone, and rmdir fails on a folder that still holds
    // other files, so such a folder survives; failures are ignored.
    for (auto it = written.rbegin(); it != written.rend(); ++it)
        if (!it->Existed)
            it->Folder ? ::rmdir(it->Path.c_str()) : ::unlink(it->Path.c_str());
}

// Installs the product's types and the editor's entry into data and refreshes.
WrittenPaths InstallTypes(const std::string& data) {
    WrittenPaths written;
    std::string error;
    // These are non-fatal checks because gtest's fatal assertions need a function returning void;
    // a failed step is reported and the list so far is still returned.
    EXPECT_TRUE(platform::InstallMimePackage(data, platform::ProductMimePackage,
                                             platform::ProductMimeTypes(), written, error))
        << error;
    platform::DesktopEntry entry;
    entry.Name = "Tevano Chemistry";
    entry.Exec = platform::ExecCommand("/opt/tevano/TevanoChem", {"%f"});
    entry.MimeTypes = {"chemical/x-mdl-molfile"};
    EXPECT_TRUE(platform::WriteDesktopEntry(data + "/applications/tevanochem.desktop", entry, false,
                                            written, error))
        << error;
    // Passing the list lets the refresh append the caches it generates, so RemoveListed later
    // deletes them too.
    const platform::RefreshReport report =
        platform::RefreshDesktopDatabases(data, RefreshWhen::Always, &written);
    // An empty Problems means no tool failed or ran out of time; a missing tool is not a problem,
    // as RefreshWithoutToolsIsSkipped shows.
    EXPECT_EQ(report.Problems, "");
    return written;
}

// Sets PATH for one test and restores it.
class PathGuard {
public:
    // The destructor puts the saved PATH back even when a fatal assertion leaves the test early.
    explicit PathGuard(const std::string& path) : saved(qgetenv("PATH")) {
        qputenv("PATH", path.c_str());
    }
    ~PathGuard() { qputenv("PATH", saved); }

private:
    QByteArray saved;
};

} // namespace

TEST(MimeTypes, PackageIsWellFormedAndNamesTheThreeTypes) {
    QXmlStreamReader xml(
        QByteArray::fromStdString(platform::FormatMimePackage(platform::ProductMimeTypes())));
    std::map<std::string, std::string> globs;
    std::string type, rootElement;
    // Start elements arrive in document order, so each glob and each root-XML is paired with the
    // type of the mime-type element opened last.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"mime-type")
            type = xml.attributes().value("type").toString().toStdString();
        else if (xml.name() == u"glob")
            globs[xml.attributes().value("pattern").toString().toStdString()] = type;
        else if (xml.name() == u"root-XML")
            rootElement = type + " " + xml.attributes().value("localName").toString().toStdString();
    }
    // A parse error ends the loop early with partial maps, so it is checked before the contents.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(globs, (std::map<std::string, std::string>{{"*.chem", "application/x-tevanochem"},
                                                         {"*.mol", "chemical/x-mdl-molfile"},
                                                         {"*.pdb", "chemical/x-pdb"}}));
    EXPECT_EQ(rootElement, "application/x-tevanochem tevanochem");
}

TEST(MimeTypes, RefreshedDatabaseKnowsTheFilesAndRemovalRestoresTheFolder) {
    if (!HaveTool("update-mime-database"))
        GTEST_SKIP() << "update-mime-database is not installed";
    TestDir dir;
    // The data folder is only named here, not created; the install creates it, and the last check
    // of this test relies on that.
    const std::string data = dir.Path("share");
    const WrittenPaths written = InstallTypes(data);
    // The searches begin at the colon before the type, so whatever globs2 puts in front of the
    // type on a line does not matter.
    const std::string globs = dir.Read("share/mime/globs2");
    EXPECT_NE(globs.find(":chemical/x-mdl-molfile:*.mol"), std::string::npos) << globs;
    EXPECT_NE(globs.find(":application/x-tevanochem:*.chem"), std::string::npos) << globs;
    // The generated caches are listed too, so that nothing is left behind.
    const auto listed = [&](const std::string& path) {
        return std::any_of(written.begin(), written.end(),
                           [&](const auto& w) { return w.Path == path; });
    };
    // A cache missing from the list would survive the removal below and keep share/ from being
    // removed.
    EXPECT_TRUE(listed(data + "/mime/mime.cache"));
    if (HaveTool("update-desktop-database")) {
        EXPECT_TRUE(listed(data + "/applications/mimeinfo.cache"));
    }

    // Resolved as the desktop does it, with the system's types beside ours: *.pdb also
    // names other formats there.
    if (HaveTool("gio")) {
        // gio runs with XDG_DATA_HOME set to the test's data folder, so it reads the new database
        // alongside the system's.
        QProcess info;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", QFile::decodeName(data.c_str()));
        info.setProcessEnvironment(env);
        // Each file's content resembles its format; the .chem file's root element is the one the
        // package declares as root-XML.
        const std::string mol = dir.Write("x.mol", "\n  Tevano\n\n"),
                          pdb = dir.Write("x.pdb", "HEADER    TEST\n"),
                          chem = dir.Write("x.chem", "<?xml version=\"1.0\"?>\n<tevanochem/>\n");
        info.start("gio", {"info", "-a", "standard::content-type", QString::fromStdString(mol),
                           QString::fromStdString(pdb), QString::fromStdString(chem)});
        ASSERT_TRUE(info.waitForFinished(10000));
        const std::string out = info.readAllStandardOutput().toStdString();
        // Each type only has to appear somewhere in the output, not on the line of its own file.
        const size_t m = out.find("chemical/x-mdl-molfile"), p = out.find("chemical/x-pdb"),
                     c = out.find("application/x-tevanochem");
        EXPECT_TRUE(m != std::string::npos && p != std::string::npos && c != std::string::npos)
            << out;
    }

    RemoveListed(written);
    // With CachesExist and the caches just deleted, the refresh must report no mime run; a run
    // would write files into the emptied folder.
    const platform::RefreshReport after =
        platform::RefreshDesktopDatabases(data, RefreshWhen::CachesExist);
    EXPECT_FALSE(after.MimeDatabase);
    EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(data.c_str())))
        << "share/ was created by the installation";
}

TEST(MimeTypes, RemovalKeepsWhatWasThereBefore) {
    if (!HaveTool("update-mime-database"))
        GTEST_SKIP() << "update-mime-database is not installed";
    TestDir dir;
    const std::string data = dir.Path("share");
    // Another program's type and an application folder, refreshed before we come.
    dir.Write("share/mime/packages/other.xml",
              "<?xml version=\"1.0\"?>\n<mime-info "
              "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "<mime-type type=\"application/x-other\"><glob pattern=\"*.other\"/></mime-type>\n"
              "</mime-info>\n");
    dir.Write("share/applications/other.desktop", "[Desktop Entry]\nType=Application\nName=Other\n"
                                                  "Exec=other %f\nMimeType=application/x-other;\n");
    // The caches must exist beforehand, so that the CachesExist refresh at the end finds them and
    // runs.
    ASSERT_TRUE(platform::RefreshDesktopDatabases(data, RefreshWhen::Always).MimeDatabase);
    const auto before = Contents(data);

    // The install's refresh rewrites the pre-existing caches with the new types. Since those
    // caches existed before, RemoveListed leaves them, and only the final refresh can bring them
    // back to the snapshot.
    const WrittenPaths written = InstallTypes(data);
    RemoveListed(written);
    const platform::RefreshReport after =
        platform::RefreshDesktopDatabases(data, RefreshWhen::CachesExist);
    EXPECT_TRUE(after.MimeDatabase);
    EXPECT_EQ(after.Problems, "");
    // Equal maps mean every entry the install made is gone, and the rebuilt caches match the
    // earlier ones byte for byte.
    EXPECT_EQ(Contents(data), before);
}

TEST(MimeTypes, RefreshWithoutToolsIsSkipped) {
    TestDir dir;
    const std::string data = dir.Path("share");
    WrittenPaths written;
    std::string error;
    ASSERT_TRUE(platform::InstallMimePackage(data, "tevanochem", platform::ProductMimeTypes(),
                                             written, error));
    // The applications folder gives the desktop database something to refresh, so both tools would
    // have work if they were found.
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName((data + "/applications").c_str())));
    PathGuard path(dir.Path("no-tools"));
    // The list is cleared so the check below sees only what the refresh itself adds.
    written.clear();
    const platform::RefreshReport report =
        platform::RefreshDesktopDatabases(data, RefreshWhen::Always, &written);
    EXPECT_FALSE(report.MimeDatabase);
    EXPECT_FALSE(report.DesktopDatabase);
    EXPECT_EQ(report.Problems, "");
    EXPECT_TRUE(written.empty());
}

TEST(MimeTypes, ToolThatFailsOrHangsIsReportedNotWaitedFor) {
    struct Case {
        std::string script;
        bool succeeds;
        const char* problem;
    };
    // sleep is looked up before PathGuard narrows PATH to the fake tool's folder, and the script
    // calls it by its full path.
    const std::string sleep = QStandardPaths::findExecutable("sleep").toStdString();
    // The cases are a clean exit, a failure with a message on standard error, and a hang. The
    // hanging case execs sleep, so the tool's process is sleep itself, with no shell between.
    const Case cases[] = {
        {"read line; exit 0", true, ""}, // no input is waiting for it
        {"echo cannot parse >&2; exit 3", false, "exit status 3): cannot parse"},
        {"exec " + sleep + " 30", false, "did not finish in time"},
    };
    for (const Case& c : cases) {
        TestDir dir;
        dir.Write("share/mime/packages/tevanochem.xml", "");
        // The script is installed as update-mime-database in a bin folder that becomes the whole
        // PATH, so the refresh runs it rather than any real tool.
        const std::string tool =
            dir.Write("bin/update-mime-database", "#!/bin/sh\n" + c.script + "\n");
        ::chmod(tool.c_str(), 0755);
        PathGuard path(dir.Path("bin"));
        QElapsedTimer took;
        took.start();
        // Every case must finish in under 5000 ms of elapsed time, so the 30-second sleep has to
        // be cut off by the limit passed here.
        const platform::RefreshReport report = platform::RefreshDesktopDatabases(
            dir.Path("share"), RefreshWhen::Always, nullptr, 1500);
        EXPECT_LT(took.elapsed(), 5000) << c.script;
        EXPECT_EQ(report.MimeDatabase, c.succeeds) << c.script;
        // In the first case the expected problem is empty, and find of an empty string returns 0,
        // so only the other two cases constrain the text.
        EXPECT_NE(report.Problems.find(c.problem), std::string::npos) << report.Problems;
    }
}

TEST(ThemeIcons, SquarePicturesGoToTheirSizeFolders) {
    TestDir dir;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.Path("icons"))));
    // Two square pictures of different sizes and one oblong one; only the square ones may be
    // installed. notes.png has a picture's extension but no picture, and must be passed over.
    for (auto [name, width, height] :
         {std::tuple{"tevanochem-48.png", 48, 48}, std::tuple{"tevanochem-32.png", 32, 32},
          std::tuple{"banner.png", 64, 20}}) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(QString::fromStdString(dir.Path("icons/") + name)));
    }
    dir.Write("icons/notes.png", "not a picture");
    const std::string data = dir.Path("share");
    WrittenPaths written;
    std::string error;
    ASSERT_TRUE(platform::InstallThemeIcon(dir.Path("icons"), platform::EditorIconName, data,
                                           written, error))
        << error;
    // Folder entries are dropped and the data prefix is cut off, leaving the relative paths of the
    // installed files in list order.
    std::vector<std::string> files;
    for (const auto& w : written)
        if (!w.Folder)
            files.push_back(w.Path.substr(data.size()));
    // The 32-pixel file comes first although the 48-pixel picture was saved first, and each file
    // is named after the icon name, not after its source file.
    EXPECT_EQ(files, (std::vector<std::string>{"/icons/hicolor/32x32/apps/tevanochem.png",
                                               "/icons/hicolor/48x48/apps/tevanochem.png"}));
    // The list opens with the data folder, which this install created, so a reverse removal takes
    // it out last.
    EXPECT_EQ(written.front().Path, data);
    // files[1] is the 48x48 entry, and the installed copy keeps that size.
    EXPECT_EQ(QImage(QString::fromStdString(data + files[1])).size(), QSize(48, 48));

    // A folder without icons, and a theme folder that cannot be made, are errors.
    EXPECT_FALSE(platform::InstallThemeIcon(dir.Path("share"), "x", data, written, error));
    EXPECT_NE(error.find("no square PNG"), std::string::npos) << error;
    // A plain file named blocked stands where the data folder would go, so no folder can be made
    // under it; the error must name that path.
    dir.Write("blocked", "");
    EXPECT_FALSE(
        platform::InstallThemeIcon(dir.Path("icons"), "x", dir.Path("blocked"), written, error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
}
