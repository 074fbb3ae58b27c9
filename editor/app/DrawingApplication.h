// The application object the drawing commands (--thumbnails, --render) need for fonts and
// picture formats.
#pragma once

#include <memory>

class QGuiApplication;

// Starts the application object; it draws off-screen when there is no display.
std::unique_ptr<QGuiApplication> StartDrawingApplication();
