#pragma once
// The building blocks of a join: each works on one WAV file (or, for the join itself, on one
// output held in memory). Positions, delays and pauses count sample frames when inFrames is set
// and milliseconds otherwise. All of them swallow their failures and answer false.
#include "WaveBuffer.h"

#include <cstdint>
#include <optional>
#include <string>

struct WaveInfo {
    std::int64_t frames = -1; // -1: not an accepted WAV file
    int rate = 22050;
    int bits = 16;
    bool stereo = false;
};

WaveInfo ReadWaveInfo(const std::string& path);
bool CreateWave(const std::string& path, int rate, bool stereo);
// A new target holding source's header and no samples; refused for headers over 64 KiB.
bool CopyWaveHeader(const std::string& target, const std::string& source);
bool AppendWave(const std::string& output, const std::string& path);
bool AppendSilence(const std::string& output, std::int64_t n, bool inFrames);
// n < 0: path's data start -n before the end of output; the overlap is mixed half and half.
bool AppendOverlapped(const std::string& output, const std::string& path, std::int64_t n,
                      bool inFrames);
// Copies start..end of source (end < 0: to the end) into target, scaled by volume per mille.
bool CutWave(const std::string& source, const std::string& target, int volume, std::int64_t end,
             std::int64_t start, bool inFrames);

// The same operations on an output held in memory (nullopt: the output does not exist yet).
using WaveOutput = std::optional<WaveBuffer>;
bool AppendWaveTo(WaveOutput& output, const std::string& path);
void AppendWaveTo(WaveOutput& output, const WaveBuffer& source);
bool AppendSilenceTo(WaveOutput& output, std::int64_t n, bool inFrames);
bool AppendOverlappedTo(WaveOutput& output, const std::string& path, std::int64_t n, bool inFrames);
void AppendOverlappedTo(WaveOutput& output, const WaveBuffer& source, std::int64_t n,
                        bool inFrames);
std::optional<WaveBuffer> CutWaveData(const std::string& source, int volume, std::int64_t end,
                                      std::int64_t start, bool inFrames);
