#pragma once
// A picture drawn stretched into a rectangle: SVG (the stand-in for metafiles) or a raster image.
#include <QImage>
#include <QRectF>
#include <memory>
#include <string>

class QPainter;
class QSvgRenderer;

class Picture {
  public:
    Picture();
    ~Picture();
    Picture(Picture&&) noexcept;
    Picture& operator=(Picture&&) noexcept;

    // Reads a picture file (native path). A name ending in .emf or .wmf that holds no SVG is
    // read from the .svg file beside it. False when nothing usable was found.
    bool Load(const QString& nativePath);
    bool IsNull() const;
    // Natural size: the SVG's view box (or default size), the image's pixels; empty when null.
    QSizeF Size() const;
    void Draw(QPainter& painter, const QRectF& target) const;

  private:
    std::unique_ptr<QSvgRenderer> svg_;
    QImage image_;
};

struct NamedPicture {
    std::string name; // file name without extension, Windows-1252
    std::shared_ptr<Picture> picture;
};
using PictureList = std::vector<NamedPicture>;
