/*
 * A widget that keeps its value clamped to 0..Max and repaints on every change: a darker one-pixel
 * frame, the background, the done part of the bar and the whole percent.
 */
#include "installer/wizard/Gauge.h"

#include <QPainter>

#include <algorithm>

namespace wizard {

TGauge::TGauge(QWidget* parent) : QWidget(parent) {}

void TGauge::SetMaxValue(int64_t value) {
    Max = std::max<int64_t>(value, 0);
    update();
}

void TGauge::SetProgress(int64_t value) {
    Value = std::clamp<int64_t>(value, 0, Max);
    update();
}

int TGauge::Percent() const {
    // Integer division rounds down: 2 of 3 gives 66.
    return Max > 0 ? int(Value * 100 / Max) : 0;
}

void TGauge::SetColors(const QColor& back, const QColor& fore) {
    Back = back;
    Fore = fore;
    update();
}

void TGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(rect(), Back.darker(140));
    painter.fillRect(inside, Back);
    if (Max > 0) {
        QRect done = inside;
        // The width scales by Value/Max in 64 bits: 3 of 12 over 200 pixels gives 50.
        done.setWidth(int(inside.width() * Value / Max));
        painter.fillRect(done, Fore);
    }
    if (ShowText) {
        painter.setPen(Qt::black);
        painter.drawText(rect(), Qt::AlignCenter, QString("%1%").arg(Percent()));
    }
}

} // namespace wizard
