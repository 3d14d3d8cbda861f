/*
 * Reads the layout of a RIFF/WAVE stream by walking its chunk headers from byte 12. The first fmt
 * chunk is decoded and checked, and the first data chunk after it ends the walk with the data's
 * offset and size. ParseWaveLayout runs the same walk over bytes in memory by wrapping them in a
 * string stream. NewWaveHeader and the little-endian helpers build and patch headers held in
 * strings. The helpers ignore accesses past the string's end, and reads there give 0.
 */
#include "WaveFile.h"

#include <sstream>

namespace {

constexpr std::int64_t kMaxChunks = 4096; // a walk over more chunk headers than this is junk

bool ReadExactly(std::istream& in, char* buffer, std::streamsize count) {
    in.read(buffer, count);
    return in.gcount() == count;
}

std::uint32_t LE32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    // The top byte is widened to 32 bits before its shift so it is never shifted as a signed int.
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<std::uint32_t>(u[3]) << 24);
}

std::uint16_t LE16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(u[0] | (u[1] << 8));
}

} // namespace

int WaveLayout::FrameBytes() const {
    // Formats with less than a byte per frame, such as 4-bit mono, give 0 here. They are counted
    // as 1 so callers can divide by it and take remainders.
    const int bytes = format.channels * format.bitsPerSample / 8;
    return bytes > 0 ? bytes : 1;
}

std::int64_t WaveLayout::Frames() const {
    // Frames are counted from bits. Example: 1000 data bytes of 4-bit mono give 2000 frames.
    // Layouts from ReadWaveLayout have at least one channel and 4, 8 or 16 bits, so the divisor is
    // not 0 for them.
    return dataBytes * 8 / (static_cast<std::int64_t>(format.channels) * format.bitsPerSample);
}

std::optional<WaveLayout> ReadWaveLayout(std::istream& in) {
    in.clear();
    in.seekg(0, std::ios::end);
    const std::int64_t fileSize = in.tellg();
    if (fileSize < 12)
        return std::nullopt;
    in.seekg(0);
    char riff[12];
    if (!ReadExactly(in, riff, 12) || std::string_view(riff, 4) != "RIFF" ||
        std::string_view(riff + 8, 4) != "WAVE")
        return std::nullopt;

    WaveLayout layout;
    bool haveFormat = false;
    std::int64_t at = 12;
    // The walk stops after kMaxChunks headers or when fewer than 8 bytes remain, and gives nullopt
    // if no data chunk was reached by then.
    for (std::int64_t n = 0; n < kMaxChunks && at + 8 <= fileSize; ++n) {
        in.seekg(at);
        char head[8];
        if (!ReadExactly(in, head, 8))
            return std::nullopt;
        const std::string_view id(head, 4);
        const std::int64_t size = LE32(head + 4);
        const std::int64_t body = at + 8;
        // Only the first fmt chunk is decoded; later ones are stepped over like unknown chunks.
        if (id == "fmt " && !haveFormat) {
            // The format record is read as 18 bytes from the chunk's start, as the platform's
            // file functions did; a 16-byte chunk has no extra size field and counts as 0.
            if (size < 16 || body + 18 > fileSize)
                return std::nullopt;
            char fmt[18];
            if (!ReadExactly(in, fmt, 18))
                return std::nullopt;
            WaveFormat& f = layout.format;
            f.formatTag = LE16(fmt);
            f.channels = LE16(fmt + 2);
            // The top bit is masked off so the rate always fits a non-negative int.
            f.sampleRate = static_cast<int>(LE32(fmt + 4) & 0x7fffffff);
            f.blockAlign = LE16(fmt + 12);
            f.bitsPerSample = LE16(fmt + 14);
            f.extraSize = size >= 18 ? LE16(fmt + 16) : 0;
            if (f.formatTag == 0 || f.channels < 1 || f.channels > 8 || f.sampleRate <= 0 ||
                (f.bitsPerSample != 4 && f.bitsPerSample != 8 && f.bitsPerSample != 16))
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            layout.dataOffset = body;
            // Example: a size field of 100000 in a 50044-byte file with data at 44 gives 50000
            // data bytes.
            layout.dataBytes = std::min(size, fileSize - body);
            return layout;
        }
        // Example: a 21-byte chunk at 36 moves the walk to 36 + 8 + 21 + 1 = 66.
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    return std::nullopt;
}

std::optional<WaveLayout> ParseWaveLayout(std::string_view bytes) {
    std::istringstream in{std::string(bytes)};
    return ReadWaveLayout(in);
}

std::string NewWaveHeader(int rate, bool stereo) {
    std::string h(44, '\0');
    h.replace(0, 4, "RIFF");
    // The sizes describe an empty file: 36 is the 44 header bytes minus the first 8, and the data
    // size stays 0 until FileBytes fills both in.
    WriteLE32(h, 4, 36);
    h.replace(8, 8, "WAVEfmt ");
    WriteLE32(h, 16, 16);
    WriteLE16(h, 20, 1);
    WriteLE16(h, 22, stereo ? 2 : 1);
    WriteLE32(h, 24, static_cast<std::uint32_t>(rate));
    // Byte rate and block align follow from 16 bits: 2 bytes a frame for mono, 4 for stereo.
    // Example: 22050 Hz stereo gives 88200 bytes a second.
    WriteLE32(h, 28, static_cast<std::uint32_t>(rate) * (stereo ? 4 : 2));
    WriteLE16(h, 32, stereo ? 4 : 2);
    WriteLE16(h, 34, 16);
    h.replace(36, 4, "data");
    WriteLE32(h, 40, 0);
    return h;
}

std::uint32_t ReadLE32(std::string_view bytes, std::size_t at) {
    return at + 4 <= bytes.size() ? LE32(bytes.data() + at) : 0;
}

std::uint16_t ReadLE16(std::string_view bytes, std::size_t at) {
    return at + 2 <= bytes.size() ? LE16(bytes.data() + at) : 0;
}

void WriteLE32(std::string& bytes, std::size_t at, std::uint32_t value) {
    // Writes that would pass the string's end are dropped without notice, so optional header
    // fields can be patched without a size check first.
    if (at + 4 > bytes.size())
        return;
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

void WriteLE16(std::string& bytes, std::size_t at, std::uint16_t value) {
    if (at + 2 > bytes.size())
        return;
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>(value >> 8);
}
