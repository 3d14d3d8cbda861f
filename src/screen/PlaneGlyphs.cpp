/*
 * Draws picture glyphs in a chosen colour through a process-wide cache. Each picture is rendered
 * once per list, index and cell size into a black-on-white bitmap and an inverted mask.
 * ComposePlaneGlyph then combines the two with raster operations. The cache is keyed by the list
 * pointer, so ClearPlaneGlyphs must run whenever the picture list changes.
 */
#include "PlaneGlyphs.h"

#include "ScreenState.h"

#include <QPainter>
#include <map>
#include <tuple>

namespace {

struct Rendered {
    QImage bitmap; // white background, picture black
    QImage mask;   // the inverse
};

using Key = std::tuple<const PictureList*, int, int, int>; // list, index, width, height

std::map<Key, Rendered>& Cache() {
    static std::map<Key, Rendered> cache;
    return cache;
}

// On a miss, the picture is painted to fill a white image of the cell size; a null picture leaves
// it white. Past 512 entries the whole map is cleared before inserting, so a reference returned
// earlier is only good until the next miss.
const Rendered& RenderedAt(int index, const QSize& size) {
    const auto& s = Screen();
    const Key key{s.Pictures, index, size.width(), size.height()};
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    // A few sizes per screen; a resize brings new ones, so old sizes are dropped at some point.
    if (cache.size() > 512)
        cache.clear();
    Rendered r;
    r.bitmap = QImage(size, QImage::Format_RGB32);
    r.bitmap.fill(Qt::white);
    const auto& entry = (*s.Pictures)[static_cast<size_t>(index)];
    if (entry.picture) {
        QPainter p(&r.bitmap);
        entry.picture->Draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    r.mask = r.bitmap;
    r.mask.invertPixels();
    return cache.emplace(key, std::move(r)).first->second;
}

} // namespace

void ComposePlaneGlyph(QImage& target, int index, const QRect& cell, const QColor& colour,
                       bool xorMode) {
    const auto& s = Screen();
    if (!s.Pictures || index < 0 || index >= static_cast<int>(s.Pictures->size()) || cell.isEmpty())
        return;
    const Rendered& r = RenderedAt(index, cell.size());
    // ANDing the mask with the colour leaves picture pixels in the colour and all others black.
    QImage coloured = r.mask;
    {
        QPainter p(&coloured);
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.fillRect(coloured.rect(), colour);
    }
    QPainter p(&target);
    // XOR with black changes nothing, so only picture pixels alter the target.
    if (xorMode) {
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.drawImage(cell.topLeft(), coloured);
        return;
    }
    // The bitmap AND blackens picture pixels and keeps the rest; ORing the coloured image then
    // writes the colour into them. For example, a target pixel under the picture becomes 0 after
    // the AND, then takes the colour exactly.
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(cell.topLeft(), r.bitmap);
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.drawImage(cell.topLeft(), coloured);
}

void ClearPlaneGlyphs() {
    Cache().clear();
}
