/*
 * Starts the editor. It parses the command line, checks that a display exists, creates the
 * application and reads the stored settings. From these settings it derives the program and system
 * folders and loads the language, then shows an optional splash while the main window is built.
 * The helpers above RunEditor are pure functions of their inputs. RunEditor calls them in order:
 * the parameters before the application exists, then the paths, then the language before the
 * window, because the window puts the language's texts on itself when it is built.
 */
#include "StartUp.h"

#include "AboutBox.h"
#include "MainWindow.h"
#include "PaintBox.h"

#include "editor/cli/CommandLine.h"
#include "editor/texts/LanguageTexts.h"
#include "platform/Paths.h"
#include "shared/Texts.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <iostream>

namespace {

// Set in the environment, the program quits right after the main view has been painted
// for the first time and says so on stdout (the start-up benchmark measures this).
constexpr const char* QuitAfterFirstPaint = "TEVANO_QUIT_AFTER_FIRST_PAINT";

// Both spellings are matched in any ASCII letter case.
bool IsSplashSwitch(const std::string& parameter) {
    return SameTextAscii(parameter, "/NOSPLASH") || SameTextAscii(parameter, "--nosplash");
}

// Watches the first paint of a control, then ends the program.
class FirstPaintWatch : public QObject {
public:
    using QObject::QObject;
    // Seen limits the reaction to the first paint. The quit is queued with a zero delay, so the
    // paint under way completes first. The event is passed on, not consumed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !Seen) {
            Seen = true;
            QTimer::singleShot(0, qApp, [] {
                std::cout << "first paint" << std::endl;
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool Seen = false;
};

// Each of the three resource images that exists is added to the icon. If none exists, the icon
// stays null and no application icon is set.
void SetApplicationIcon() {
    QIcon icon;
    for (const char* name : {"TevanoChem.png", "TevanoChem-48.png", "TevanoChem-32.png"})
        if (const QString path = QString(":/glyphs/") + name; QFile::exists(path))
            icon.addFile(path);
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
}

} // namespace

// For example, the folder "system" with the program folder "/prog/" becomes "/prog/system/". An
// absolute folder only gets a trailing separator when it lacks one.
std::string NormaliseFolder(const std::string& folder, const std::string& programFolder) {
    std::string result = folder;
    if (!platform::IsAbsolutePath(result))
        result = programFolder + result;
    if (result.empty() || !platform::IsPathSeparator(result.back()))
        result += platform::HostSeparator;
    return result;
}

TEditorPaths SettlePaths(const std::string& programFolder, const TEditorSettings& settings) {
    TEditorPaths paths;
    paths.ProgramFolder = platform::WithTrailingSeparator(programFolder);
    paths.SystemFolder =
        NormaliseFolder(settings.SystemFolder.value_or("system"), paths.ProgramFolder);
    return paths;
}

std::string SettleLanguage(const TEditorSettings& settings) {
    return settings.Language.value_or("HUN");
}

// Every "--" switch other than the splash switches is collected as unknown. Other switches, as
// IsSwitchParameter decides, are skipped. Each remaining parameter replaces the previous one, so
// the last wins.
TStartUpParameters ParseStartUpParameters(const std::vector<std::string>& parameters,
                                          const std::string& currentFolder) {
    TStartUpParameters result;
    for (const std::string& parameter : parameters) {
        if (IsSplashSwitch(parameter))
            result.Splash = false;
        else if (parameter.starts_with("--"))
            result.UnknownSwitches.push_back(parameter);
        else if (!IsSwitchParameter(parameter))
            result.FileName = parameter;
    }
    std::string& name = result.FileName;
    if (name.empty())
        return result;
    // The extension is added before the folder is prefixed. For example, "mol" in the current
    // folder "/home/u" becomes "/home/u/mol.chem".
    if (platform::ExtractFileExt(name).empty())
        name = platform::ChangeFileExt(name, ".chem");
    if (!platform::IsAbsolutePath(name))
        name = platform::WithTrailingSeparator(currentFolder) + name;
    return result;
}

int RunEditor(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const TStartUpParameters parameters =
        ParseStartUpParameters(arguments, QDir::currentPath().toLocal8Bit().toStdString());
    // Only the first unknown switch is reported, and the program ends with code 2 before any
    // window exists.
    if (!parameters.UnknownSwitches.empty()) {
        std::cerr << ProgramName << ": unknown switch " << parameters.UnknownSwitches.front()
                  << '\n';
        PrintUsage(std::cerr);
        return 2;
    }
    // This is checked before QApplication is created, so the message and usage text are printed
    // instead of the toolkit failing to start. A set QT_QPA_PLATFORM lets a display-less platform
    // through.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::cerr << ProgramName << ": no display to show the window on (DISPLAY and "
                  << "WAYLAND_DISPLAY are not set)\n";
        PrintUsage(std::cerr);
        return 1;
    }
    QApplication application(argc, argv);

    const TEditorSettings settings = ReadEditorSettings(platform::Registry());
    const TEditorPaths paths =
        SettlePaths(platform::ExtractFilePath(platform::ProgramFilePath()), settings);
    LoadLanguage(paths.SystemFolder, SettleLanguage(settings));
    SetApplicationIcon();
    // The splash is seen while the main window is built and closes by itself.
    const QPointer<TFormAbout> splash = parameters.Splash ? ShowSplash() : nullptr;

    TWindowSetup setup;
    setup.Paths = paths;
    setup.DocumentsFolder = settings.DocumentsFolder.value_or("");
    setup.FileName = parameters.FileName;
    TFormTevanoChemistry window(setup);
    if (splash)
        splash->SetAboutButton(window.btnAbout);
    FirstPaintWatch watch;
    // The watch is installed only when the variable is set, and only on the main view.
    if (qEnvironmentVariableIsSet(QuitAfterFirstPaint))
        window.pb->installEventFilter(&watch);
    window.show();
    if (splash)
        splash->raise(); // over the main window, also where no window manager keeps it there
    return application.exec();
}
