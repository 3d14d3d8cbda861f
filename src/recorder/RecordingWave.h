#pragma once
// The bytes of a recording as the trainer reads it: the 44-byte header and 16-bit mono samples.
#include <cstdint>
#include <string>
#include <vector>

constexpr int RecordingRate = 22050;

std::string RecordingWaveBytes(const std::vector<std::int16_t>& samples);
