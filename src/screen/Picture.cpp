/*
 * Reads a picture file into either an SVG renderer or a premultiplied raster image, and draws
 * whichever one is set, stretched into a rectangle. Load clears both first, and each call to
 * tryLoad sets at most one of them, so the other stays empty. Size and Draw check the SVG first.
 */
#include "Picture.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(Picture&&) noexcept = default;
Picture& Picture::operator=(Picture&&) noexcept = default;

bool Picture::Load(const QString& nativePath) {
    svg_.reset();
    image_ = QImage();
    // Tries the SVG renderer first, then QImage. The raster is converted to premultiplied ARGB32,
    // the format a painter draws fastest.
    auto tryLoad = [this](const QString& path) {
        auto renderer = std::make_unique<QSvgRenderer>();
        if (renderer->load(path) && renderer->isValid()) {
            svg_ = std::move(renderer);
            return true;
        }
        QImage img(path);
        if (!img.isNull()) {
            image_ = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            return true;
        }
        return false;
    };
    // Qt logs a warning for every file that is not SVG; probe the content first.
    QFile f(nativePath);
    bool looksSvg = false;
    if (f.open(QIODevice::ReadOnly)) {
        QByteArray head = f.read(512);
        // An XML header alone also counts, so a non-SVG XML file still reaches tryLoad's raster
        // fallback.
        looksSvg = head.contains("<svg") || head.contains("<?xml");
    }
    if (looksSvg && tryLoad(nativePath))
        return true;
    QFileInfo info(nativePath);
    QString suffix = info.suffix().toLower();
    if (suffix == "emf" || suffix == "wmf") {
        // For example, "dir/keys.wmf" becomes "dir/keys.svg". The metafile itself is never tried
        // as a raster image.
        QString svgPath = info.path() + "/" + info.completeBaseName() + ".svg";
        if (QFileInfo::exists(svgPath))
            return tryLoad(svgPath);
        return false;
    }
    // When the content looked like SVG but failed, tryLoad has already run, so it is not retried
    // here.
    return !looksSvg && tryLoad(nativePath);
}

bool Picture::IsNull() const {
    return !svg_ && image_.isNull();
}

QSizeF Picture::Size() const {
    if (svg_) {
        const QRectF box = svg_->viewBoxF();
        return box.isEmpty() ? QSizeF(svg_->defaultSize()) : box.size();
    }
    return QSizeF(image_.size());
}

void Picture::Draw(QPainter& painter, const QRectF& target) const {
    if (svg_) {
        // The picture fills target exactly, like a raster image. Callers narrow the rectangle
        // themselves when the shape matters.
        svg_->setAspectRatioMode(Qt::IgnoreAspectRatio);
        svg_->render(&painter, target);
    } else if (!image_.isNull()) {
        painter.drawImage(target, image_);
    }
}
