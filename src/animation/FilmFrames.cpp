/*
 * Builds the frame bitmaps the player shows. FittedBox works out the centred, aspect-keeping part
 * of the frame box that a picture fills, and MakeFrame paints the picture into a bitmap of that
 * size plus a 2-pixel margin filled with the given colour. ReadPictureStrip turns the fixed-size
 * records of a strip file into 12 grey-on-black frames. The name checks sort a folder's files into
 * pictures and sounds.
 */
#include "FilmFrames.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
// A dot before the last separator is not an extension: "dir.x/file" has none.
std::string ExtensionOf(const std::string& name) {
    const auto dot = name.find_last_of('.');
    const auto slash = name.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return Lower(name.substr(dot));
}
} // namespace

bool IsPictureName(const std::string& name) {
    const std::string ext = ExtensionOf(name);
    // The extension is found as a substring of the list, so requiring more than three characters
    // keeps ".", ".g" or ".pn" from matching part of an entry.
    return ext.size() > 3 &&
           std::string(".png;.wmf;.emf;.bmp;.jpg;.gif").find(ext) != std::string::npos;
}

bool IsWaveName(const std::string& name) {
    return ExtensionOf(name) == ".wav";
}

// Example: a 400x200 picture (aspect 2) in 100x100 gives h = 50, top 25 and bottom 75, made even
// as 26 and 74, so the box runs from (0, 26) to (99, 73). With height 0 the same picture gets
// height 50.
QRect FittedBox(QSize picture, int width, int height) {
    if (picture.width() <= 0 || picture.height() <= 0 || width <= 0)
        return {};
    const double aspect = double(picture.width()) / picture.height();
    if (height == 0)
        height = int(std::lround(double(picture.height()) / picture.width() * width));
    if (height <= 0)
        return {};
    int left = 0, top = 0, right = width, bottom = height;
    if (double(width) / height > aspect) {
        const int w = int(std::lround(height * aspect));
        left = (width - w) / 2;
        right = left + w;
    } else {
        const int h = int(std::lround(width / aspect));
        top = (height - h) / 2;
        bottom = top + h;
    }
    // Adding or subtracting the low bit moves an odd edge one pixel inward.
    left += left & 1;
    top += top & 1;
    right -= right & 1;
    bottom -= bottom & 1;
    if (right <= left || bottom <= top)
        return {};
    // The two-point QRect constructor takes inclusive corners, hence the minus one.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QImage MakeFrame(const FilmPicture& picture, int width, int height, QColor colour) {
    const QRect box = FittedBox(picture.Size(), width, height);
    if (box.isEmpty())
        return {};
    QImage frame(box.width() + 2, box.height() + 2, QImage::Format_RGB32);
    if (frame.isNull())
        return {};
    frame.fill(colour);
    QPainter p(&frame);
    // The picture is stretched over all but the last column and row, which keep the fill colour.
    const QRect target(0, 0, frame.width() - 1, frame.height() - 1);
    if (!picture.raster.isNull())
        p.drawImage(target, picture.raster);
    else if (picture.svg)
        picture.svg->render(&p, QRectF(target));
    return frame;
}

std::vector<QImage> ReadPictureStrip(const std::string& bytes) {
    std::vector<QImage> frames;
    const std::size_t records = bytes.size() / StripRecordSize;
    if (bytes.empty() || bytes.size() % StripRecordSize != 0)
        return frames;
    for (int n = 0; n < StripFrames; ++n) {
        // Frames past the file's records reuse the last record: with 3 records, frames 3 to 11 all
        // show record 2.
        const std::size_t base = std::min<std::size_t>(n, records - 1) * StripRecordSize;
        QImage frame(StripWidth, StripHeight, QImage::Format_RGB32);
        frame.fill(Qt::black);
        // Each pixel row takes 40 bytes, four planes of 10 bytes (80 pixels at one bit each), so k
        // / 40 is the row and every fourth 10-byte group is plane 0. Example: k = 45 lies in group
        // 4, plane 0, row 1, and covers pixels 40 to 47.
        for (int k = 0; k <= StripRecordSize - 10; ++k) {
            if ((k / 10) % 4 != 0)
                continue; // planes 1 to 3 are not drawn
            const int row = 2 * k / 80;
            if (row >= StripHeight)
                continue;
            const unsigned char bits = static_cast<unsigned char>(bytes[base + 4 + k]);
            // Bit 7 is the leftmost of the byte's eight pixels.
            for (int bit = 7; bit >= 0; --bit)
                if (bits & (1u << bit))
                    frame.setPixel((k % 10) * 8 + 7 - bit, row, qRgb(0x40, 0x40, 0x40));
        }
        frames.push_back(frame);
    }
    return frames;
}
