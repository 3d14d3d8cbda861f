// Cutting a recording at its pauses.
#include "speech/WavePauses.h"
#include "TemporaryProgramFolder.h"
#include "TestWaves.h"

#include <gtest/gtest.h>

namespace {

class WavePausesTest : public TemporaryProgramFolder {};

// Parses "path",start,end.
std::pair<long, long> Range(const std::string& line) {
    // The last two commas are searched from the right, so commas inside the quoted path do no
    // harm.
    const auto last = line.rfind(',');
    const auto before = line.rfind(',', last - 1);
    return {std::stol(line.substr(before + 1, last - before - 1)),
            std::stol(line.substr(last + 1))};
}

TEST_F(WavePausesTest, TwoWordsSplitAtThePause) {
    // 200 ms tone, 100 ms silence, 200 ms tone.
    const auto samples = Join(Join(Tone(4410), std::vector<int>(2205, 0)), Tone(4410));
    ASSERT_TRUE(WriteWave(root() + "two words.wav", samples));
    const TextList lines = SplitAtPauses(root() + "two words.wav", 2);
    ASSERT_EQ(lines.size(), 2u);
    const std::string quoted = std::string(1, '"').append(root()).append("two words.wav\",");
    // rfind with position 0 matches only at the start, so this checks that the line begins with
    // the quoted path and a comma.
    EXPECT_EQ(lines[0].rfind(quoted, 0), 0u) << lines[0];
    const auto [s1, e1] = Range(lines[0]);
    const auto [s2, e2] = Range(lines[1]);
    EXPECT_EQ(s1, 0);
    // The pieces touch, so no sample is lost or doubled at the cut.
    EXPECT_EQ(e1, s2);
    // The second piece starts at the end of the silence.
    EXPECT_GE(s2, 6400);
    EXPECT_LE(s2, 6620);
    EXPECT_EQ(e2, static_cast<long>(samples.size()));
}

TEST_F(WavePausesTest, WithoutAPauseOnePieceFromTheOnsetToTheEnd) {
    // A 10 ms gap is too short to split at.
    const auto samples = Join(Join(Tone(4410), std::vector<int>(220, 0)), Tone(4410));
    ASSERT_TRUE(WriteWave(root() + "w.wav", samples));
    const TextList lines = SplitAtPauses(root() + "w.wav", 2);
    ASSERT_EQ(lines.size(), 1u);
    const auto [start, end] = Range(lines[0]);
    // The onset may be found a few samples after the first one.
    EXPECT_LE(start, 9);
    EXPECT_EQ(end, static_cast<long>(samples.size()));
}

TEST_F(WavePausesTest, StereoSplitsOnTheFirstChannelAndEightBitStaysWhole) {
    std::vector<int> stereo;
    const auto left = Join(Join(Tone(4410), std::vector<int>(2205, 0)), Tone(4410));
    // The right channel is never quiet, so splitting at all shows that only the left channel
    // decides.
    const auto right = Tone(static_cast<int>(left.size())); // never quiet
    for (std::size_t i = 0; i < left.size(); ++i) {
        stereo.push_back(left[i]);
        stereo.push_back(right[i]);
    }
    ASSERT_TRUE(WriteWave(root() + "s.wav", stereo, 2));
    EXPECT_EQ(SplitAtPauses(root() + "s.wav", 2).size(), 2u);
    // Unlimited pieces: three tones, two pauses.
    const auto three = Join(left, Join(std::vector<int>(2205, 0), Tone(4410)));
    ASSERT_TRUE(WriteWave(root() + "three.wav", three));
    // A limit of 0 caps nothing: each of the two pauses makes a cut.
    EXPECT_EQ(SplitAtPauses(root() + "three.wav", 0).size(), 3u);

    std::vector<int> eight;
    for (int v : left)
        eight.push_back(128 + v / 256);
    ASSERT_TRUE(WriteWave(root() + "u8.wav", eight, 1, 8));
    const TextList lines = SplitAtPauses(root() + "u8.wav", 2);
    ASSERT_EQ(lines.size(), 1u);
    // The single piece still runs to the last frame.
    EXPECT_EQ(Range(lines[0]).second, static_cast<long>(eight.size()));
}

} // namespace
