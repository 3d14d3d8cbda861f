/*
 * Renders every named picture of Screen().Pictures into a white bitmap slightly larger than a
 * cell, with an inverted copy as its mask. It also fills a byte-to-glyph table. ComposeGlyph then
 * puts a glyph into a text cell: dark picture pixels take the text colour, white ones leave the
 * cell as it was. BuildGlyphBitmaps rebuilds both the glyph list and the table, so it must run
 * again whenever the picture list or cell size changes.
 */
#include "PictureGlyphs.h"

#include "ScreenState.h"

#include <QPainter>

namespace {
std::array<int, 256> glyphByByte;
}

void BuildGlyphBitmaps() {
    auto& s = Screen();
    s.Glyphs.clear();
    glyphByByte.fill(-1);
    if (!s.Pictures)
        return;
    // Only the top-left CellWidth x CellHeight of this size is used by ComposeGlyph, so the last
    // two columns and rows are dropped.
    const QSize size(s.CellWidth + 2, s.CellHeight + 2);
    for (const auto& entry : *s.Pictures) {
        GlyphBitmap g;
        g.name = entry.name;
        g.bitmap = QImage(size, QImage::Format_RGB32);
        g.bitmap.fill(Qt::white);
        // An entry without a picture stays all white, so composing it leaves the cell unchanged.
        if (entry.picture) {
            QPainter p(&g.bitmap);
            entry.picture->Draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
        }
        g.mask = g.bitmap;
        g.mask.invertPixels();
        s.Glyphs.push_back(std::move(g));
    }
    // The first picture of a name wins; decimal names before character names.
    for (int c = 0; c < 256; ++c) {
        const std::string decimal = std::to_string(c);
        const std::string single(1, static_cast<char>(c));
        // For each byte, the glyph with the lowest index whose name equals either form wins. For
        // example, byte 218 matches a picture named "218".
        for (size_t i = 0; i < s.Glyphs.size(); ++i) {
            if (s.Glyphs[i].name == decimal || s.Glyphs[i].name == single) {
                glyphByByte[c] = static_cast<int>(i);
                break;
            }
        }
    }
}

int GlyphIndexFor(unsigned char original, unsigned char converted) {
    // A byte that code-page conversion changed never gets a picture.
    if (original != converted || Screen().Glyphs.empty())
        return -1;
    return glyphByByte[converted];
}

// index must be a valid index into Screen().Glyphs; it is not checked.
QRect ComposeGlyph(QImage& target, int index, int x, int y, const QColor& color) {
    auto& s = Screen();
    const GlyphBitmap& g = s.Glyphs[static_cast<size_t>(index)];
    const QRect cell(x, y, s.CellWidth, s.CellHeight);
    const QRect source(0, 0, s.CellWidth, s.CellHeight);
    // Masked by the colour, the inverted picture becomes the colour where the picture is dark and
    // black where it is white.
    QImage colored = g.mask.copy(source);
    {
        QPainter p(&colored);
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.fillRect(colored.rect(), color);
    }
    QPainter p(&target);
    // AND with the picture turns the dark pixels black and keeps the target under the white ones.
    // The OR then fills those black pixels with the colour.
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(cell.topLeft(), g.bitmap, source);
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.drawImage(cell.topLeft(), colored);
    return cell;
}
