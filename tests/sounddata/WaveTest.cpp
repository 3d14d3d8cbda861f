/*
 * Checks the Wave class against byte images and synthetic signals built here. Parse must reject
 * formats other than mono 16-bit PCM and damaged files, and accept a streamed data size by keeping
 * only the samples present. Serialize writes a canonical header. TrimSilence cuts quiet edges to a
 * margin and fades them. Hold must lengthen a sound to 500 ms while keeping its ends, the pitch of
 * voiced sound and the randomness of noise, and must leave unsuitable inputs untouched.
 */
#include "Wave.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <random>

namespace {
std::string Le32(std::uint32_t v) {
    return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24)};
}
std::string Le16(std::uint16_t v) {
    return {char(v & 0xFF), char(v >> 8)};
}

// The canonical 44-byte header at 22050 Hz. The RIFF size is the 36 header bytes after the first
// 8, plus the data. For mono 16-bit, the byte rate is 44100 and the block align is 2.
std::string Header(int tag, int channels, int bits, std::uint32_t dataSize) {
    return "RIFF" + Le32(36 + dataSize) + "WAVEfmt " + Le32(16) + Le16(tag) + Le16(channels) +
           Le32(22050) + Le32(22050 * channels * bits / 8) + Le16(channels * bits / 8) +
           Le16(bits) + "data" + Le32(dataSize);
}
} // namespace

TEST(Wave, RefusesWhatIsNotSixteenBitMonoPcm) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + Le32(4) + "WAVE"},
        {"no chunks", "RIFF" + Le32(4) + "WAVE"},
        {"stereo", Header(1, 2, 16, 4) + std::string(4, '\0')},
        {"8-bit", Header(1, 1, 8, 2) + std::string(2, '\0')},
        {"ADPCM", Header(17, 1, 4, 2) + std::string(2, '\0')},
        {"cut in the format chunk", Header(1, 1, 16, 0).substr(0, 30)},
        {"data before format", "RIFF" + Le32(12) + "WAVEdata" + Le32(0)},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Wave::Parse(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(Wave, ReadsStreamedDataSizeAsFarAsTheFileGoesAndWritesACanonicalFile) {
    // A streaming writer leaves a huge data size; the samples present are what counts.
    const std::string streamed = Header(1, 1, 16, 0x7FFFF000) + Le16(1000) + Le16(0xFC18) + "x";
    const std::optional<Wave> wave = Wave::Parse(streamed, nullptr);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->samples(), (std::vector<std::int16_t>{1000, -1000}));
    const std::string written = wave->Serialize();
    EXPECT_EQ(written, Header(1, 1, 16, 4) + Le16(1000) + Le16(0xFC18));
}

TEST(Wave, TrimKeepsShortQuietEdgesAndFadesThem) {
    Wave wave(22050);
    wave.AppendSilence(500);
    Wave tone(22050);
    // 2205 samples are 100 ms, alternating ±8000 and so well above the threshold of 300.
    std::string bytes = Header(1, 1, 16, 2 * 2205);
    for (int i = 0; i < 2205; ++i)
        bytes += Le16(static_cast<std::uint16_t>(i % 2 ? 8000 : -8000));
    wave.Append(*Wave::Parse(bytes, nullptr));
    wave.AppendSilence(500);
    // The 500 ms of silence on each side shrink to 5 ms before and 20 ms after, giving 100 + 5 +
    // 20 = 125 ms.
    wave.TrimSilence(300, 5, 20);
    // 100 ms of sound, 5 ms before, 20 ms after (the last loud sample is kept).
    EXPECT_NEAR(wave.seconds(), 0.125, 0.001);
    EXPECT_EQ(wave.samples().front(), 0);
    EXPECT_EQ(wave.samples().back(), 0);

    Wave quiet(22050);
    // 100 ms is 2205 samples, as the check below relies on.
    quiet.AppendSilence(100);
    quiet.TrimSilence(300, 5, 20);
    EXPECT_EQ(quiet.samples().size(), 2205u) << "nothing loud: left as it is";
}

namespace {
const int kRate = 22050;

// A held sound as speech gives it: a 20 ms rise, a steady middle, a 20 ms fall.
std::vector<std::int16_t> Shaped(int ms, const std::function<double(int)>& steady) {
    // edge is 441 frames (20 ms), and the gain rises and falls linearly over it. At 120 ms, n is
    // 2646.
    const int n = kRate * ms / 1000, edge = kRate / 50;
    std::vector<std::int16_t> s(std::size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        const double gain = std::min({1.0, double(i) / edge, double(n - 1 - i) / edge});
        s[std::size_t(i)] = static_cast<std::int16_t>(std::lround(gain * steady(i)));
    }
    return s;
}

// A voiced sound at 137 Hz (a period of about 161 frames, not a whole number) with overtones.
double Voiced(int i) {
    // 22050 / 137 is about 160.95 frames, which the period checks expect as 161 ± 1.
    const double t = 2 * std::numbers::pi * 137.0 * i / kRate;
    return 9000 * std::sin(t) + 5000 * std::sin(2 * t + 0.5) + 3000 * std::sin(3 * t + 1.0);
}

// The lag in 55..315 frames at which the samples around `at` repeat best.
int PeriodAround(const std::vector<std::int16_t>& s, std::size_t at) {
    // Normalised correlation over a 441-frame window; lags 55..315 cover roughly 70 to 400 Hz. The
    // samples from at to at + 441 + 315 must exist.
    double best = -1;
    int period = 0;
    for (int lag = 55; lag <= 315; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (std::size_t i = at; i < at + 441; ++i) {
            xy += double(s[i]) * s[i + std::size_t(lag)];
            xx += double(s[i]) * s[i];
            yy += double(s[i + std::size_t(lag)]) * s[i + std::size_t(lag)];
        }
        if (xy / std::sqrt(xx * yy) > best)
            best = xy / std::sqrt(xx * yy), period = lag;
    }
    return period;
}

// A seam between copies that do not match shows up as a jump larger than any in the original.
int LargestStep(const std::vector<std::int16_t>& s) {
    int step = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

::testing::AssertionResult KeepsEnds(const std::vector<std::int16_t>& before,
                                     const std::vector<std::int16_t>& after, std::size_t n) {
    if (!std::equal(before.begin(), before.begin() + std::ptrdiff_t(n), after.begin()))
        return ::testing::AssertionFailure() << "the start changed";
    if (!std::equal(before.end() - std::ptrdiff_t(n), before.end(),
                    after.end() - std::ptrdiff_t(n)))
        return ::testing::AssertionFailure() << "the end changed";
    return ::testing::AssertionSuccess();
}
} // namespace

TEST(Wave, HoldRepeatsWholePeriodsOfVoicedSoundWithoutChangingItsPitch) {
    const std::vector<std::int16_t> original = Shaped(120, Voiced);
    Wave wave(kRate, original);
    wave.Hold(500);
    const std::vector<std::int16_t>& held = wave.samples();
    const double ms = 1000.0 * double(held.size()) / kRate;
    // Whole periods of about 161 frames let the length overshoot 500 ms by up to 10 ms.
    EXPECT_TRUE(ms >= 500 && ms < 510) << ms << " ms";
    EXPECT_TRUE(KeepsEnds(original, held, kRate / 50));
    // Slowing the sound down would lengthen the period; a badly joined copy would click.
    for (std::size_t at : {held.size() / 4, held.size() / 2, held.size() * 3 / 4})
        EXPECT_NEAR(PeriodAround(held, at), 161, 1) << "at frame " << at;
    // Up to 10 % larger steps are allowed before a seam counts as a click.
    EXPECT_LE(LargestStep(held), LargestStep(original) * 11 / 10);
}

TEST(Wave, HoldFillsNoiseWithoutTurningItIntoATone) {
    // A fixed seed keeps the noise, and so the result, the same on every run.
    std::minstd_rand random(7);
    const std::vector<std::int16_t> original =
        Shaped(150, [&](int) { return double(int(random() % 16001) - 8000); });
    Wave wave(kRate, original);
    wave.Hold(500);
    const std::vector<std::int16_t>& held = wave.samples();
    // Unlike the voiced case, noise is filled to exactly 11025 frames.
    ASSERT_EQ(held.size(), std::size_t(kRate / 2));
    EXPECT_TRUE(KeepsEnds(original, held, kRate / 50));
    // As loud as before, and not periodic: a repeated short piece of noise is heard as a buzz.
    const double level = Rms(original, kRate / 50, original.size() - kRate / 50);
    const std::size_t middle = held.size() / 2;
    // The middle 200 ms must be within 25 % of the level of the original's steady part.
    EXPECT_NEAR(Rms(held, middle - kRate / 10, middle + kRate / 10) / level, 1.0, 0.25);
    const std::size_t at = middle - kRate / 20;
    // Over a 50 ms window, no lag from 20 to 1000 frames may correlate at 0.5 or more.
    for (int lag = 20; lag <= 1000; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (std::size_t i = at; i < at + kRate / 20; ++i) {
            xy += double(held[i]) * held[i + std::size_t(lag)];
            xx += double(held[i]) * held[i];
            yy += double(held[i + std::size_t(lag)]) * held[i + std::size_t(lag)];
        }
        ASSERT_LT(xy / std::sqrt(xx * yy), 0.5) << "repeats after " << lag << " frames";
    }
}

TEST(Wave, HoldLeavesLongSilentAndTinySoundsAsTheyAre) {
    const struct {
        const char* what;
        std::vector<std::int16_t> samples;
    } cases[] = {
        {"long enough", Shaped(600, Voiced)},
        {"silent", std::vector<std::int16_t>(2205, 0)},
        {"a click", {0, 20000, -20000, 0}},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        Wave wave(kRate, c.samples);
        wave.Hold(500);
        EXPECT_EQ(wave.samples(), c.samples) << c.what;
    }
}
