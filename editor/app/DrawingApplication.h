// The application object a command that draws text (--render) needs for its fonts.
#pragma once

#include <memory>

class QGuiApplication;

// Starts the application object; it draws off-screen when there is no display.
std::unique_ptr<QGuiApplication> StartDrawingApplication();
