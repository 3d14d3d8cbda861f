// The decoders turn every bad file into an empty picture.
#include "animation/PictureDecoders.h"
#include "animation/FilmFrames.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Writes the picture through Qt's encoder into memory and hands back the raw file bytes.
std::string Encoded(const QImage& img, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes.toStdString();
}

// A single colour, so any pixel of a decoded copy can be compared with it.
QImage Sample() {
    QImage img(7, 5, QImage::Format_RGB32);
    img.fill(qRgb(200, 30, 40));
    return img;
}

TEST(PictureDecoders, GoodFilesDecode) {
    // PNG and BMP are lossless and must match exactly; the JPEG check below allows 12 steps on
    // red.
    EXPECT_EQ(DecodePng(Encoded(Sample(), "PNG")).pixel(3, 3), qRgb(200, 30, 40));
    EXPECT_EQ(DecodeBmp(Encoded(Sample(), "BMP")).pixel(6, 4), qRgb(200, 30, 40));
    const QImage jpeg = DecodeJpeg(Encoded(Sample(), "JPEG"));
    ASSERT_EQ(jpeg.size(), QSize(7, 5));
    EXPECT_NEAR(qRed(jpeg.pixel(3, 2)), 200, 12);
}

TEST(PictureDecoders, BadFilesGiveNoPicture) {
    const std::string png = Encoded(Sample(), "PNG");
    const std::string jpg = Encoded(Sample(), "JPEG");
    const std::string bmp = Encoded(Sample(), "BMP");
    // Cuts: nothing, the 8-byte PNG signature alone, a partial header and half the file; the BMP
    // cut is capped one byte short so its file is never whole.
    for (std::size_t cut : {std::size_t(0), std::size_t(8), std::size_t(30), png.size() / 2}) {
        SCOPED_TRACE(cut);
        EXPECT_TRUE(DecodePng(png.substr(0, cut)).isNull());
        EXPECT_TRUE(DecodeBmp(bmp.substr(0, std::min(cut, bmp.size() - 1))).isNull());
    }
    // Nothing is checked here: each call only has to return.
    for (std::size_t cut : {std::size_t(0), std::size_t(2), std::size_t(20), jpg.size() / 2}) {
        SCOPED_TRACE(cut);
        // A truncated JPEG may still decode with grey rows; it must not crash or jump out.
        DecodeJpeg(jpg.substr(0, cut));
    }
    // Every third byte from offset 20 on becomes 0xFF, leaving the first 20 bytes as the encoder
    // wrote them.
    std::string garbage = jpg;
    for (std::size_t i = 20; i < garbage.size(); i += 3)
        garbage[i] = char(0xFF);
    DecodeJpeg(garbage);
}

TEST(PictureDecoders, HugeHeadersAreRefusedBeforeAllocating) {
    // IHDR of a 20,000 x 20,000 picture: refused without a valid CRC or pixel data mattering.
    std::string png = Encoded(Sample(), "PNG");
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = char(v >> (24 - 8 * i));
    };
    // Width and height of the IHDR chunk sit big-endian at offsets 16 and 20, after the signature
    // and the chunk's length and type.
    put32(16, 20000);
    put32(20, 20000);
    EXPECT_TRUE(DecodePng(png).isNull());
    std::string bmp = Encoded(Sample(), "BMP");
    // The BMP header holds width at 18 and height at 22 little-endian; bytes 20, 21, 24 and 25
    // stay zero from the small sample, so both read as 0x4E20, which is 20000.
    bmp[18] = char(0x20), bmp[19] = char(0x4E), bmp[22] = char(0x20), bmp[23] = char(0x4E);
    EXPECT_TRUE(DecodeBmp(bmp).isNull());
}

// Extensions are matched without case and need a name before the dot.
TEST(FilmFrames, PictureNamesAndFitting) {
    EXPECT_TRUE(IsPictureName("a.PNG"));
    EXPECT_TRUE(IsPictureName("a.gif"));
    EXPECT_FALSE(IsPictureName("a.wav"));
    EXPECT_FALSE(IsPictureName("a.pn"));
    EXPECT_FALSE(IsPictureName("png"));
    struct Case {
        QSize picture;
        int w, h;
        QRect box;
    };
    // A 40 by 10 picture in a 60 by 30 box is scaled to 60 by 15 and gets rows 8 to 21; with
    // height 0 the box follows the picture's proportions, so 10 by 20 at width 48 gives 96 rows.
    for (const Case& c : {Case{{10, 10}, 60, 30, QRect(QPoint(16, 0), QPoint(43, 29))},
                          Case{{40, 10}, 60, 30, QRect(QPoint(0, 8), QPoint(59, 21))},
                          Case{{10, 20}, 48, 0, QRect(QPoint(0, 0), QPoint(47, 95))}}) {
        SCOPED_TRACE(c.w);
        EXPECT_EQ(FittedBox(c.picture, c.w, c.h), c.box);
    }
}

} // namespace
