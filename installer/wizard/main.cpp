// Entry point of the installer program. A first parameter that starts with "--" names
// one of the headless commands (InstallerCommands.h); otherwise the wizard starts and
// other parameters are not read. Under the name "uninstall" the program uninstalls
// (Uninstall.h).
#include "installer/package/PackageFormat.h"
#include "installer/package/SetupTexts.h"
#include "installer/wizard/InstallerCommands.h"
#include "installer/wizard/ModalSeams.h"
#include "installer/wizard/Uninstall.h"
#include "installer/wizard/WizardWindow.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <memory>

int main(int argc, char** argv) {
    // Written into an installed product's system folder, the program uninstalls it.
    if (platform::ExtractFileName(platform::ProgramFilePath()) == "uninstall") {
        const std::vector<std::string> args(argv + 1, argv + argc);
        if (std::find(args.begin(), args.end(), "--silent") != args.end()) {
            QCoreApplication app(argc, argv);
            return wizard::RunUninstallProgram(args, false);
        }
        QApplication app(argc, argv);
        return wizard::RunUninstallProgram(args, true);
    }
    if (argc > 1 && std::string(argv[1]).starts_with("--")) {
        QCoreApplication app(argc, argv);
        return wizard::RunInstallerCommand(std::vector<std::string>(argv + 1, argv + argc));
    }
    QApplication app(argc, argv);
    // Message box buttons speak the system's language, when Qt's translations are there.
    QTranslator systemTexts;
    if (systemTexts.load(QLocale(), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&systemTexts);
    std::unique_ptr<wizard::TFormTevanoInstall> window;
    try {
        window = std::make_unique<wizard::TFormTevanoInstall>(platform::ProgramFilePath());
    } catch (const package::PackageError& error) {
        wizard::ShowMessage(nullptr, {error.what(), package::GetText("103", "Error"),
                                      wizard::MessageIcon::Error, wizard::MessageButtons::Ok});
        return 1;
    }
    window->show();
    return app.exec();
}
