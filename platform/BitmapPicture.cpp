// The picture side of TBitmap: every bitmap sized in a program that links this holds its
// pixels in a QImage.
#include "Bitmap.h"

#include <cstring>
#include <utility>

namespace platform {

namespace {

QImage BlackPicture(int width, int height) {
    if (width <= 0 || height <= 0)
        return QImage();
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(Qt::black);
    return picture;
}

const TBitmap::TPictureOps PictureOps = {
    [] { return new QImage(); },
    [](QImage* image) { delete image; },
    [](const QImage& image) { return new QImage(image); },
    [](QImage& image, int width, int height) { image = BlackPicture(width, height); },
    [](const QImage& image) { return image.width(); },
    [](const QImage& image) { return image.height(); },
    [](const QImage& image) { return size_t(image.bytesPerLine()); },
    [](const QImage& image) -> const uint8_t* { return image.constBits(); },
    [](QImage& image) -> uint8_t* { return image.bits(); },
    [](QImage& image, TColor color) {
        if (!image.isNull())
            image.fill(QColor(RedOf(color), GreenOf(color), BlueOf(color)));
    },
};

// Bitmaps are made only once main runs, after this.
const bool linked = (TBitmap::PictureSide = &PictureOps, true);

} // namespace

QImage& TBitmap::Picture() {
    return const_cast<QImage&>(std::as_const(*this).Picture());
}

// A bitmap that has never been sized, or was sized before the picture side existed, gets
// its picture here.
const QImage& TBitmap::Picture() const {
    if (!Image) {
        auto picture = std::make_unique<QImage>(
            PlainWidth > 0 ? QImage(PlainWidth, PlainHeight, QImage::Format_RGB888) : QImage());
        for (int y = 0; y < PlainHeight; ++y)
            std::memcpy(picture->scanLine(y), ScanLine(y), size_t(PlainWidth) * 3);
        Image = picture.release();
        Ops = &PictureOps;
        Plain.reset();
    }
    return *Image;
}

} // namespace platform
