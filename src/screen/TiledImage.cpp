/*
 * Stores an RGB32 picture as a grid of 64x64 tiles. Encode keeps each tile as one colour, as 4-bit
 * or 8-bit indices into its own palette, or as raw 32-bit pixels, whichever its colour count
 * allows. Store decodes each tile it covers only partly, overwrites the covered pixels and encodes
 * the tile again. CopyTo decodes just the row pieces it needs straight into the target. Tiles at
 * the right and bottom edges are smaller, and their pixel data uses their own width as the row
 * length.
 */
#include "TiledImage.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int TilePixels = TiledImage::TileSize * TiledImage::TileSize;

bool Writable32(const QImage& image) {
    return image.depth() == 32;
}

} // namespace

TiledImage::TiledImage(QSize size, QRgb fill)
    : size_(size.expandedTo(QSize(0, 0))), columns_((size_.width() + TileSize - 1) / TileSize),
      rows_((size_.height() + TileSize - 1) / TileSize),
      tiles_(std::size_t(columns_) * rows_, Tile{0, {fill | 0xFF000000u}, {}}) {}

QRect TiledImage::TileRect(int column, int row) const {
    // Edge tiles are clipped to the picture, so with width 100 the second column of tiles is 36
    // pixels wide.
    return QRect(column * TileSize, row * TileSize, TileSize, TileSize).intersected(rect());
}

void TiledImage::DecodeRun(const Tile& tile, int first, int count, QRgb* out) {
    const QRgb* const palette = tile.palette.data();
    const unsigned char* const data = tile.data.data();
    const int end = first + count;
    switch (tile.bits) {
    case 0:
        std::fill_n(out, count, palette[0]);
        break;
    case 4: {
        // Two pixels a byte, the first in the low half.
        int i = first;
        // A run starting at an odd pixel takes that pixel from the high half of its byte, then
        // whole bytes, then a last even pixel from a low half.
        if (i < end && (i & 1))
            *out++ = palette[data[i++ >> 1] >> 4];
        for (; i + 1 < end; i += 2) {
            const unsigned pair = data[i >> 1];
            *out++ = palette[pair & 15];
            *out++ = palette[pair >> 4];
        }
        if (i < end)
            *out = palette[data[i >> 1] & 15];
        break;
    }
    case 8:
        for (int i = first; i < end; ++i)
            *out++ = palette[data[i]];
        break;
    default:
        // Raw 32-bit tiles are copied from four bytes per pixel.
        std::memcpy(out, data + std::size_t(first) * 4, std::size_t(count) * 4);
    }
}

void TiledImage::Decode(const Tile& tile, int count, QRgb* pixels) {
    DecodeRun(tile, 0, count, pixels);
}

void TiledImage::Encode(Tile& tile, const QRgb* pixels, int count) {
    tile.palette.clear();
    tile.data.clear();
    // Colours found so far, by a small hash of the colour; more than 256 keeps the pixels.
    std::array<int, 1024> slot;
    slot.fill(-1);
    std::array<unsigned char, TilePixels> index;
    bool many = false;
    // last starts out different from the first pixel so that pixel is always looked up; a pixel
    // equal to the one before reuses its index without hashing.
    QRgb last = pixels[0] + 1;
    unsigned char lastIndex = 0;
    for (int i = 0; i < count && !many; ++i) {
        const QRgb p = pixels[i];
        if (p != last) {
            // A multiplicative hash into 1024 slots with linear probing; at most 256 colours are
            // ever placed, so at least three quarters of the slots stay free and the probing
            // always ends.
            std::size_t h = ((p * 2654435761u) >> 16) & 1023;
            while (slot[h] >= 0 && tile.palette[std::size_t(slot[h])] != p)
                h = (h + 1) & 1023;
            if (slot[h] < 0) {
                // A 257th colour makes the tile keep its raw pixels.
                if (tile.palette.size() == 256) {
                    many = true;
                    break;
                }
                slot[h] = int(tile.palette.size());
                tile.palette.push_back(p);
            }
            last = p;
            lastIndex = static_cast<unsigned char>(slot[h]);
        }
        index[std::size_t(i)] = lastIndex;
    }
    if (many) {
        tile.bits = 32;
        tile.palette.clear();
        tile.data.resize(std::size_t(count) * 4);
        std::memcpy(tile.data.data(), pixels, tile.data.size());
    } else if (tile.palette.size() == 1) {
        tile.bits = 0;
    } else if (tile.palette.size() <= 16) {
        tile.bits = 4;
        tile.data.assign((std::size_t(count) + 1) / 2, 0);
        for (int i = 0; i < count; ++i)
            tile.data[std::size_t(i) >> 1] |= index[std::size_t(i)] << ((i & 1) * 4);
    } else {
        tile.bits = 8;
        tile.data.assign(index.begin(), index.begin() + count);
    }
    tile.palette.shrink_to_fit();
    tile.data.shrink_to_fit();
}

void TiledImage::Store(const QImage& from, const QRect& rect) {
    const QRect area = rect.normalized().intersected(this->rect()).intersected(from.rect());
    if (area.isEmpty())
        return;
    // Other formats are converted once and stored through the same path.
    if (!Writable32(from)) {
        Store(from.convertToFormat(QImage::Format_RGB32), area);
        return;
    }
    std::array<QRgb, TilePixels> pixels;
    for (int row = area.top() / TileSize; row <= area.bottom() / TileSize; ++row) {
        for (int column = area.left() / TileSize; column <= area.right() / TileSize; ++column) {
            Tile& tile = TileAt(column, row);
            const QRect whole = TileRect(column, row);
            const QRect part = whole.intersected(area);
            const int count = whole.width() * whole.height();
            // A tile that is fully covered needs no decode, since every pixel of it is
            // overwritten.
            if (part != whole)
                Decode(tile, count, pixels.data());
            // Rows in the tile buffer are whole.width() pixels apart, the tile's own width.
            for (int y = part.top(); y <= part.bottom(); ++y)
                std::memcpy(pixels.data() + std::size_t(y - whole.top()) * whole.width() +
                                (part.left() - whole.left()),
                            reinterpret_cast<const QRgb*>(from.constScanLine(y)) + part.left(),
                            std::size_t(part.width()) * 4);
            Encode(tile, pixels.data(), count);
        }
    }
}

void TiledImage::CopyTo(QImage& to, const QRect& rect) const {
    const QRect area = rect.normalized().intersected(this->rect()).intersected(to.rect());
    // A target that is not 32 bits per pixel is left untouched.
    if (area.isEmpty() || !Writable32(to))
        return;
    // One detach for the whole copy: scanLine() checks for one at every row.
    QRgb* const target = reinterpret_cast<QRgb*>(to.bits());
    const std::size_t stride = std::size_t(to.bytesPerLine()) / 4;
    for (int row = area.top() / TileSize; row <= area.bottom() / TileSize; ++row) {
        for (int column = area.left() / TileSize; column <= area.right() / TileSize; ++column) {
            const Tile& tile = TileAt(column, row);
            const QRect whole = TileRect(column, row);
            const QRect part = whole.intersected(area);
            for (int y = part.top(); y <= part.bottom(); ++y)
                DecodeRun(tile, (y - whole.top()) * whole.width() + (part.left() - whole.left()),
                          part.width(), target + std::size_t(y) * stride + part.left());
        }
    }
}

QImage TiledImage::ToImage() const {
    QImage image(size_, QImage::Format_RGB32);
    CopyTo(image, rect());
    return image;
}

std::size_t TiledImage::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& tile : tiles_)
        bytes += tile.data.size() + tile.palette.size() * sizeof(QRgb);
    return bytes;
}
