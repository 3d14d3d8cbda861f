#pragma once
// A window-sized RGB32 picture kept in tiles: a tile of one colour as that colour alone, a tile of
// few colours as indices into its own colours, only a busy tile as pixels. The screens it holds
// (a snapshot of the menu on its shaded background, what lies under the moving finger) have few
// colours per tile, so this costs a small part of a full image while copying back stays fast.
#include <QImage>
#include <QRect>
#include <QSize>
#include <cstddef>
#include <vector>

class TiledImage {
  public:
    TiledImage() = default;
    TiledImage(QSize size, QRgb fill);

    QSize size() const { return size_; }
    QRect rect() const { return QRect(QPoint(0, 0), size_); }
    bool isNull() const { return size_.isEmpty(); }

    // Copies the rectangle of `from` (same coordinates) into the tiles; outside both it is cut.
    void Store(const QImage& from, const QRect& rect);
    // Copies the rectangle back into the same place of `to`.
    void CopyTo(QImage& to, const QRect& rect) const;
    // The whole picture as one image, for tests and drawing over it.
    QImage ToImage() const;
    // Bytes the tiles hold.
    std::size_t Bytes() const;

    static constexpr int TileSize = 64;

  private:
    struct Tile {
        int bits = 0; // per pixel: 0 one colour (palette[0]), 4 or 8 indices, 32 pixels
        std::vector<QRgb> palette;
        std::vector<unsigned char> data;
    };
    // The tile as width*height pixels, and back.
    static void Decode(const Tile& tile, int count, QRgb* pixels);
    static void Encode(Tile& tile, const QRgb* pixels, int count);
    static void DecodeRun(const Tile& tile, int first, int count, QRgb* out);
    QRect TileRect(int column, int row) const;
    Tile& TileAt(int column, int row) { return tiles_[std::size_t(row) * columns_ + column]; }
    const Tile& TileAt(int column, int row) const {
        return tiles_[std::size_t(row) * columns_ + column];
    }

    QSize size_;
    int columns_ = 0, rows_ = 0;
    std::vector<Tile> tiles_;
};
