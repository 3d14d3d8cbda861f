// libFuzzer target: the picture-strip reader and the fitting of frames.
#include "animation/FilmFrames.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Inputs are mostly too short for a record: repeat them up to a whole number of records.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size > 0 && size < StripRecordSize) {
        std::string whole;
        while (whole.size() < StripRecordSize * (1 + data[0] % 3))
            whole += bytes;
        whole.resize(StripRecordSize * (1 + data[0] % 3));
        bytes = whole;
    }
    const auto frames = ReadPictureStrip(bytes);
    if (!frames.empty() && frames.size() != StripFrames)
        __builtin_trap();
    if (size >= 4)
        (void)FittedBox(QSize(data[0] + 1, data[1]), data[2], data[3] % 64);
    return 0;
}
