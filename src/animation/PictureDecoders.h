#pragma once
// Reading the pictures of an animation folder: PNG through libpng, JPEG through libjpeg, BMP
// directly, metafile names as SVG. A picture that cannot be read is an empty FilmPicture.
#include <QImage>
#include <QSize>
#include <memory>
#include <string>

class QSvgRenderer;

struct FilmPicture {
    QImage raster;                     // PNG, JPEG, BMP
    std::shared_ptr<QSvgRenderer> svg; // WMF, EMF (held as SVG)
    QSize Size() const;
    bool IsNull() const { return raster.isNull() && !svg; }
};

// Larger pictures are refused before anything is allocated for their pixels.
constexpr int MaxPictureSide = 8192;
constexpr long long MaxPicturePixels = 16LL * 1024 * 1024;

QImage DecodePng(const std::string& bytes);
QImage DecodeJpeg(const std::string& bytes);
QImage DecodeBmp(const std::string& bytes);
// By the file's extension (any letter case); GIF and unknown extensions give an empty FilmPicture.
FilmPicture LoadPicture(const std::string& path);
