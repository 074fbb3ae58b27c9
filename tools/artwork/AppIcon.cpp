#include "Artwork.h"
#include "Glyphs.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace artwork {

namespace {

// A ball as the editor's renderer shades it: full colour at a highlight up and left of
// the centre, fading towards the dark background at the rim.
void ViewBall(QPainter& p, QPointF centre, double radius, const QColor& color) {
    QRadialGradient shade(centre, radius, centre + QPointF(-0.33 * radius, -0.33 * radius));
    shade.setColorAt(0.0, color.lighter(135));
    shade.setColorAt(0.35, color);
    shade.setColorAt(1.0, color.darker(260));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(centre, radius, radius);
}

void ViewWire(QPainter& p, QPointF from, QPointF to, double width) {
    p.setPen(RoundPen(QColor(0x9a, 0xa3, 0xac), width));
    p.drawLine(from, to);
    p.setPen(RoundPen(QColor(0xe6, 0xea, 0xee), width * 0.45));
    p.drawLine(from, to);
}

} // namespace

void DrawAppIcon(QPainter& p) {
    const QRectF tile(10, 10, 236, 236);
    QLinearGradient back(tile.topLeft(), tile.bottomRight());
    back.setColorAt(0.0, QColor(0x2c, 0x38, 0x46));
    back.setColorAt(1.0, QColor(0x0d, 0x12, 0x18));
    p.setPen(QPen(QColor(0x4a, 0x58, 0x68), 4));
    p.setBrush(back);
    p.drawRoundedRect(tile, 46, 46);

    const QPointF carbon(126, 134), oxygen(196, 66), nitrogen(54, 76), hydrogen1(62, 198),
        hydrogen2(196, 196);
    // Wires first, balls over them; the carbon-oxygen wire is a double one.
    const QPointF offset(8, 8);
    ViewWire(p, carbon - offset, oxygen - offset, 12);
    ViewWire(p, carbon + offset, oxygen + offset, 12);
    ViewWire(p, carbon, nitrogen, 15);
    ViewWire(p, carbon, hydrogen1, 15);
    ViewWire(p, carbon, hydrogen2, 15);
    ViewBall(p, hydrogen1, 22, Hydrogen);
    ViewBall(p, hydrogen2, 22, Hydrogen);
    ViewBall(p, nitrogen, 31, Nitrogen);
    ViewBall(p, oxygen, 33, Oxygen);
    ViewBall(p, carbon, 38, QColor(0x8c, 0x8c, 0x8c));
}

} // namespace artwork
