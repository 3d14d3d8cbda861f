#pragma once
// What the tests need to know about a WAV file, read without the generator's code: the header
// fields, the 16-bit samples, and where the sound lookup would cut it at its first pause.
#include <QString>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

struct WaveFacts {
    int formatTag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;
    int peak = 0;
};

// The facts of a canonical or chunked RIFF/WAVE file; empty with a reason when the file is not
// whole (data size beyond the file, RIFF size wrong, no data).
std::optional<WaveFacts> ReadWaveFacts(const QString& path, std::string* why);
// A valid recording of the library: 22050 Hz, mono, 16-bit PCM, at least 50 ms, not silent.
::testing::AssertionResult IsLibraryRecording(const QString& path);
// Start frame of the second piece when the recording is cut at its first pause of at least
// 20 ms (thresholds 0.1, 0.2, 0.4 % of full scale, search from frame 100); empty when there is
// no such pause.
std::optional<int> SecondPieceStart(const QString& path);
