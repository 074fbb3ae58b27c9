/*
 * Draws a molecule's thumbnail into a 120 x 120 bitmap, cuts a 100 x 100 square out of it and
 * stamps it with a fixed resolution. ThumbnailFileName gives the target path, and SaveThumbnail
 * encodes the picture as JPEG into memory before handing the bytes to the file writer.
 */
#include "Thumbnail.h"

#include "editor/core/Molekula.h"
#include "platform/Bitmap.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <QBuffer>
#include <QImageWriter>

namespace {

constexpr int RenderSide = 120;
const QRect PictureSquare(7, 10, 100, 100);
constexpr int JpegQuality = 75;
// The resolution written into the file: 96 dots per inch, whatever screen (if any) the
// program runs on.
constexpr int DotsPerMeter = 3780;

} // namespace

QImage DrawThumbnail(TMolekula& molecule) {
    platform::TBitmap render(RenderSide, RenderSide);
    molecule.Draw(render, 2, 0, 0, 0);
    // The square from (7, 10) ends at (107, 110), inside the 120-pixel render.
    QImage picture = render.Picture().copy(PictureSquare);
    picture.setDotsPerMeterX(DotsPerMeter);
    picture.setDotsPerMeterY(DotsPerMeter);
    return picture;
}

std::string ThumbnailFileName(const std::string& source) {
    return platform::ChangeFileExt(source, ".jpg");
}

bool SaveThumbnail(const QImage& picture, const std::string& fileName, std::string* reason) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(JpegQuality);
    // A failed encoding returns before the file is touched, so an existing thumbnail stays as it
    // was.
    if (!writer.write(picture)) {
        // The reason is optional; a null pointer only drops the message.
        if (reason)
            *reason = writer.errorString().toStdString();
        return false;
    }
    return platform::WriteFileBytes(fileName, bytes.toStdString(), reason);
}
