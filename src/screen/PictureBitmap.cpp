/*
 * Renders picture files into bitmaps of window pixels and keeps each rendering in a map. The map's
 * key holds the path, the file time, the scaled size, the width mode, the background and
 * keepShape. LoadPictureBitmap scales the logical size, then finds the rendering or makes it with
 * Render (LoadedPicture, then Narrowed, then a painter). DrawPictureBitmap puts a bitmap on the
 * canvas with BlendOnto, a source-over blend written out by hand with an SSE2 path. It falls back
 * to a QPainter for XOR mode and for other formats.
 */
#include "PictureBitmap.h"

#include "Picture.h"
#include "PlaneCoordinates.h"
#include "ScreenCanvas.h"
#include "ScreenState.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <map>
#include <tuple>

namespace {

// The modification time is part of the key, so a file rewritten on disk misses the cache. A
// missing file gets -1.
struct CacheKey {
    QString path;
    qint64 modified;
    int width, height;
    bool widthFromPicture;
    QRgb background;
    bool keepShape;
    auto Tie() const {
        return std::tie(path, modified, width, height, widthFromPicture, background, keepShape);
    }
    bool operator<(const CacheKey& other) const { return Tie() < other.Tie(); }
};

// When loaded is false, the bitmap holds only the background fill, or is null for a zero size.
struct CachedBitmap {
    QImage bitmap;
    bool loaded = false;
};

// The trainer keeps some 30 pictures per screen size; a resize brings a new set.
constexpr size_t kCacheLimit = 96;

std::map<CacheKey, CachedBitmap>& Cache() {
    static std::map<CacheKey, CachedBitmap> cache;
    return cache;
}

// Metafile names stand for SVG pictures (in the file or beside it).
bool IsVectorName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == "svg" || suffix == "svgz" || suffix == "emf" || suffix == "wmf";
}

// A picture file as something that draws itself stretched. Bitmaps are marked transparent the
// way the platform marks them: their bottom-left colour is see-through.
class LoadedPicture {
  public:
    // The format comes from the file's content. An unrecognised file with an .emf or .wmf name
    // goes to Picture, and a vector picture must have a non-empty natural size.
    bool Load(const QString& path) {
        QImageReader reader(path);
        const QByteArray format = reader.format();
        if (format.startsWith("svg") || (format.isEmpty() && IsVectorName(path)))
            return vector_.Load(path) && !vector_.IsNull() && !vector_.Size().isEmpty();
        raster_ = reader.read();
        if (raster_.isNull())
            return false;
        if (format == "bmp" && !raster_.hasAlphaChannel())
            raster_ = WithTransparentColour(raster_, raster_.pixelColor(0, raster_.height() - 1));
        return true;
    }
    QSizeF Size() const { return raster_.isNull() ? vector_.Size() : QSizeF(raster_.size()); }
    void Draw(QPainter& p, const QRectF& target) const {
        if (raster_.isNull()) {
            vector_.Draw(p, target);
        } else {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(target, raster_);
        }
    }

  private:
    Picture vector_;
    QImage raster_;
};

// The largest rectangle of the picture's aspect ratio centred in target.
QRectF Narrowed(const QRectF& target, const QSizeF& picture) {
    // For example, with a 200x100 target and a 4:3 picture, the ratio 2 exceeds 1.333. The width
    // becomes trunc(133.3) = 133 and the margin trunc(33.5) = 33, giving (left+33, top, 133, 100).
    // An empty size leaves target unchanged.
    if (picture.isEmpty() || target.isEmpty())
        return target;
    const double aspect = picture.width() / picture.height();
    if (target.width() / target.height() > aspect) {
        const double width = std::trunc(target.height() * aspect);
        const double margin = std::trunc((target.width() - width) / 2);
        return QRectF(target.left() + margin, target.top(), width, target.height());
    }
    const double height = std::trunc(target.width() / aspect);
    const double margin = std::trunc((target.height() - height) / 2);
    return QRectF(target.left(), target.top() + margin, target.width(), height);
}

QImage Filled(int width, int height, const QColor& background) {
    // A size that is not positive gives a null image, and callers treat that as not loaded.
    if (width <= 0 || height <= 0)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

CachedBitmap Render(const QString& path, int width, int height, bool widthFromPicture,
                    const QColor& background, bool keepShape) {
    CachedBitmap result;
    LoadedPicture picture;
    // Every failure still returns a background-filled bitmap of the requested size, with loaded
    // false.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !picture.Load(path)) {
        result.bitmap = Filled(width, height, background);
        return result;
    }
    const QSizeF natural = picture.Size();
    if (widthFromPicture && natural.height() > 0)
        width = static_cast<int>(std::lrint(natural.width() / natural.height() * height));
    result.bitmap = Filled(width, height, background);
    if (result.bitmap.isNull())
        return result;
    // The rectangle is grown 2 pixels past every edge. For a 90x60 bitmap that is (-2, -2, 94,
    // 64), so the picture's outermost pixels are cut off.
    QRectF target = QRectF(result.bitmap.rect()).adjusted(-2, -2, 2, 2);
    if (!keepShape)
        target = Narrowed(target, natural);
    {
        QPainter p(&result.bitmap);
        p.setRenderHint(QPainter::Antialiasing);
        picture.Draw(p, target);
    }
    result.loaded = true;
    return result;
}

} // namespace

bool LoadPictureBitmap(QImage& bitmap, const QColor& background, int width, int height,
                       const std::string& fileName, bool keepShape) {
    const bool widthFromPicture = width == 0;
    int w = width, h = height;
    // Converts the logical 640x480 size into window pixels of the current plane. A width of 0
    // stays 0.
    ScaleSize(w, h);
    const QString path = fileName.empty() ? QString() : NativePath(ResolveProgramPath(fileName));
    const QFileInfo info(path);
    const CacheKey key{path,
                       info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1,
                       w,
                       h,
                       widthFromPicture,
                       background.rgb(),
                       keepShape};
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it == cache.end()) {
        // When the cache is full it is emptied completely rather than trimmed by one entry.
        if (cache.size() >= kCacheLimit)
            cache.clear();
        it = cache.emplace(key, Render(path, w, h, widthFromPicture, background, keepShape)).first;
    }
    bitmap = it->second.bitmap; // shared, not copied, until someone draws into it
    return it->second.loaded;
}

QImage WithTransparentColour(const QImage& bitmap, const QColor& transparent) {
    QImage out = bitmap.convertToFormat(QImage::Format_ARGB32);
    // Colours are compared without alpha. A match becomes 0, which is fully transparent in both
    // ARGB formats.
    const QRgb key = transparent.rgb() & 0xFFFFFF;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
    }
    // Premultiplied output is the format BlendOnto accepts.
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void DrawPictureBitmap(int x, int y, const QImage& bitmap) {
    if (!CanvasReady() || bitmap.isNull())
        return;
    ScalePoint(x, y);
    QImage& canvas = CanvasImage();
    // XOR mode always uses a painter with a XOR raster operation. Otherwise the painter runs only
    // when BlendOnto rejects the formats.
    if (Screen().CopyModeXor || !BlendOnto(canvas, QPoint(x, y), bitmap)) {
        QPainter p(&canvas);
        if (Screen().CopyModeXor)
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.drawImage(QPoint(x, y), bitmap);
    }
    // The damage rectangle is not clipped to the canvas.
    PresentDamage(QRect(QPoint(x, y), bitmap.size()));
}

namespace {

// x * a / 255 for the four channels at once, rounded as Qt's raster engine rounds it.
quint32 ByteMul(quint32 x, quint32 a) {
    // Spreads the four bytes into 16-bit lanes, multiplies by a, and divides by 255 as (t + t/256
    // + 128)/256. For example, channel 200 with a = 128 gives (25600 + 100 + 128) >> 8 = 100.
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return quint32(t) | quint32(t >> 24);
}

// Source-over of n premultiplied pixels: s + d * (255 - alpha of s) / 255.
void BlendRow(QRgb* d, const QRgb* s, int n) {
    // An all-zero pixel leaves the destination as it is, and an alpha of 255 copies the source.
    // Only the pixels in between need arithmetic.
    int i = 0;
#ifdef __SSE2__
    // Four pixels at a time, the same arithmetic on 16-bit lanes; most of a finger picture is
    // see-through or opaque, which need no arithmetic at all.
    const __m128i low = _mm_set1_epi32(0x00ff00ff), half = _mm_set1_epi16(0x80);
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(src, _mm_setzero_si128())) == 0xffff)
            continue;
        auto* out = reinterpret_cast<__m128i*>(d + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(src, opaque), opaque)) == 0xffff) {
            _mm_storeu_si128(out, src);
            continue;
        }
        __m128i alpha = _mm_srli_epi32(src, 24);
        // 255 minus the source alpha, repeated in both 16-bit halves of each pixel, so one
        // multiply scales two channels.
        alpha = _mm_sub_epi16(_mm_set1_epi16(0xff), _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)));
        const __m128i dst = _mm_loadu_si128(out);
        // ag holds the alpha and green bytes, rb the red and blue bytes, each in a 16-bit lane.
        __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(dst, 8), alpha);
        __m128i rb = _mm_mullo_epi16(_mm_and_si128(dst, low), alpha);
        ag = _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half);
        rb = _mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half);
        // The high byte of each ag lane is kept in place, and the rb results are shifted down to
        // the low bytes.
        const __m128i scaled = _mm_or_si128(_mm_andnot_si128(low, ag), _mm_srli_epi16(rb, 8));
        // A byte-wise add cannot overflow for valid premultiplied input, since channel ≤ a and a +
        // d·(255−a)/255 ≤ 255. For the same reason an RGB32 canvas keeps alpha 255.
        _mm_storeu_si128(out, _mm_add_epi8(src, scaled));
    }
#endif
    // The remaining n % 4 pixels, or the whole row without SSE2. qAlpha(~p) is 255 minus p's
    // alpha.
    for (; i < n; ++i) {
        const QRgb p = s[i];
        if (p >= 0xff000000u)
            d[i] = p;
        else if (p != 0)
            d[i] = p + ByteMul(d[i], qAlpha(~p));
    }
}

} // namespace

bool BlendOnto(QImage& canvas, QPoint at, const QImage& picture) {
    const QImage::Format target = canvas.format();
    if ((target != QImage::Format_RGB32 && target != QImage::Format_ARGB32_Premultiplied) ||
        picture.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    // The picture is clipped to the canvas. For example, at x = -10, a 30-pixel-wide picture
    // covers canvas columns 0..19, read from picture column 10 onward.
    const QRect area = QRect(at, picture.size()).intersected(canvas.rect());
    if (area.isEmpty())
        return true;
    uchar* const canvasBits = canvas.bits();
    const uchar* const pictureBits = picture.constBits();
    const qsizetype canvasStride = canvas.bytesPerLine(), pictureStride = picture.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y)
        BlendRow(reinterpret_cast<QRgb*>(canvasBits + y * canvasStride) + area.left(),
                 reinterpret_cast<const QRgb*>(pictureBits + (y - at.y()) * pictureStride) +
                     (area.left() - at.x()),
                 area.width());
    return true;
}

void ClearPictureBitmapCache() {
    Cache().clear();
}
