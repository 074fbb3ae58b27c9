/*
 * Moves a window or dialog by computing a frame of its current size and placing that frame's
 * centre or top edge.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget& window) {
    // Without a primary screen the window keeps its position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

void CentreOver(QWidget& dialog, const QWidget& window) {
    QRect frame(QPoint(), dialog.size());
    frame.moveCenter(window.frameGeometry().center());
    dialog.move(frame.topLeft());
}

void PlaceOverView(QWidget& dialog, const QWidget& window, const QWidget& view) {
    const int viewLeft = view.mapToGlobal(QPoint(0, 0)).x();
    dialog.move(viewLeft + view.x() + (window.frameGeometry().width() - dialog.width()) / 2,
                window.frameGeometry().top());
}
