// Routing of the toolkit's input events to the main window's handlers: presses, moves,
// releases and clicks on the main view, presses on the three panes, and every key of the
// window, seen before the focused control sees it.
//
// A click is a left press and release on the main view, the release inside it; it is
// reported before the release itself, and the second press of a double-click makes
// none. A double-click on any view is reported before its press. Keys reach the window's
// handler once: through the title editor while that is open (the editor then still gets
// the key), through the window otherwise.
// Auto-repeat releases are dropped, so holding the space bar is one press and one
// release.
#include "MainWindow.h"

#include "PaintBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

class TInputEvents : public QObject {
public:
    explicit TInputEvents(TFormTevanoChemistry& window) : QObject(&window), Window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            Key(watched, static_cast<QKeyEvent*>(event));
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            Mouse(watched, static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Key(QObject* watched, QKeyEvent* event) {
        // While the title editor is open it has the keys, and one it ignores goes on to
        // the window: that one was handled already.
        if (watched == &Window && Window.EditTitle->isVisible())
            return;
        if (event->type() == QEvent::KeyPress)
            Window.FormKeyDown(event->key(), event->modifiers());
        else if (!event->isAutoRepeat())
            Window.FormKeyUp(event->key());
    }

    void Mouse(QObject* watched, QMouseEvent* event) {
        // The window sees what the views leave unhandled: that was handled already.
        if (watched != Window.pb && watched != Window.pbFront && watched != Window.pbSide &&
            watched != Window.pbBottom)
            return;
        const QPoint p = event->position().toPoint();
        const bool press = event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseButtonDblClick;
        // A double-click of the left button opens its dialog first; then it goes on as the
        // press it also is.
        if (event->type() == QEvent::MouseButtonDblClick && event->button() == Qt::LeftButton)
            Window.pbDblClick();
        if (watched != Window.pb) {
            if (!press)
                return;
            if (watched == Window.pbFront)
                Window.pbFrontMouseDown(event->modifiers(), p.x(), p.y());
            else if (watched == Window.pbSide)
                Window.pbSideMouseDown(event->modifiers(), p.x(), p.y());
            else if (watched == Window.pbBottom)
                Window.pbBottomMouseDown(event->modifiers(), p.x(), p.y());
            return;
        }
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            ClickArmed =
                event->type() == QEvent::MouseButtonPress && event->button() == Qt::LeftButton;
            Window.pbMouseDown(event->button(), event->modifiers(), p.x(), p.y());
            break;
        case QEvent::MouseMove:
            Window.pbMouseMove(p.x(), p.y());
            break;
        default:
            if (event->button() == Qt::LeftButton && ClickArmed) {
                ClickArmed = false;
                if (Window.pb->rect().contains(p))
                    Window.pbClick();
            }
            Window.pbMouseUp();
            break;
        }
    }

    TFormTevanoChemistry& Window;
    bool ClickArmed = false;
};

} // namespace

void TFormTevanoChemistry::InstallInputHandlers() {
    auto* input = new TInputEvents(*this);
    pb->setMouseTracking(true);
    for (QObject* target :
         {static_cast<QObject*>(pb), static_cast<QObject*>(pbFront), static_cast<QObject*>(pbSide),
          static_cast<QObject*>(pbBottom), static_cast<QObject*>(this)})
        target->installEventFilter(input);
    // Installed after the window's own filter, so it runs first: the window's handler
    // sees Esc before the editor's own handling.
    EditTitle->installEventFilter(input);
}
