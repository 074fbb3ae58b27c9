/*
 * Describes the product's MIME types, writes them as a shared-mime-info package XML, and runs the
 * two database tools on a data folder. InstallMimePackage writes the package, and
 * RefreshDesktopDatabases then rebuilds the databases, which see the package only after it has
 * been written. RunTool can snapshot the folder before and after a tool runs, so that written also
 * lists the files the tools created or rewrote.
 */
#include "MimeTypes.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <filesystem>
#include <sys/stat.h>

namespace platform {

namespace {

// Only these four characters are replaced; every other byte is copied as it is.
std::string XmlEscaped(const std::string& text) {
    std::string result;
    for (char c : text) {
        switch (c) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        default:
            result += c;
        }
    }
    return result;
}

// Uses lstat, so a symbolic link counts by itself even when its target is missing.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// What tells a file apart from its earlier self: a tool that rewrites a file by renaming
// a new one over it changes its inode, one that writes in place its time or size.
struct FileState {
    ino_t Inode;
    off_t Size;
    struct timespec Modified;
    bool Folder;
};

using FolderSnapshot = std::map<std::string, FileState>;

// Walks the whole tree below folder, without the folder itself. Entries it cannot lstat are left
// out, and the first iteration error ends the walk with what was gathered so far.
FolderSnapshot Snapshot(const std::string& folder) {
    FolderSnapshot snapshot;
    std::error_code failed;
    namespace fs = std::filesystem;
    for (fs::recursive_directory_iterator
             it(folder, fs::directory_options::skip_permission_denied, failed),
         end;
         !failed && it != end; it.increment(failed)) {
        struct stat info {};
        const std::string path = it->path().string();
        if (::lstat(path.c_str(), &info) == 0)
            snapshot[path] = {info.st_ino, info.st_size, info.st_mtim, S_ISDIR(info.st_mode)};
    }
    return snapshot;
}

// The paths that appeared or changed between two snapshots, a folder before its content
// (the map's order puts a path before every longer path it begins).
void ListChanges(const FolderSnapshot& before, const FolderSnapshot& after, WrittenPaths& written) {
    // A path new in after is listed, file or folder. A folder that already existed is never
    // listed. A file that already existed is listed only when its inode, size or modification time
    // differs. Paths that vanished are not listed.
    for (const auto& [path, now] : after) {
        const auto was = before.find(path);
        if (was == before.end()) {
            written.push_back({path, now.Folder, false});
            continue;
        }
        const FileState& old = was->second;
        if (!now.Folder && (old.Inode != now.Inode || old.Size != now.Size ||
                            old.Modified.tv_sec != now.Modified.tv_sec ||
                            old.Modified.tv_nsec != now.Modified.tv_nsec))
            written.push_back({path, false, true});
    }
}

// Runs tool on folder when the tool is installed. True when it ran and succeeded; a
// failure is added to problems.
bool RunTool(const char* tool, const std::string& folder, int timeoutMs, WrittenPaths* written,
             std::string& problems) {
    // A tool that is not installed gives false, with nothing added to problems.
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (program.isEmpty())
        return false;
    // Takes snapshots only when the caller wants the list, which saves two walks of the tree.
    const FolderSnapshot before = written ? Snapshot(folder) : FolderSnapshot();
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    // Merging the channels lets readAll in the failure message hold both the tool's output and its
    // errors.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, {QString::fromLocal8Bit(folder.c_str())});
    std::string failure;
    if (!process.waitForStarted(timeoutMs))
        failure = "could not be started";
    else if (!process.waitForFinished(timeoutMs)) {
        // After a timeout the tool is killed and given one more second to exit.
        process.kill();
        process.waitForFinished(1000);
        failure = "did not finish in time and was stopped";
    } else if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        failure = "failed (exit status " + std::to_string(process.exitCode()) +
                  "): " + process.readAll().trimmed().toStdString();
    // Changes are listed even when the tool failed, since a failed or stopped run may already have
    // written files.
    if (written)
        ListChanges(before, Snapshot(folder), *written);
    if (!failure.empty())
        problems += std::string(tool) + " " + folder + " " + failure + "\n";
    return failure.empty();
}

} // namespace

std::vector<MimeType> ProductMimeTypes() {
    return {
        {ChemDocumentType,
         "Tevano molecule",
         {{"hu", "Tevano molekula"}},
         {"*.chem"},
         "application/xml",
         "tevanochem"},
        {"chemical/x-mdl-molfile",
         "MDL Molfile",
         {{"hu", "MDL molfájl"}},
         {"*.mol"},
         "text/plain",
         ""},
        {"chemical/x-pdb",
         "Protein Data Bank file",
         {{"hu", "Protein Data Bank fájl"}},
         {"*.pdb"},
         "text/plain",
         ""},
    };
}

// Each type gets its element, its comment, its localized comments in locale order, an optional
// parent type, its globs and an optional root element.
std::string FormatMimePackage(const std::vector<MimeType>& types) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const MimeType& type : types) {
        xml += "  <mime-type type=\"" + XmlEscaped(type.Type) + "\">\n";
        xml += "    <comment>" + XmlEscaped(type.Comment) + "</comment>\n";
        for (const auto& [locale, comment] : type.LocalizedComments)
            xml += "    <comment xml:lang=\"" + XmlEscaped(locale) + "\">" + XmlEscaped(comment) +
                   "</comment>\n";
        if (!type.SubClassOf.empty())
            xml += "    <sub-class-of type=\"" + XmlEscaped(type.SubClassOf) + "\"/>\n";
        // 50 is the usual weight; more wins over another type that claims the same name.
        for (const std::string& glob : type.Globs)
            xml += "    <glob pattern=\"" + XmlEscaped(glob) + "\" weight=\"60\"/>\n";
        // The empty namespaceURI matches a root element that has no namespace.
        if (!type.RootXmlName.empty())
            xml += "    <root-XML namespaceURI=\"\" localName=\"" + XmlEscaped(type.RootXmlName) +
                   "\"/>\n";
        xml += "  </mime-type>\n";
    }
    xml += "</mime-info>\n";
    return xml;
}

bool InstallMimePackage(const std::string& dataFolder, const std::string& packageName,
                        const std::vector<MimeType>& types, WrittenPaths& written,
                        std::string& error) {
    // Only writes the package. The databases see it only after RefreshDesktopDatabases runs.
    return WriteListedFile(dataFolder + "/mime/packages/" + packageName + ".xml",
                           FormatMimePackage(types), 0666, written, error);
}

// With Always, each tool runs whenever its folder exists. Otherwise a tool runs only where its
// cache file already exists, so existing databases are refreshed but none are created. A report
// flag keeps its default when its tool is not run or not installed.
RefreshReport RefreshDesktopDatabases(const std::string& dataFolder, RefreshWhen when,
                                      WrittenPaths* written, int timeoutMs) {
    RefreshReport report;
    const bool always = when == RefreshWhen::Always;
    const std::string mime = dataFolder + "/mime";
    // The tool refuses a folder without packages/.
    if (Exists(mime + "/packages") && (always || Exists(mime + "/mime.cache")))
        report.MimeDatabase =
            RunTool("update-mime-database", mime, timeoutMs, written, report.Problems);
    const std::string applications = dataFolder + "/applications";
    if (always ? Exists(applications) : Exists(applications + "/mimeinfo.cache"))
        report.DesktopDatabase =
            RunTool("update-desktop-database", applications, timeoutMs, written, report.Problems);
    return report;
}

} // namespace platform
