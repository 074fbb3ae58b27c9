// Installs the whole staged product (editor and molecule collection) with the staged
// installer's silent mode, and unpacks a bzip2 tar archive of the same staged files with
// `tar -xjf`, in the same run, and prints both times and their ratio. Each is run three
// times into a fresh folder; the best time counts. The installation gets a registry file,
// data folder and desktop of its own, so it never touches the user's.
//
//   install_bench [STAGE]      (default: the build's stage folder)
#include "platform/Registry.h"
#include "platform/SystemFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
    double Wall = 1e9;
    double Cpu = 1e9; // of the finished children: steadier on a shared machine
};

double ChildrenCpu() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool Run(const QString& program, const QStringList& args, const QProcessEnvironment& env,
         Timing& timing) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    const double cpu = ChildrenCpu();
    const Clock::time_point start = Clock::now();
    process.start(program, args);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::cerr << "install_bench: " << program.toStdString() << " failed\n";
        return false;
    }
    timing.Wall =
        std::min(timing.Wall, std::chrono::duration<double>(Clock::now() - start).count());
    timing.Cpu = std::min(timing.Cpu, ChildrenCpu() - cpu);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString stage = argc > 1 ? QString(argv[1]) : QString(TEVANO_STAGE_DIR);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // What the installer installs, as staged: the editor, its system folder and the collection.
    const QStringList files{"TevanoChem", "system", "molecules"};
    const QString archive = dir.filePath("product.tar.bz2");
    Timing unused;
    if (!Run("tar", QStringList{"-cjf", archive, "-C", stage} + files,
             QProcessEnvironment::systemEnvironment(), unused))
        return 1;

    // The installer alone in a folder, as it is shipped: beside the stage it would copy the
    // loose staged files instead of unpacking its package.
    const QString installer = dir.filePath("media/install");
    if (!QDir().mkpath(dir.filePath("media")) || !QFile::copy(stage + "/install", installer))
        return 1;
    Timing install, untar;
    for (int round = 0; round < 3; ++round) {
        const QString home = dir.filePath("install" + QString::number(round));
        const std::string registryFile = (home + "/registry.reg").toStdString();
        platform::Registry registry(registryFile);
        for (const auto& [root, name, folder] :
             std::initializer_list<std::tuple<platform::RegistryRoot, const char*, const char*>>{
                 {platform::RegistryRoot::CurrentUser, "Desktop", "/Desktop"},
                 {platform::RegistryRoot::CurrentUser, "Programs", "/data/applications"},
                 {platform::RegistryRoot::CurrentUser, "Personal", "/Documents"},
                 {platform::RegistryRoot::LocalMachine, "Common Programs", "/data/applications"},
                 {platform::RegistryRoot::LocalMachine, "Common Desktop", "/Desktop"}})
            registry.WriteString(root, platform::ShellFoldersKey, name,
                                 (home + folder).toStdString());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TEVANO_REGISTRY", QString::fromStdString(registryFile));
        env.insert("XDG_DATA_HOME", home + "/data");
        env.insert("XDG_CONFIG_HOME", home + "/config");
        if (!Run(installer, {"--silent", "--dest", home + "/opt/Tevano"}, env, install))
            return 1;

        const QString target = dir.filePath("tar" + QString::number(round));
        if (!QDir().mkpath(target) || !Run("tar", {"-xjf", archive, "-C", target},
                                           QProcessEnvironment::systemEnvironment(), untar))
            return 1;
    }
    std::printf("silent install of the product: %.3f s (processor %.3f s)\n", install.Wall,
                install.Cpu);
    std::printf("tar -xjf of the same files:     %.3f s (processor %.3f s)\n", untar.Wall,
                untar.Cpu);
    std::printf("ratio: %.2f (clock), %.2f (processor)\n", install.Wall / untar.Wall,
                install.Cpu / untar.Cpu);
    return 0;
}
