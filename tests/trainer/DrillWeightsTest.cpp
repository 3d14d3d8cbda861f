// Drill letters weighted by the learner's mistakes: the weights from the letter totals and the
// draw, checked over many letters with a fixed seed.
#include "trainer/DrillWeights.h"

#include <gtest/gtest.h>
#include <map>

namespace {

CharCount Count(const char* utf8, int right, int wrong, qint64 rightMs = 0) {
    CharCount c;
    c.character = QString::fromUtf8(utf8);
    c.right = right;
    c.wrong = wrong;
    c.rightMs = rightMs;
    return c;
}

TEST(DrillWeights, ErrorsAndSlowLettersWeighMore) {
    // A: half wrong; S: no errors, usual speed; D: no errors, twice as slow; F: both cases
    // counted together (1 wrong of 4); G never typed; "Ö" matched by its small letter.
    const std::vector<CharCount> totals = {Count("A", 5, 5, 1500),  Count("S", 10, 0, 3000),
                                           Count("D", 10, 0, 6000), Count("F", 2, 0, 600),
                                           Count("f", 1, 1, 300),   Count("ö", 3, 0, 900)};
    const auto w = DrillLetterWeights("ASDFG\xD6", totals);
    ASSERT_EQ(w.size(), 6u);
    EXPECT_DOUBLE_EQ(w[0], 1 + 8 * 0.5);
    EXPECT_DOUBLE_EQ(w[1], 1);
    EXPECT_DOUBLE_EQ(w[2], 1 + 3 * 1.0);
    EXPECT_DOUBLE_EQ(w[3], 1 + 8 * 0.25);
    EXPECT_DOUBLE_EQ(w[4], 1);
    EXPECT_DOUBLE_EQ(w[5], 1);
    // Nothing known: every letter as likely.
    EXPECT_EQ(DrillLetterWeights("ASD", {}), (std::vector<double>{1, 1, 1}));
    // Always wrong and very slow stays within bounds.
    EXPECT_DOUBLE_EQ(DrillLetterWeights("ASD", {Count("A", 1, 99, 100000), Count("S", 10, 0, 1000),
                                                Count("D", 10, 0, 1000)})[0],
                     10);
}

TEST(DrillWeights, DrawsByWeightEveryLetterNeverTwiceInARow) {
    const std::string set = "ASDFGHJKL\xD6";
    const auto weights = DrillLetterWeights(
        set, {Count("K", 10, 10, 3000), Count("A", 20, 0, 6000), Count("S", 20, 0, 6000)});
    std::minstd_rand random(20240501u);
    std::map<int, int> drawn;
    int previous = 0;
    constexpr int Draws = 10000;
    for (int i = 0; i < Draws; ++i) {
        const int p = DrawWeightedPosition(random, weights, previous);
        ASSERT_GE(p, 1);
        ASSERT_LE(p, static_cast<int>(set.size()));
        ASSERT_NE(p, previous) << "draw " << i;
        ++drawn[p];
        previous = p;
    }
    // K (half wrong: weight 5) against L (never typed: 1) and A (error-free: 1).
    const int k = drawn[8], l = drawn[9], a = drawn[1];
    EXPECT_GT(k, 3 * l) << k << " against " << l;
    EXPECT_GT(k, 3 * a) << k << " against " << a;
    for (int p = 1; p <= static_cast<int>(set.size()); ++p)
        EXPECT_GT(drawn[p], Draws / 40) << "letter " << set[static_cast<size_t>(p - 1)];
    // A letter after a wrong key (previous 100) may come again; a set of one letter always
    // gives it.
    std::minstd_rand again(7u);
    EXPECT_EQ(DrawWeightedPosition(again, {1.0}, 1), 1);
    std::map<int, int> afterWrong;
    for (int i = 0; i < 1000; ++i)
        ++afterWrong[DrawWeightedPosition(again, {1.0, 1.0}, 100)];
    EXPECT_GT(afterWrong[1], 400);
    EXPECT_GT(afterWrong[2], 400);
}

} // namespace
