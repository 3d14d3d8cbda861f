/*
 * Builds WAV fixtures for the tests, in memory and on disk. Tone, Ramp and Join make integer
 * sample lists, and WaveBytes packs them behind a 44-byte header (RIFF, 24-byte fmt chunk, data
 * header). WriteWave makes the parent folders and writes that image with WriteFileAtomic.
 * ReadSamples reads a file back through WaveBuffer as signed 16-bit values.
 */
#pragma once
// Small WAV fixtures written by the tests themselves.
#include "common/FileLayer.h"
#include "speech/WaveBuffer.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// A RIFF file with a 16-byte format chunk; samples are interleaved, 8-bit ones unsigned.
inline std::string WaveBytes(const std::vector<int>& samples, int channels = 1, int bits = 16,
                             int rate = 22050, int formatTag = 1) {
    // Appends the low n bytes of v, lowest first: n=2 on 0x1234 appends 0x34, then 0x12.
    auto le = [](std::string& s, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    std::string data;
    for (int v : samples)
        le(data, static_cast<std::uint32_t>(v), bits / 8 > 0 ? bits / 8 : 1);
    std::string f = "RIFF";
    // The RIFF size counts everything after its own eight bytes: 4 for "WAVE", 24 for the fmt
    // chunk and 8 for the data header make 36, plus the data.
    le(f, static_cast<std::uint32_t>(36 + data.size()), 4);
    f += "WAVEfmt ";
    le(f, 16, 4);
    le(f, formatTag, 2);
    le(f, channels, 2);
    le(f, rate, 4);
    // Byte rate, then block align: mono 16-bit at 22050 gives 44100 and 2.
    le(f, rate * channels * bits / 8, 4);
    le(f, channels * bits / 8, 2);
    le(f, bits, 2);
    f += "data";
    le(f, static_cast<std::uint32_t>(data.size()), 4);
    return f + data;
}

inline std::vector<int> Tone(int frames, int amplitude = 10000, double hz = 440) {
    std::vector<int> s;
    for (int i = 0; i < frames; ++i)
        s.push_back(static_cast<int>(amplitude * std::sin(2 * 3.14159265 * hz * i / 22050)));
    return s;
}

// Consecutive values from 'from': Ramp(3) is 1, 2, 3.
inline std::vector<int> Ramp(int frames, int from = 1) {
    std::vector<int> s;
    for (int i = 0; i < frames; ++i)
        s.push_back(from + i);
    return s;
}

inline std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline bool WriteWave(const std::string& path, const std::vector<int>& samples, int channels = 1,
                      int bits = 16) {
    const std::string folder = path.substr(0, path.find_last_of("\\/"));
    CreateFolders(folder);
    return WriteFileAtomic(path, WaveBytes(samples, channels, bits));
}

// The 16-bit samples of a file; empty when it cannot be read.
inline std::vector<int> ReadSamples(const std::string& path) {
    std::vector<int> out;
    const auto wave = WaveBuffer::Load(path);
    if (!wave)
        return out;
    const std::string& d = wave->Samples();
    // Byte pairs are read low byte first and cast to int16_t to get the sign back, so FF FF gives
    // -1. An odd last byte is dropped.
    for (std::size_t i = 0; i + 1 < d.size(); i += 2)
        out.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(d[i]) |
                                                (static_cast<std::uint8_t>(d[i + 1]) << 8)));
    return out;
}
