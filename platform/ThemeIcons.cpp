/*
 * Installs an icon into the desktop's hicolor theme. Each square PNG in the source folder is
 * measured with QImageReader and copied to a size folder named after its width. MakeFolders lists
 * any folders it creates before the file itself is listed, so undoing the list in reverse removes
 * files before their folders.
 */
#include "ThemeIcons.h"
#include "SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <sys/stat.h>

namespace platform {

bool InstallThemeIcon(const std::string& sourceFolder, const std::string& iconName,
                      const std::string& dataFolder, WrittenPaths& written, std::string& error) {
    const QDir source(QFile::decodeName(sourceFolder.c_str()));
    int installed = 0;
    for (const QString& name : source.entryList({"*.png"}, QDir::Files, QDir::Name)) {
        const std::string from = QFile::encodeName(source.filePath(name)).toStdString();
        // Only the header is read for the size. An unreadable picture gives an empty size and is
        // skipped, just like a non-square one such as 48x32.
        const QSize size = QImageReader(source.filePath(name), "png").size();
        if (size.isEmpty() || size.width() != size.height())
            continue;
        const std::string pixels = std::to_string(size.width());
        const std::string folder = dataFolder + "/icons/hicolor/" + pixels + "x" + pixels + "/apps";
        const std::string to = folder + "/" + iconName + ".png";
        struct stat info {};
        // This is checked before copying because after a successful copy the file is there either
        // way. Existed then tells an uninstall that an earlier file was replaced.
        const bool existed = ::lstat(to.c_str(), &info) == 0;
        if (!MakeFolders(folder, written, error) || !CopyFile(from, to, error))
            return false;
        written.push_back({to, false, existed});
        ++installed;
    }
    if (installed == 0) {
        error = sourceFolder + " holds no square PNG picture to install as an icon";
        return false;
    }
    return true;
}

} // namespace platform
