// The thumbnail picture of a molecule, as the toolbar's thumbnail command and the headless
// --thumbnails command write it: the front view at the angles 0, 0, 0 on the model's
// background, without legend or title, drawn at 120 x 120 and cut to the 100 x 100 square
// from (7, 10), saved as a JPEG file of quality 75 beside the source file.
#pragma once

#include <QImage>
#include <string>

class TMolekula;

QImage DrawThumbnail(TMolekula& molecule);

// The picture's file: the source file's path with ".jpg" for its extension.
std::string ThumbnailFileName(const std::string& source);

// Writes the picture, replacing an existing file only once the new one is complete;
// false with the reason when it cannot be written.
bool SaveThumbnail(const QImage& picture, const std::string& fileName, std::string* reason);
