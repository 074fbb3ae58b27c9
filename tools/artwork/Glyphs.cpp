/*
 * Draws each toolbar glyph on the 30 x 30 unit grid from the shared helpers and palette. A table
 * pairs each routine with its button's name and whether it needs a disabled picture. The helpers
 * leave pen and brush changed, so each routine sets its own before drawing any flat shape.
 * ToolbarGlyphs builds the table once and returns it in a fixed order.
 */
#include "Glyphs.h"

#include "Artwork.h"

#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>

namespace artwork {

namespace {

void DrawNew(QPainter& p) {
    // The badge at (22, 22), radius 6, covers the page's lower-right corner at (22, 25.5) and
    // stays inside the grid up to 28.
    Page(p, 6, 3.5, 16, 22, 5.5);
    Badge(p, {22, 22}, 6, Green, BadgeMark::Plus);
}

void DrawOpen(QPainter& p) {
    QPainterPath back;
    back.moveTo(4, 24);
    back.lineTo(4, 8);
    back.quadTo(4, 6.5, 5.5, 6.5);
    back.lineTo(10.5, 6.5);
    back.lineTo(12.5, 8.5);
    back.lineTo(21.5, 8.5);
    back.quadTo(23, 8.5, 23, 10);
    back.lineTo(23, 13);
    p.setPen(RoundPen(Ink, Outline));
    p.setBrush(AmberDark);
    // The back outline is open, ending at (23, 13); the fill closes it, and the front panel drawn
    // next with the same pen meets it along y 13.
    p.drawPath(back);
    QPolygonF front;
    front << QPointF(4, 24) << QPointF(8.5, 13) << QPointF(27, 13) << QPointF(23, 24);
    p.setBrush(Amber);
    p.drawPolygon(front);
}

void Disk(QPainter& p, double left, double top, double size) {
    const double u = size / 20.0; // the disk is designed 20 units wide
    // at maps design units onto the grid: for Save As, size 18 gives u = 0.9, so design (20, 20)
    // lands at (21, 21).
    auto at = [&](double x, double y) { return QPointF(left + x * u, top + y * u); };
    QPainterPath body;
    body.moveTo(at(2, 0));
    body.lineTo(at(16.5, 0));
    // The top-right corner is cut diagonally; the other three are rounded by quadTo curves whose
    // control point is the square corner.
    body.lineTo(at(20, 3.5));
    body.lineTo(at(20, 18));
    body.quadTo(at(20, 20), at(18, 20));
    body.lineTo(at(2, 20));
    body.quadTo(at(0, 20), at(0, 18));
    body.lineTo(at(0, 2));
    body.quadTo(at(0, 0), at(2, 0));
    p.setPen(RoundPen(Ink, Outline));
    p.setBrush(Blue);
    p.drawPath(body);
    // Shutter with its window, and the label.
    p.setPen(RoundPen(Ink, Outline * 0.8));
    p.setBrush(PaperShade);
    p.drawRect(QRectF(at(4.5, 0), at(14.5, 6.5)));
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawRect(QRectF(at(10.5, 1.5), at(12.8, 5)));
    p.setPen(RoundPen(Ink, Outline * 0.8));
    p.setBrush(Paper);
    p.drawRect(QRectF(at(3.5, 10.5), at(16.5, 20)));
    p.setPen(RoundPen(WireLight, 1.0));
    p.drawLine(at(6, 13.8), at(14, 13.8));
    p.drawLine(at(6, 16.8), at(14, 16.8));
}

void DrawSave(QPainter& p) {
    Disk(p, 5, 5, 20);
}

void DrawSaveAs(QPainter& p) {
    Disk(p, 3, 3, 18);
    // A pencil lying from the lower left to the upper right over the disk's corner.
    p.save();
    // After rotate(-45) the local x axis runs up and to the right, so the tip sits at (13.5, 26.5)
    // and the eraser's end, local x 18.5, lands near (26.6, 13.4).
    p.translate(13.5, 26.5);
    p.rotate(-45);
    const double w = 5.0;
    QPolygonF tip;
    tip << QPointF(0, 0) << QPointF(4.5, -w / 2) << QPointF(4.5, w / 2);
    p.setPen(RoundPen(Ink, 1.3));
    p.setBrush(QColor(0xf3, 0xd9, 0xb1));
    p.drawPolygon(tip);
    p.setBrush(Ink);
    p.setPen(Qt::NoPen);
    QPolygonF point;
    point << QPointF(0, 0) << QPointF(1.8, -1.0) << QPointF(1.8, 1.0);
    p.drawPolygon(point);
    p.setPen(RoundPen(Ink, 1.3));
    p.setBrush(Amber);
    p.drawRect(QRectF(4.5, -w / 2, 11, w));
    p.setBrush(Red);
    p.drawRect(QRectF(15.5, -w / 2, 3, w));
    // restore drops the translation and rotation together with the pen and brush set since save.
    p.restore();
}

void DrawBatchConvert(QPainter& p) {
    // Pages are painted from back to front, each 3 units left of and below the last, so the front
    // page covers the others.
    Page(p, 9, 2.5, 11, 14, 3.5);
    Page(p, 6, 5.5, 11, 14, 3.5);
    Page(p, 3, 8.5, 11, 14, 3.5);
    // A bold arrow leaving the stack.
    QPolygonF arrow;
    arrow << QPointF(11.5, 18) << QPointF(19, 18) << QPointF(19, 13.5) << QPointF(27.5, 21)
          << QPointF(19, 28.5) << QPointF(19, 24) << QPointF(11.5, 24);
    p.setPen(RoundPen(Paper, 1.4));
    p.setBrush(Blue);
    p.drawPolygon(arrow);
}

void DrawPicGen(QPainter& p) {
    const QColor colors[] = {Oxygen, Nitrogen, Carbon, Sulfur};
    const QPointF corners[] = {{3, 3}, {16, 3}, {3, 16}, {16, 16}};
    for (int i = 0; i < 4; ++i) {
        const QRectF tile(corners[i], QSizeF(11, 11));
        // Set inside the loop because Ball leaves its darker outline pen behind, which would
        // otherwise edge the next tile.
        p.setPen(RoundPen(Ink, Outline));
        p.setBrush(ViewBack);
        p.drawRoundedRect(tile, 1.5, 1.5);
        Ball(p, tile.center(), 3.4, colors[i]);
    }
}

void DrawSelect(QPainter& p) {
    QPolygonF pointer;
    pointer << QPointF(8, 3.5) << QPointF(8, 23) << QPointF(12.6, 18.6) << QPointF(15.8, 25.8)
            << QPointF(19.2, 24.3) << QPointF(16, 17.2) << QPointF(22.3, 16.8);
    p.setPen(RoundPen(Ink, Outline));
    p.setBrush(Paper);
    p.drawPolygon(pointer);
}

void DrawMove(QPainter& p) {
    // Both arcs run 145 degrees counter-clockwise from starts 180 degrees apart, leaving two
    // 35-degree gaps; the ball goes last, over the centre.
    ArcArrow(p, {15, 15}, 10, 200, 145, 2.4, Blue);
    ArcArrow(p, {15, 15}, 10, 20, 145, 2.4, Blue);
    Ball(p, {15, 15}, 4.2, Carbon);
}

void DrawAddAtom(QPainter& p) {
    Ball(p, {12.5, 12.5}, 9.5, Nitrogen);
    Badge(p, {22, 22}, 6, Green, BadgeMark::Plus);
}

void DrawAddWire(QPainter& p) {
    // The wire is drawn first so the balls cover its round ends.
    Wire(p, {7, 16}, {19, 7}, 3.4);
    Ball(p, {7, 16}, 4.6, Oxygen);
    Ball(p, {19, 7}, 4.6, Nitrogen);
    Badge(p, {22, 22}, 6, Green, BadgeMark::Plus);
}

void DrawNormalize(QPainter& p) {
    p.setPen(RoundPen(Blue, 2.2));
    p.setBrush(Qt::NoBrush);
    const double lo = 3.5, hi = 26.5, arm = 6.5;
    // Polylines keep the four corner brackets open, each arm 6.5 units long.
    p.drawPolyline(QPolygonF({QPointF(lo, lo + arm), QPointF(lo, lo), QPointF(lo + arm, lo)}));
    p.drawPolyline(QPolygonF({QPointF(hi - arm, lo), QPointF(hi, lo), QPointF(hi, lo + arm)}));
    p.drawPolyline(QPolygonF({QPointF(hi, hi - arm), QPointF(hi, hi), QPointF(hi - arm, hi)}));
    p.drawPolyline(QPolygonF({QPointF(lo + arm, hi), QPointF(lo, hi), QPointF(lo, hi - arm)}));
    Wire(p, {11, 18}, {19.5, 11.5}, 2.6);
    Ball(p, {11, 18}, 4.2, Oxygen);
    Ball(p, {19.5, 11.5}, 4.2, Carbon);
}

void DrawDelete(QPainter& p) {
    Ball(p, {12.5, 12.5}, 9.5, Nitrogen);
    Badge(p, {22, 22}, 6, Red, BadgeMark::Cross);
}

void DrawShowAtoms(QPainter& p) {
    Ball(p, {15, 9}, 6, Carbon);
    Ball(p, {8.5, 20}, 5.5, Oxygen);
    Ball(p, {21.5, 20}, 5.5, Nitrogen);
}

void DrawShowWires(QPainter& p) {
    // A ring of six wires with every second one doubled, as a structural formula draws it.
    const QPointF c(15, 15);
    QPointF corner[6];
    for (int i = 0; i < 6; ++i)
        corner[i] = c + QLineF::fromPolar(10.5, 90 + 60 * i).p2();
    // Edge and core each drawn as one ring, so the corners show no seams.
    p.setBrush(Qt::NoBrush);
    p.setPen(RoundPen(WireDark, 3.6));
    p.drawPolygon(corner, 6);
    p.setPen(RoundPen(WireLight, 1.8));
    p.drawPolygon(corner, 6);
    p.setPen(RoundPen(WireDark, 1.9));
    for (int i = 0; i < 6; i += 2) {
        const QLineF edge(corner[i], corner[(i + 1) % 6]);
        // An edge's midpoint lies about 9.09 from the centre, so 0.44 of that puts the second line
        // about 4 units inside; keeping 27 to 73 percent of it holds its ends clear of the ring.
        const QPointF inward = (c - (edge.p1() + edge.p2()) / 2) * 0.44;
        const QLineF inner = edge.translated(inward);
        p.drawLine(inner.pointAt(0.27), inner.pointAt(0.73));
    }
}

void DrawGoOrig(QPainter& p) {
    const QPointF origin(9, 21);
    const QColor axis = Ink;
    p.setPen(RoundPen(axis, 1.8));
    // Each axis line ends inside its arrow head; the upward one stops at 7.5 while its head spans
    // 8.5 to 4, so the round cap never shows past the head.
    p.drawLine(origin, QPointF(9, 7.5));
    p.drawLine(origin, QPointF(22.5, 21));
    p.drawLine(origin, QPointF(3.8, 26.2));
    ArrowHead(p, {9, 4}, 90, 4.5, 4.6, axis);
    ArrowHead(p, {26, 21}, 0, 4.5, 4.6, axis);
    ArrowHead(p, {2.2, 27.8}, 225, 3.8, 4.2, axis);
    // From -40 through 250 degrees counter-clockwise, the arrow ends at 210 degrees, circling the
    // region above and right of the axes.
    ArcArrow(p, {20.5, 10.5}, 5.8, -40, 250, 2.2, Blue);
}

void DrawPlay(QPainter& p) {
    // The negative span runs clockwise from 120 degrees to 180, nine o'clock, where the head
    // points upwards.
    ArcArrow(p, {15, 15}, 11, 120, -300, 2.2, Blue);
    QPolygonF triangle;
    triangle << QPointF(12, 9.5) << QPointF(21, 15) << QPointF(12, 20.5);
    p.setPen(RoundPen(Green.darker(115), 1.2));
    p.setBrush(Green);
    p.drawPolygon(triangle);
}

void DrawLanguage(QPainter& p) {
    const QPointF c(15, 15);
    const double r = 11.5;
    p.setPen(RoundPen(Ink, Outline));
    p.setBrush(Blue);
    p.drawEllipse(c, r, r);
    p.setPen(RoundPen(Paper, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.45, r - 0.6);
    p.drawLine(QPointF(15, 3.9), QPointF(15, 26.1));
    p.drawLine(QPointF(3.6, 15), QPointF(26.4, 15));
    p.drawLine(QPointF(5.6, 9.2), QPointF(24.4, 9.2));
    p.drawLine(QPointF(5.6, 20.8), QPointF(24.4, 20.8));
    // The rim is stroked again with no brush, covering the white lines' round caps that reach past
    // it, such as the vertical line's cap at 3.3 against the rim at 3.5.
    p.setPen(RoundPen(Ink, Outline));
    p.drawEllipse(c, r, r);
}

void DrawAbout(QPainter& p) {
    p.setPen(RoundPen(Ink, Outline));
    p.setBrush(Blue);
    p.drawEllipse(QPointF(15, 15), 11.5, 11.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Paper);
    p.drawEllipse(QPointF(15, 9), 1.9, 1.9);
    p.drawRoundedRect(QRectF(13.3, 12.5, 3.4, 10.5), 1.2, 1.2);
}

} // namespace

const std::vector<TGlyph>& ToolbarGlyphs() {
    static const std::vector<TGlyph> glyphs = {
        {"btnNew", DrawNew, false},
        {"btnOpen", DrawOpen, false},
        {"btnSave", DrawSave, true},
        {"btnSaveAs", DrawSaveAs, false},
        {"btnBatchConvert", DrawBatchConvert, false},
        {"btnPicGen", DrawPicGen, false},
        {"btnSelect", DrawSelect, false},
        {"btnMove", DrawMove, false},
        {"btnAddAtom", DrawAddAtom, false},
        {"btnAddWire", DrawAddWire, false},
        {"btnNormalize", DrawNormalize, false},
        {"btnDelete", DrawDelete, true},
        {"btnShowAtoms", DrawShowAtoms, false},
        {"btnShowWires", DrawShowWires, false},
        {"btnGoOrig", DrawGoOrig, false},
        {"btnPlay", DrawPlay, false},
        {"btnLanguage", DrawLanguage, false},
        {"btnAbout", DrawAbout, false},
    };
    // A function-local static, so the vector is built on the first call and the returned reference
    // stays valid for the rest of the program.
    return glyphs;
}

} // namespace artwork
