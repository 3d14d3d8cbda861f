// Cutting the silence keeps every loud sample and a margin around them.
#include "recorder/SilenceTrim.h"

#include <gtest/gtest.h>

namespace {

// silence, then `loud` samples of the given value, then silence.
std::vector<std::int16_t> Signal(std::size_t before, std::size_t loud, std::int16_t value,
                                 std::size_t after) {
    std::vector<std::int16_t> s(before, 3); // a little hiss, below the threshold
    s.insert(s.end(), loud, value);
    s.insert(s.end(), after, -3);
    return s;
}

TEST(SilenceTrimTest, KeepsTheSoundWithAMarginClampedToTheRecording) {
    const struct {
        const char* name;
        std::vector<std::int16_t> samples;
        std::size_t begin, end; // expected; begin == end for "nothing heard"
    } cases[] = {
        {"middle", Signal(1000, 50, 4000, 1000), 1000 - 100, 1050 + 100},
        {"at the start", Signal(0, 50, 4000, 1000), 0, 150},
        {"at the end", Signal(1000, 50, 4000, 0), 900, 1050},
        {"short margins both sides", Signal(30, 10, -4000, 20), 0, 60},
        {"most negative sample", Signal(500, 1, -32768, 500), 400, 601},
        {"exactly the threshold is silence", Signal(500, 10, 500, 500), 0, 0},
        {"one above is sound", Signal(500, 10, -501, 500), 400, 610},
        {"all silence", Signal(2000, 0, 0, 0), 0, 0},
        {"empty", {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SoundRange range = FindSoundRange(c.samples, 500, 100);
        if (c.begin == c.end) {
            EXPECT_TRUE(range.Empty());
            continue;
        }
        EXPECT_EQ(range.begin, c.begin);
        EXPECT_EQ(range.end, c.end);
    }
}

// Two words with a pause between them stay one recording: only the ends are cut.
TEST(SilenceTrimTest, KeepsPausesBetweenWords) {
    auto samples = Signal(5000, 300, 2000, 4000);
    const auto second = Signal(0, 300, -2000, 5000);
    samples.insert(samples.end(), second.begin(), second.end());
    const SoundRange range = FindSoundRange(samples);
    EXPECT_EQ(range.begin, 5000 - SilenceMargin);
    EXPECT_EQ(range.end, 5000 + 300 + 4000 + 300 + SilenceMargin);
}

} // namespace
