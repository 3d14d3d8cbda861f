/*
 * Decodes animation pictures into FilmPicture values. LoadPicture picks a decoder by lowercase
 * extension: PNG through libpng's simplified API, JPEG through libjpeg reading from memory, BMP
 * parsed here, and .wmf or .emf as SVG renderers. Each decoder checks the dimensions with
 * SizeAllowed before allocating pixels and returns a null image on failure, which the caller sees
 * as an empty picture. Raster results end in 32-bit formats.
 */
#include "PictureDecoders.h"

#include "common/FileLayer.h"

#include <QByteArray>
#include <QSvgRenderer>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>

#include <jpeglib.h>

// A raster takes precedence over an SVG; an empty picture has an invalid size.
QSize FilmPicture::Size() const {
    if (!raster.isNull())
        return raster.size();
    if (svg)
        return svg->defaultSize();
    return {};
}

namespace {

// The product is taken in long long so it cannot overflow: 8192 x 8192 passes the side limits but
// is refused on pixel count, while 4096 x 4096 is exactly allowed.
bool SizeAllowed(long long w, long long h) {
    return w > 0 && h > 0 && w <= MaxPictureSide && h <= MaxPictureSide &&
           w * h <= MaxPicturePixels;
}

std::string LowerExtension(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the
// setjmp in DecodeJpegInto. Only C frames of libjpeg lie between, and the caller's objects with
// destructors live outside that function.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}
void JpegSilent(j_common_ptr, int) {}
void JpegNoOutput(j_common_ptr) {}

// Only trivially destructible locals here (see JpegError).
bool DecodeJpegInto(const unsigned char* data, unsigned long size, QImage* out) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.emit_message = JpegSilent;
    err.mgr.output_message = JpegNoOutput;
    // setjmp returns nonzero when JpegErrorExit jumps back here from any later libjpeg call; the
    // decompressor is then destroyed and false returned.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    // The size check comes before jpeg_start_decompress, so an oversized image is refused before
    // any output buffer exists.
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK ||
        !SizeAllowed(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // Rows are copied straight into 3-byte RGB888 scanlines, so any other component count is
    // refused.
    if (cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // The image was sized by the caller's first call; here only its rows are filled.
    if (out->width() != static_cast<int>(cinfo.output_width) ||
        out->height() != static_cast<int>(cinfo.output_height)) {
        *out = QImage(cinfo.output_width, cinfo.output_height, QImage::Format_RGB888);
        if (out->isNull()) {
            jpeg_destroy_decompress(&cinfo);
            return false;
        }
    }
    // One scanline per call, written directly into the matching QImage row; JCS_RGB byte order
    // matches Format_RGB888.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out->scanLine(cinfo.output_scanline);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Little-endian read of four bytes at at: bytes 36 00 00 00 give 54. The caller must make sure at
// + 3 lies inside b.
std::uint32_t Le32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}
std::uint16_t Le16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

} // namespace

QImage DecodePng(const std::string& bytes) {
    // The simplified API keeps libpng's error jumps inside libpng.
    png_image image;
    // The simplified API requires a zeroed struct with its version set before begin_read.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return {};
    if (!SizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        return {};
    }
    // Setting the format after the header is read makes finish_read write 4 bytes per pixel with
    // the QImage's own row stride.
    image.format = PNG_FORMAT_RGBA;
    QImage out(image.width, image.height, QImage::Format_RGBA8888);
    if (out.isNull()) {
        png_image_free(&image);
        return {};
    }
    if (!png_image_finish_read(&image, nullptr, out.bits(), out.bytesPerLine(), nullptr)) {
        png_image_free(&image);
        return {};
    }
    return out.convertToFormat(QImage::Format_ARGB32);
}

QImage DecodeJpeg(const std::string& bytes) {
    if (bytes.empty())
        return {};
    QImage out;
    // out starts null, so DecodeJpegInto always allocates it at the decoded size.
    if (!DecodeJpegInto(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &out))
        return {};
    return out.convertToFormat(QImage::Format_RGB32);
}

QImage DecodeBmp(const std::string& b) {
    // Uncompressed 24 and 32 bit, and 8 bit with a palette: what paint programs write.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
        return {};
    // Standard BMP fields: pixel data offset at 10, info header size at 14, width at 18, height at
    // 22 (negative for top-down rows), bits per pixel at 28, compression at 30.
    const std::uint32_t offset = Le32(b, 10);
    const std::uint32_t header = Le32(b, 14);
    if (header < 40)
        return {};
    const std::int32_t w = static_cast<std::int32_t>(Le32(b, 18));
    const std::int32_t rawH = static_cast<std::int32_t>(Le32(b, 22));
    const int bpp = Le16(b, 28);
    const std::uint32_t compression = Le32(b, 30);
    const bool topDown = rawH < 0;
    const long long h = topDown ? -static_cast<long long>(rawH) : rawH;
    if (!SizeAllowed(w, h) || compression != 0 || (bpp != 24 && bpp != 32 && bpp != 8))
        return {};
    // Rows are padded to 4 bytes: width 10 at 24 bpp is 240 bits, giving (240 + 31) / 32 * 4 = 32
    // bytes.
    const std::size_t stride = ((static_cast<std::size_t>(w) * bpp + 31) / 32) * 4;
    // Dividing instead of multiplying stride by h avoids overflow while requiring h full rows
    // after offset.
    if (offset > b.size() || (b.size() - offset) / stride < static_cast<std::size_t>(h))
        return {};
    std::uint32_t colours = Le32(b, 46);
    // A colour count of 0 in an 8-bit file means the full 256-entry palette.
    if (bpp == 8 && colours == 0)
        colours = 256;
    // The palette follows the 14-byte file header and the info header, 4 bytes per entry, and must
    // end before the pixel data.
    const std::size_t paletteAt = 14 + header;
    if (bpp == 8 && (colours > 256 || paletteAt + colours * 4 > offset))
        return {};
    QImage out(w, static_cast<int>(h), QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        // Bottom-up files store the last row first, so y = 0 reads stored row h - 1.
        const std::size_t row = offset + stride * static_cast<std::size_t>(topDown ? y : h - 1 - y);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            std::size_t p;
            if (bpp == 8) {
                const unsigned idx = static_cast<unsigned char>(b[row + x]);
                // A palette index beyond the declared colours is drawn black.
                if (idx >= colours) {
                    line[x] = qRgb(0, 0, 0);
                    continue;
                }
                p = paletteAt + idx * 4;
            } else {
                p = row + static_cast<std::size_t>(x) * (bpp / 8);
            }
            // Pixels and palette entries are stored blue, green, red; the fourth byte of a 32-bit
            // pixel is ignored.
            line[x] = qRgb(static_cast<unsigned char>(b[p + 2]),
                           static_cast<unsigned char>(b[p + 1]), static_cast<unsigned char>(b[p]));
        }
    }
    return out;
}

FilmPicture LoadPicture(const std::string& path) {
    const std::string ext = LowerExtension(path);
    FilmPicture picture;
    if (ext == ".wmf" || ext == ".emf") {
        // Metafiles are held as SVG: the file itself when it is SVG, else the .svg beside it.
        auto svg = std::make_shared<QSvgRenderer>(NativePath(path));
        if (!svg->isValid())
            svg = std::make_shared<QSvgRenderer>(
                NativePath(path.substr(0, path.size() - ext.size()) + ".svg"));
        if (svg->isValid() && SizeAllowed(svg->defaultSize().width(), svg->defaultSize().height()))
            picture.svg = svg;
        return picture;
    }
    // GIF and any other extension give an empty picture.
    if (ext != ".png" && ext != ".jpg" && ext != ".bmp")
        return picture;
    // Files over 64 MiB, or that cannot be read, give an empty picture.
    const auto bytes = ReadSmallFile(path, 64u * 1024 * 1024);
    if (!bytes)
        return picture;
    if (ext == ".png")
        picture.raster = DecodePng(*bytes);
    else if (ext == ".jpg")
        picture.raster = DecodeJpeg(*bytes);
    else
        picture.raster = DecodeBmp(*bytes);
    return picture;
}
