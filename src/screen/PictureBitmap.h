#pragma once
// Pictures of the graphics plane (keyboards, fingers, legends) rendered into bitmaps of window
// pixels. A rendering is kept per file and size, so loading the same picture again and drawing it
// never renders it anew.
#include <QColor>
#include <QImage>
#include <string>

// Renders fileName (metafile names are read as SVG; PNG, JPEG and BMP as they are) into a new
// bitmap of the logical size width x height, filled with background first. Width 0 takes the
// width from the picture's aspect ratio. The picture is stretched over the bitmap grown by 2
// pixels on every side, narrowed to its own aspect ratio unless keepShape is set. A missing or
// unreadable file leaves the bitmap filled with background. True when the picture was drawn.
bool LoadPictureBitmap(QImage& bitmap, const QColor& background, int width, int height,
                       const std::string& fileName, bool keepShape);

// The bitmap with every pixel of colour `transparent` made see-through, for drawing over what is
// on screen. Made once per picture, not per draw.
QImage WithTransparentColour(const QImage& bitmap, const QColor& transparent);

// Draws a bitmap with its top-left corner at logical (x, y): copied, or XORed onto the screen
// after SetWriteMode(1). See-through pixels keep the screen.
void DrawPictureBitmap(int x, int y, const QImage& bitmap);

// A premultiplied picture drawn over a canvas of window pixels with its top-left corner at the
// pixel `at`, each pixel exactly as a QPainter would draw it, without the cost of setting one
// up: the keyboard trainer draws a finger at every move. False, with nothing drawn, for formats
// other than 32-bit RGB and premultiplied ARGB; a painter does those.
bool BlendOnto(QImage& canvas, QPoint at, const QImage& picture);

// Forgets every kept rendering (pictures changed on disk are noticed by their time anyway).
void ClearPictureBitmapCache();
