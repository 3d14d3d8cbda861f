#include "history/WeakLetters.h"

#include <gtest/gtest.h>

namespace {

TEST(WeakestLetters, ByErrorRateThenSlownessWithEnoughKeys) {
    const std::vector<CharCount> totals = {
        {"a", 90, 10, 9000},  // 10 %, 100 ms a key
        {"s", 30, 10, 3000},  // 25 %
        {"d", 90, 10, 18000}, // 10 %, slower than "a"
        {"f", 3, 6, 300},     // 67 %, but only 9 keys
        {"g", 50, 0, 50000},  // no errors, very slow
        {"h", 50, 0, 5000},   // no errors
    };
    EXPECT_EQ(WeakestLetters(totals, 5), (std::vector<QString>{"s", "d", "a", "g", "h"}));
    EXPECT_EQ(WeakestLetters(totals, 2), (std::vector<QString>{"s", "d"}));
    EXPECT_EQ(WeakestLetters(totals, 1, 5), (std::vector<QString>{"f"}));
    EXPECT_TRUE(WeakestLetters({}, 5).empty());
    EXPECT_TRUE(WeakestLetters(totals, 0).empty());
}

} // namespace
