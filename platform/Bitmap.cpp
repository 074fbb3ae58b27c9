/*
 * Holds a picture of 24-bit pixels, either in a plain buffer whose rows are padded to whole 32-bit
 * words or, once PictureSide is set, in an Image reached through the Ops table. Each accessor asks
 * Ops when Image is set and reads the plain fields otherwise. A copy duplicates whichever form the
 * source has, a move leaves the source empty, and Release returns either form to the empty state.
 */
#include "Bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// The row length of a 24-bit picture: whole 32-bit words.
size_t RowBytes(int width) {
    // Width 5 needs 15 bytes, which round up to 16; width 4 gives exactly 12.
    return (size_t(width) * 3 + 3) / 4 * 4;
}

} // namespace

// Null until set. While it is null, every picture keeps its pixels in the plain buffer.
constinit const TBitmap::TPictureOps* TBitmap::PictureSide = nullptr;

TBitmap::TBitmap(const TBitmap& other)
    : PlainWidth(other.PlainWidth), PlainHeight(other.PlainHeight) {
    if (other.Image) {
        Ops = other.Ops;
        Image = Ops->Copy(*other.Image);
    } else if (other.Plain) {
        const size_t size = RowBytes(PlainWidth) * size_t(PlainHeight);
        Plain = std::make_unique_for_overwrite<uint8_t[]>(size);
        std::memcpy(Plain.get(), other.Plain.get(), size);
    }
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : PlainWidth(std::exchange(other.PlainWidth, 0)),
      PlainHeight(std::exchange(other.PlainHeight, 0)), Plain(std::move(other.Plain)),
      Image(std::exchange(other.Image, nullptr)), Ops(std::exchange(other.Ops, nullptr)) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    // Builds the copy first and then move-assigns it, so a copy that throws leaves this picture
    // unchanged.
    if (this != &other)
        *this = TBitmap(other);
    return *this;
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
    if (this != &other) {
        // The old image is destroyed through its own Ops before the fields take the other
        // picture's values.
        Release();
        PlainWidth = std::exchange(other.PlainWidth, 0);
        PlainHeight = std::exchange(other.PlainHeight, 0);
        Plain = std::move(other.Plain);
        Image = std::exchange(other.Image, nullptr);
        Ops = std::exchange(other.Ops, nullptr);
    }
    return *this;
}

TBitmap::~TBitmap() {
    Release();
}

void TBitmap::Release() {
    if (Image)
        Ops->Destroy(Image);
    Image = nullptr;
    Ops = nullptr;
    Plain.reset();
    PlainWidth = PlainHeight = 0;
}

int TBitmap::Width() const {
    return Image ? Ops->Width(*Image) : PlainWidth;
}

int TBitmap::Height() const {
    return Image ? Ops->Height(*Image) : PlainHeight;
}

size_t TBitmap::BytesPerLine() const {
    return Image ? Ops->BytesPerLine(*Image) : RowBytes(PlainWidth);
}

const uint8_t* TBitmap::Bits() const {
    return Image ? Ops->Bits(*Image) : Plain.get();
}

uint8_t* TBitmap::WritableBits() {
    return Image ? Ops->WritableBits(*Image) : Plain.get();
}

void TBitmap::SetSize(int width, int height) {
    if (width == Width() && height == Height())
        return;
    // A side that is zero or negative empties the picture: SetSize(10, 0) gives 0 x 0. An Image,
    // once created, is kept and resized, while plain pixels are not carried over to the new size.
    if (width <= 0 || height <= 0)
        width = height = 0;
    if (!Image && PictureSide) {
        Ops = PictureSide;
        Image = Ops->Create();
    }
    if (Image) {
        Ops->Resize(*Image, width, height);
        return;
    }
    PlainWidth = width;
    PlainHeight = height;
    Plain.reset();
    if (width > 0) // value-initialised: black
        Plain = std::make_unique<uint8_t[]>(RowBytes(width) * size_t(height));
}

void TBitmap::Fill(TColor color) {
    if (Image) {
        Ops->Fill(*Image, color);
        return;
    }
    if (Empty())
        return;
    // The bytes run red, green, blue, the same order Pixel and SetPixel use.
    const uint8_t pixel[3] = {uint8_t(RedOf(color)), uint8_t(GreenOf(color)),
                              uint8_t(BlueOf(color))};
    for (int y = 0; y < PlainHeight; ++y) {
        uint8_t* p = ScanLine(y);
        for (int x = 0; x < PlainWidth; ++x, p += 3)
            std::copy(pixel, pixel + 3, p);
    }
}

TColor TBitmap::Pixel(int x, int y) const {
    // Outside the picture, Pixel returns 0 and SetPixel does nothing.
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return 0;
    const uint8_t* p = ScanLine(y) + 3 * x;
    return MakeColor(p[0], p[1], p[2]);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    uint8_t* p = ScanLine(y) + 3 * x;
    p[0] = static_cast<uint8_t>(RedOf(color));
    p[1] = static_cast<uint8_t>(GreenOf(color));
    p[2] = static_cast<uint8_t>(BlueOf(color));
}

} // namespace platform
