#include "DrawingApplication.h"

#include <QGuiApplication>

std::unique_ptr<QGuiApplication> StartDrawingApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application keeps the count and the arguments for its whole life.
    static int argc = 1;
    static char name[] = "TevanoChem";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}
