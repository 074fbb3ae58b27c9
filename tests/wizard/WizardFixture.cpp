#include "WizardFixture.h"

#include "installer/wizard/PackageCommands.h"

#include <QFile>

DataFolderGuard::DataFolderGuard(const std::string& folder)
    : saved(qgetenv("XDG_DATA_HOME")), had(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", QFile::encodeName(QString::fromStdString(folder)));
}

DataFolderGuard::~DataFolderGuard() {
    if (had)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
}

std::vector<pack::PackEntry> WizardTest::MediaEntries(bool (*keep)(const std::string&)) {
    std::vector<pack::PackEntry> entries;
    std::string error;
    EXPECT_TRUE(pack::CollectFolder(TestData("wizard/media"), {}, entries, error)) << error;
    std::erase_if(entries, [&](const pack::PackEntry& e) { return keep && !keep(e.Name); });
    for (pack::PackEntry& entry : entries)
        entry.Stored = true;
    return entries;
}

std::string WizardTest::WriteInstaller(const std::vector<pack::PackEntry>& entries,
                                       const std::string& stub) {
    return dir.Write("media/install", pack::BuildPackage(stub, entries));
}

void WizardTest::OpenInstaller(const std::vector<pack::PackEntry>& entries) {
    std::string error;
    ASSERT_TRUE(wizard::OpenInstallerPackage(WriteInstaller(entries), error)) << error;
}
