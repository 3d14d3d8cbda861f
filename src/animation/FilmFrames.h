#pragma once
// Making frame bitmaps: fitting a picture into the frame box, and the frames of a
// picture-strip file.
#include "PictureDecoders.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <string>
#include <vector>

// A picture file by its extension (".png;.wmf;.emf;.bmp;.jpg;.gif", any letter case).
bool IsPictureName(const std::string& name);
bool IsWaveName(const std::string& name);
// The part of (0, 0, width, height) the picture fills, its edges moved inward to even
// coordinates. height 0 takes the picture's own aspect.
QRect FittedBox(QSize picture, int width, int height);
// A bitmap 2 pixels wider and higher than the fitted box, filled with colour, the picture
// stretched into it; null on error.
QImage MakeFrame(const FilmPicture& picture, int width, int height, QColor colour);

constexpr int StripWidth = 80, StripHeight = 56, StripFrames = 12;
constexpr int StripRecordSize = StripWidth * StripHeight / 2 + 5; // 2245
// Frame n (0 to 11) of a picture-strip file: plane 0 in grey on black. Beyond the records in the
// file the last record repeats. Empty when the size is not a whole multiple of the record size.
std::vector<QImage> ReadPictureStrip(const std::string& bytes);
