#pragma once
// Our own RIFF/WAVE reader and writer over standard streams. Only the chunk layout is read here;
// sample data are handled as raw bytes by WaveBuffer.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

struct WaveFormat {
    int formatTag = 0; // 1 PCM, 2 4-bit adaptive PCM
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
    int extraSize = 0; // bytes after the 16 common ones, as the format record gives them
};

// Where the parts of an accepted file lie.
struct WaveLayout {
    WaveFormat format;
    std::int64_t dataOffset = 0; // first byte of the sample data
    std::int64_t dataBytes = 0;  // clamped to what the file holds

    bool Stereo() const { return format.channels == 2; }
    int FrameBytes() const; // at least 1
    std::int64_t Frames() const;
};

// Reads the chunk layout; nullopt unless the file is RIFF "WAVE" with a format chunk of at least
// 16 bytes (a 16-byte chunk counts as extra size 0), a non-zero format tag, 1 to 8 channels, a
// rate above 0, 4, 8 or 16 bits, and a data chunk after the format chunk. A data chunk that
// claims more than the file holds is cut to the file's end.
std::optional<WaveLayout> ReadWaveLayout(std::istream& in);
std::optional<WaveLayout> ParseWaveLayout(std::string_view bytes);

// The 44-byte header of an empty 16-bit PCM file.
std::string NewWaveHeader(int rate, bool stereo);

// Little-endian helpers for headers held in memory.
std::uint32_t ReadLE32(std::string_view bytes, std::size_t at);
std::uint16_t ReadLE16(std::string_view bytes, std::size_t at);
void WriteLE32(std::string& bytes, std::size_t at, std::uint32_t value);
void WriteLE16(std::string& bytes, std::size_t at, std::uint16_t value);
