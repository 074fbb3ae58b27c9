#include "AboutPictures.h"

#include "Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace artwork {

namespace {

const QColor Title(0x26, 0x33, 0x40);
const QColor Accent(0x1f, 0x6f, 0xb2);
const QColor Teal(0x1f, 0x9e, 0x9a);
const QColor Subtitle(0x6b, 0x78, 0x85);
const QColor RingLine(0xe4, 0xeb, 0xf2);

// A ball shaded as the editor draws them, on a light ground.
void LightBall(QPainter& p, QPointF centre, double radius, const QColor& color) {
    QRadialGradient shade(centre, radius, centre + QPointF(-0.35 * radius, -0.35 * radius));
    shade.setColorAt(0.0, color.lighter(150));
    shade.setColorAt(0.45, color);
    shade.setColorAt(1.0, color.darker(170));
    p.setPen(QPen(color.darker(200), radius > 6 ? 0.8 : 0.5));
    p.setBrush(shade);
    p.drawEllipse(centre, radius, radius);
}

// A regular hexagon outline, one of the faint rings behind the name.
void Ring(QPainter& p, QPointF centre, double radius) {
    QPainterPath path;
    for (int i = 0; i < 6; ++i) {
        const double a = (60.0 * i + 30.0) * M_PI / 180.0;
        const QPointF corner = centre + QPointF(radius * std::cos(a), radius * std::sin(a));
        i == 0 ? path.moveTo(corner) : path.lineTo(corner);
    }
    path.closeSubpath();
    p.drawPath(path);
}

QFont Font(int pixels, bool bold, double spacing = 0) {
    QFont font("DejaVu Sans");
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

} // namespace

QImage AboutArtwork() {
    QImage image(380, 240, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient ground(0, 0, 0, 175);
    ground.setColorAt(0.0, QColor(0xf3, 0xf7, 0xfb));
    ground.setColorAt(1.0, Qt::white);
    p.fillRect(image.rect(), Qt::white);
    p.fillRect(QRect(0, 0, 380, 175), ground);

    // Faint fused rings in the upper right, like a structure drawn on a board.
    p.setPen(QPen(RingLine, 1.6));
    p.setBrush(Qt::NoBrush);
    const double r = 22;
    const double step = r * std::sqrt(3.0);
    for (const QPointF centre :
         {QPointF(300, 40), QPointF(300 + step, 40), QPointF(300 + step / 2, 40 + 1.5 * r),
          QPointF(300 - step / 2, 40 + 1.5 * r)})
        Ring(p, centre, r);

    // A thin band of colour along the top edge.
    QLinearGradient band(0, 0, 380, 0);
    band.setColorAt(0.0, Accent);
    band.setColorAt(1.0, Teal);
    p.fillRect(QRect(0, 0, 380, 5), band);

    // The molecule's window: a slate frame round the black square.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3a, 0x46, 0x53));
    p.drawRoundedRect(QRectF(3, 39, 133, 133), 5, 5);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(7, 43, 125, 125), Qt::black);
    p.setRenderHint(QPainter::Antialiasing);

    // The name, a short rule and what the product is for.
    p.setPen(Title);
    p.setFont(Font(31, true, -0.5));
    p.drawText(QPointF(140, 80), "Tevano");
    p.setPen(Accent);
    p.drawText(QPointF(140, 114), "Chemistry");
    p.fillRect(QRectF(142, 124, 44, 3), band);
    p.setPen(Subtitle);
    p.setFont(Font(11, false, 0.2));
    p.drawText(QPointF(142, 143), "Molecular models for teaching");

    return image;
}

QImage AboutLogo() {
    QImage image(44, 34, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF carbon(22, 19), oxygen(35, 9), nitrogen(9, 9), hydrogen(22, 31);
    p.setPen(QPen(QColor(0x9a, 0xa3, 0xac), 2.2, Qt::SolidLine, Qt::RoundCap));
    for (const QPointF end : {oxygen, nitrogen, hydrogen})
        p.drawLine(carbon, end);
    LightBall(p, hydrogen, 3.2, QColor(0xd8, 0xdd, 0xe2));
    LightBall(p, nitrogen, 5.5, Nitrogen);
    LightBall(p, oxygen, 5.5, Oxygen);
    LightBall(p, carbon, 7.5, Carbon);
    return image;
}

} // namespace artwork
