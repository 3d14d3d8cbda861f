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
#include <map>
#include <tuple>

namespace {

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
        if (cache.size() >= kCacheLimit)
            cache.clear();
        it = cache.emplace(key, Render(path, w, h, widthFromPicture, background, keepShape)).first;
    }
    bitmap = it->second.bitmap; // shared, not copied, until someone draws into it
    return it->second.loaded;
}

QImage WithTransparentColour(const QImage& bitmap, const QColor& transparent) {
    QImage out = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = transparent.rgb() & 0xFFFFFF;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void DrawPictureBitmap(int x, int y, const QImage& bitmap) {
    if (!CanvasReady() || bitmap.isNull())
        return;
    ScalePoint(x, y);
    {
        QPainter p(&CanvasImage());
        if (Screen().CopyModeXor)
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.drawImage(QPoint(x, y), bitmap);
    }
    PresentDamage(QRect(QPoint(x, y), bitmap.size()));
}

void ClearPictureBitmapCache() {
    Cache().clear();
}
