/*
 * Shared drawing helpers that the glyph and icon routines build their pictures from: pens, shaded
 * balls, tube-like wires, badges, arrow heads, arc arrows and folded pages. Each helper sets the
 * painter's pen and brush and leaves them changed, so a caller must set its own again before
 * drawing flat shapes. Angles are always degrees counter-clockwise from three o'clock, with y
 * downwards. ArcArrow therefore passes arc angles, OnCircle points and QLineF angles to ArrowHead
 * without converting them.
 */
#include "Artwork.h"

#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace artwork {

namespace {

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// A point on a circle at a counter-clockwise angle, in screen coordinates (y down).
QPointF OnCircle(QPointF centre, double radius, double angle) {
    // The sine is negated because screen y grows downwards; centre (15, 15), radius 10 and angle
    // 90 give (15, 5), straight above the centre.
    return centre + QPointF(radius * std::cos(Radians(angle)), -radius * std::sin(Radians(angle)));
}

} // namespace

QPen RoundPen(const QColor& color, double width) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void Ball(QPainter& p, QPointF centre, double radius, const QColor& color) {
    QRadialGradient shade(centre, radius, centre + QPointF(-0.38 * radius, -0.42 * radius));
    shade.setColorAt(0.0, color.lighter(175));
    shade.setColorAt(0.55, color);
    shade.setColorAt(1.0, color.darker(150));
    p.setBrush(shade);
    p.setPen(QPen(color.darker(190), 0.9));
    p.drawEllipse(centre, radius, radius);
}

void Wire(QPainter& p, QPointF from, QPointF to, double width) {
    // The wide dark stroke goes first and the half-width light one over it, leaving a dark edge on
    // each side; in the other order the core would be hidden.
    p.setPen(RoundPen(WireDark, width));
    p.drawLine(from, to);
    p.setPen(RoundPen(WireLight, width * 0.5));
    p.drawLine(from, to);
}

void Badge(QPainter& p, QPointF centre, double radius, const QColor& color, BadgeMark mark) {
    p.setPen(QPen(Paper, 1.2));
    p.setBrush(color);
    p.drawEllipse(centre, radius, radius);
    // The cross's diagonal arms reach arm times the square root of two, so the shorter factor
    // evens out their reach: with radius 6 the plus reaches 3.3 and the cross about 3.56.
    const double arm = radius * (mark == BadgeMark::Plus ? 0.55 : 0.42);
    p.setPen(RoundPen(Paper, 1.9));
    if (mark == BadgeMark::Plus) {
        p.drawLine(centre + QPointF(-arm, 0), centre + QPointF(arm, 0));
        p.drawLine(centre + QPointF(0, -arm), centre + QPointF(0, arm));
    } else {
        p.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
        p.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
    }
}

void ArrowHead(QPainter& p, QPointF tip, double angle, double length, double width,
               const QColor& color) {
    // The back line points away from the tip, so its far end is the middle of the head's base;
    // side is half the base width at right angles, and the triangle is the tip plus the base's two
    // ends.
    QLineF axis = QLineF::fromPolar(length, angle + 180.0).translated(tip);
    const QPointF back = axis.p2();
    QLineF side = QLineF::fromPolar(width / 2, angle + 90.0);
    QPolygonF head;
    head << tip << back + side.p2() << back - side.p2();
    p.setPen(RoundPen(color, 0.6));
    p.setBrush(color);
    p.drawPolygon(head);
}

void ArcArrow(QPainter& p, QPointF centre, double radius, double startAngle, double span,
              double width, const QColor& color) {
    const double headLength = width * 2.1;
    const double direction = span >= 0 ? 1.0 : -1.0;
    // The stroke stops where the head begins, so its round cap stays under the head.
    const double headSpan = headLength * 0.75 / radius * 180.0 / std::numbers::pi;
    const double endAngle = startAngle + span;
    QPainterPath arc;
    // arcMoveTo places the path's start on the arc; otherwise arcTo would join it by a straight
    // line from the origin.
    arc.arcMoveTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                  startAngle);
    arc.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), startAngle,
              span - direction * headSpan);
    p.setPen(RoundPen(color, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    // The head's tip lies on the circle; its axis follows the chord from where it starts.
    const QPointF tip = OnCircle(centre, radius, endAngle);
    // A negative span gives direction -1, so the base lies on the other side and a clockwise arc's
    // head points clockwise.
    const QPointF base = OnCircle(centre, radius, endAngle - direction * headSpan * 1.3);
    ArrowHead(p, tip, QLineF(base, tip).angle(), headLength, width * 2.4, color);
}

void Page(QPainter& p, double left, double top, double width, double height, double fold) {
    const double right = left + width;
    const double bottom = top + height;
    QPainterPath sheet;
    sheet.moveTo(left, top);
    sheet.lineTo(right - fold, top);
    sheet.lineTo(right, top + fold);
    sheet.lineTo(right, bottom);
    sheet.lineTo(left, bottom);
    sheet.closeSubpath();
    p.setPen(RoundPen(Ink, Outline));
    p.setBrush(Paper);
    p.drawPath(sheet);
    QPainterPath corner;
    corner.moveTo(right - fold, top);
    corner.lineTo(right - fold, top + fold);
    corner.lineTo(right, top + fold);
    // The fill closes the open fold triangle, while the ink pen, still set, strokes only its two
    // inner sides.
    p.setBrush(PaperShade);
    p.drawPath(corner);
}

} // namespace artwork
