#pragma once
// A WAV file held in memory: its header (everything before the samples, at most 64 KiB) and its
// sample bytes. Joins work on one buffer and write the file once, so a failed join never leaves
// a half-written file behind.
#include "WaveFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class WaveBuffer {
  public:
    static constexpr std::int64_t kMaxHeaderBytes = 65536;

    // byteOffset is aligned down to a whole frame; byteCount < 0 takes the data to their end.
    static std::optional<WaveBuffer> Load(const std::string& path, std::int64_t byteOffset = 0,
                                          std::int64_t byteCount = -1);
    static std::optional<WaveBuffer> FromBytes(std::string_view bytes, std::int64_t byteOffset = 0,
                                               std::int64_t byteCount = -1);
    // An empty 16-bit PCM file with the 44-byte header.
    static WaveBuffer Create(int rate, bool stereo);
    // The same header without samples (a "fact" sample count at byte 78 is reset).
    WaveBuffer HeaderOnly() const;

    const WaveLayout& Layout() const { return layout_; }
    const WaveFormat& Format() const { return layout_.format; }
    const std::string& Samples() const { return samples_; }
    std::string& Samples() { return samples_; }
    std::int64_t Frames() const;
    std::int64_t DataBytes() const { return static_cast<std::int64_t>(samples_.size()); }

    // Writes bytes at a byte offset of the data (negative or beyond the end: at the end); the
    // count is rounded down to whole frames (512-byte blocks for 4-bit adaptive PCM).
    void Write(std::int64_t offset, std::string_view bytes);
    // The whole file with its chunk sizes set from the data.
    std::string FileBytes() const;
    bool Save(const std::string& path) const;

  private:
    std::string header_; // ends with the data chunk's id and size
    WaveLayout layout_;
    std::string samples_;
};
