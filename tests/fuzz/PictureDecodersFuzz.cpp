// libFuzzer target: the PNG, JPEG and BMP decoders; the first byte picks the decoder.
#include "animation/PictureDecoders.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    QImage image;
    switch (data[0] % 3) {
    case 0:
        image = DecodePng(bytes);
        break;
    case 1:
        image = DecodeJpeg(bytes);
        break;
    default:
        image = DecodeBmp(bytes);
        break;
    }
    if (!image.isNull() && (image.width() > MaxPictureSide || image.height() > MaxPictureSide))
        __builtin_trap();
    return 0;
}
