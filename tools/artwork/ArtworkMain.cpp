// Draws the editor's toolbar glyphs and application icon into a folder as PNG files:
// <name>.png (30 x 30) and <name>@2x.png (60 x 60) for every toolbar button, greyed
// <name>_disabled pictures for the buttons that show one, and TevanoChem.png (256),
// TevanoChem-48.png and TevanoChem-32.png; with a second folder, the About box's
// artwork.jpg (380 x 240) and logo.jpg (44 x 34) there.
//
// Usage: tevano_artwork GLYPH_FOLDER [ABOUT_FOLDER]
#include "AboutPictures.h"
#include "Glyphs.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <functional>

namespace {

constexpr int GlyphUnits = 30;
constexpr int IconUnits = 256;

QImage Render(int pixels, int units, const std::function<void(QPainter&)>& draw) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(double(pixels) / units, double(pixels) / units);
    draw(p);
    return image;
}

// The greyed picture of a disabled button: colours to a light grey scale, half faded.
QImage Disabled(const QImage& source) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = row[x];
            const int grey = 120 + qGray(c) * 100 / 255;
            row[x] = qRgba(grey, grey, grey, qAlpha(c) * 3 / 5);
        }
    }
    return image;
}

bool Save(const QImage& image, const QDir& folder, const QString& name, const char* format = "PNG",
          int quality = -1) {
    const QString path = folder.filePath(name);
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s GLYPH_FOLDER [ABOUT_FOLDER]\n", argv[0]);
        return 2;
    }
    for (int i = 1; i < argc; ++i)
        if (!QDir().mkpath(QString::fromLocal8Bit(argv[i]))) {
            std::fprintf(stderr, "cannot create %s\n", argv[i]);
            return 1;
        }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (const artwork::TGlyph& glyph : artwork::ToolbarGlyphs()) {
        const QString name = QString::fromLatin1(glyph.Name);
        for (int scale : {1, 2}) {
            const QString suffix = scale == 1 ? ".png" : "@2x.png";
            const QImage image = Render(GlyphUnits * scale, GlyphUnits, glyph.Draw);
            ok = Save(image, folder, name + suffix) && ok;
            if (glyph.HasDisabled)
                ok = Save(Disabled(image), folder, name + "_disabled" + suffix) && ok;
        }
    }
    ok = Save(Render(256, IconUnits, artwork::DrawAppIcon), folder, "TevanoChem.png") && ok;
    for (int size : {48, 32})
        ok = Save(Render(size, IconUnits, artwork::DrawAppIcon), folder,
                  QString("TevanoChem-%1.png").arg(size)) &&
             ok;
    if (argc == 3) {
        const QDir about(QString::fromLocal8Bit(argv[2]));
        ok = Save(artwork::AboutArtwork(), about, "artwork.jpg", "JPG", 92) && ok;
        ok = Save(artwork::AboutLogo(), about, "logo.jpg", "JPG", 95) && ok;
    }
    return ok ? 0 : 1;
}
