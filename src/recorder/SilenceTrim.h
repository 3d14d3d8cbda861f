#pragma once
// Cutting the silence before and after the spoken words of a recording.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SoundRange {
    std::size_t begin = 0;
    std::size_t end = 0; // one past the last sample kept
    bool Empty() const { return begin >= end; }
};

// Samples louder than this count as sound: about -36 dB of full scale, above the hiss of an
// ordinary microphone, below a quiet spoken consonant.
constexpr int SilenceThreshold = 500;
// Kept before the first and after the last loud sample, so soft word starts and endings
// ("f", "s", "h") are not cut: 150 ms at 22050 Hz.
constexpr std::size_t SilenceMargin = 3307;

// The part of samples from margin before the first sample above threshold to margin after the
// last one, clamped to the recording; empty when no sample is above threshold.
SoundRange FindSoundRange(const std::vector<std::int16_t>& samples,
                          int threshold = SilenceThreshold, std::size_t margin = SilenceMargin);
