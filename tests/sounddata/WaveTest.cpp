#include "Wave.h"

#include <gtest/gtest.h>

namespace {
std::string Le32(std::uint32_t v) {
    return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24)};
}
std::string Le16(std::uint16_t v) {
    return {char(v & 0xFF), char(v >> 8)};
}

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
    std::string bytes = Header(1, 1, 16, 2 * 2205);
    for (int i = 0; i < 2205; ++i)
        bytes += Le16(static_cast<std::uint16_t>(i % 2 ? 8000 : -8000));
    wave.Append(*Wave::Parse(bytes, nullptr));
    wave.AppendSilence(500);
    wave.TrimSilence(300, 5, 20);
    // 100 ms of sound, 5 ms before, 20 ms after (the last loud sample is kept).
    EXPECT_NEAR(wave.seconds(), 0.125, 0.001);
    EXPECT_EQ(wave.samples().front(), 0);
    EXPECT_EQ(wave.samples().back(), 0);

    Wave quiet(22050);
    quiet.AppendSilence(100);
    quiet.TrimSilence(300, 5, 20);
    EXPECT_EQ(quiet.samples().size(), 2205u) << "nothing loud: left as it is";
}
