/*
 * Draws a fixed-height status bar. Its panels are laid out left to right by PanelWidths, and the
 * last panel takes whatever width is left. Panels 0 and 2 are painted by the OnDrawPanel callback;
 * every other panel shows its stored text. SetPanelText repaints only the panel it changed. A
 * press or double-click records the panel under the mouse in Pressed, and a double-click also
 * calls OnDblClick.
 */
#include "StatusBar.h"

#include "platform/Encoding.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int BarHeight = 19;
constexpr int OwnerDrawnPanels[] = {0, 2};

bool IsOwnerDrawn(int panel) {
    return panel == OwnerDrawnPanels[0] || panel == OwnerDrawnPanels[1];
}

} // namespace

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {
    setObjectName("StatusBar");
    setFixedHeight(BarHeight);
}

void TStatusBar::SetPanelText(int panel, const std::string& text) {
    // Setting unchanged text returns early and causes no repaint.
    if (Texts[size_t(panel)] == text)
        return;
    Texts[size_t(panel)] = text;
    update(PanelRect(panel));
}

QRect TStatusBar::PanelRect(int panel) const {
    int left = 0;
    for (int i = 0; i < panel; ++i)
        left += PanelWidths[size_t(i)];
    const int width =
        panel == PanelCount - 1 ? std::max(0, this->width() - left) : PanelWidths[size_t(panel)];
    return QRect(left, 0, width, height());
}

// Only panels before the last are tested. A point in the last panel, or beyond all panels, gives
// -1.
int TStatusBar::PanelAt(int x) {
    int right = 0;
    for (int panel = 0; panel < PanelCount - 1; ++panel) {
        right += PanelWidths[size_t(panel)];
        if (right > x)
            return panel;
    }
    return -1;
}

void TStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (int panel = 0; panel < PanelCount; ++panel) {
        // Each box keeps a two-pixel gap above it and to its right of the next panel.
        const QRect box = PanelRect(panel).adjusted(0, 2, -2, 0);
        if (panel != 0) { // the name panel has no bevel
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawLine(box.topLeft(), box.topRight());
            painter.drawLine(box.topLeft(), box.bottomLeft());
            painter.setPen(palette().color(QPalette::Light));
            painter.drawLine(box.bottomLeft(), box.bottomRight());
            painter.drawLine(box.topRight(), box.bottomRight());
        }
        if (IsOwnerDrawn(panel)) {
            if (OnDrawPanel) {
                // The state is saved and the box clipped, so the callback cannot draw outside its
                // panel or leave its pen and brush for the next panels.
                painter.save();
                painter.setClipRect(box);
                OnDrawPanel(painter, panel, box);
                painter.restore();
            }
            continue;
        }
        painter.setPen(palette().color(QPalette::WindowText));
        // Only panel 1 has centred text.
        const int align = panel == 1 ? Qt::AlignCenter : Qt::AlignVCenter | Qt::AlignLeft;
        painter.drawText(box.adjusted(3, 0, -1, 0), align,
                         platform::DecodeText(Texts[size_t(panel)], platform::DisplayCharset()));
    }
}

void TStatusBar::mousePressEvent(QMouseEvent* event) {
    Pressed = PanelAt(int(event->position().x()));
    QWidget::mousePressEvent(event);
}

void TStatusBar::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click arrives here instead of as a press.
    Pressed = PanelAt(int(event->position().x()));
    // Pressed is set before the callback, so the handler can tell which panel was double-clicked.
    if (OnDblClick)
        OnDblClick();
}
