// Drawing helpers and the palette shared by the toolbar glyphs and the application icon.
//
// Glyphs are drawn on a 30 x 30 unit grid; the painter's scale turns one unit into one
// pixel for the normal picture and into two for the high-density one, so both come from
// the same shapes.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>

namespace artwork {

// Outlines and dark details.
inline const QColor Ink(0x33, 0x41, 0x4f);
inline const QColor Paper(0xff, 0xff, 0xff);
inline const QColor PaperShade(0xe3, 0xe9, 0xf0);
inline const QColor Blue(0x2f, 0x80, 0xed);
inline const QColor Green(0x27, 0xae, 0x60);
inline const QColor Red(0xe5, 0x48, 0x4d);
inline const QColor Amber(0xf6, 0xc0, 0x4a);
inline const QColor AmberDark(0xde, 0x9c, 0x22);
// The molecule view's background, as the thumbnails show it.
inline const QColor ViewBack(0x1e, 0x26, 0x30);
// Atom colours after the element table: carbon, nitrogen, oxygen, hydrogen.
inline const QColor Carbon(0x70, 0x70, 0x70);
inline const QColor Nitrogen(0x3d, 0x6f, 0xe5);
inline const QColor Oxygen(0xe0, 0x3c, 0x3c);
inline const QColor Hydrogen(0xf4, 0xf6, 0xf8);
inline const QColor Sulfur(0xf2, 0xc9, 0x4c);
inline const QColor WireLight(0xc8, 0xcf, 0xd6);
inline const QColor WireDark(0x4f, 0x5a, 0x66);

// Width of the ink outline of flat shapes, in units.
constexpr double Outline = 1.5;

// A pen of the ink colour (or another) with round caps and joins.
QPen RoundPen(const QColor& color, double width);

// A shaded ball: lit from the upper left and darkening towards its rim, with a thin
// darker outline so that it stands out on any background.
void Ball(QPainter& p, QPointF centre, double radius, const QColor& color);

// A wire between two points drawn as a tube: a dark edge with a light core.
void Wire(QPainter& p, QPointF from, QPointF to, double width);

// A round badge with a white plus or cross, set over the corner of a glyph.
enum class BadgeMark { Plus, Cross };
void Badge(QPainter& p, QPointF centre, double radius, const QColor& color, BadgeMark mark);

// A filled arrow head whose tip is at tip, pointing in the direction of angle (degrees,
// counter-clockwise from the x axis, as QLineF counts).
void ArrowHead(QPainter& p, QPointF tip, double angle, double length, double width,
               const QColor& color);

// An arc of a circle with an arrow head at its end. Angles in degrees, counter-clockwise
// from three o'clock; a positive span runs counter-clockwise.
void ArcArrow(QPainter& p, QPointF centre, double radius, double startAngle, double span,
              double width, const QColor& color);

// A sheet of paper with its top-right corner folded.
void Page(QPainter& p, double left, double top, double width, double height, double fold);

} // namespace artwork
