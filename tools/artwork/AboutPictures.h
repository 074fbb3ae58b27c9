// The About box's pictures: its artwork and its small logo.
#pragma once

#include <QImage>

namespace artwork {

// 380 x 240: a light ground with the product's name, and the black square (7, 43) to
// (132, 168) in a slate frame, where the box draws its turning molecule. Only the top
// 175 rows are shown; the version line goes at (140, 155), so that place stays plain.
QImage AboutArtwork();

// 44 x 34: three joined balls on white, for the box's lower band.
QImage AboutLogo();

} // namespace artwork
