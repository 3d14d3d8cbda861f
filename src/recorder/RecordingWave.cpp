/*
 * Builds a complete WAV image in memory: a fresh header at RecordingRate with its two size fields
 * filled in, then each sample as two little-endian bytes.
 */
#include "RecordingWave.h"

#include "speech/WaveFile.h"

std::string RecordingWaveBytes(const std::vector<std::int16_t>& samples) {
    std::string bytes = NewWaveHeader(RecordingRate, false);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    // The RIFF size counts everything after its own 8 bytes, so it is 36 header bytes plus the
    // data; 1000 samples give 2036.
    WriteLE32(bytes, 4, 36 + dataBytes);
    WriteLE32(bytes, 40, dataBytes);
    bytes.reserve(bytes.size() + dataBytes);
    for (const std::int16_t s : samples) {
        const auto u = static_cast<std::uint16_t>(s);
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    return bytes;
}
