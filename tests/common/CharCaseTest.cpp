/*
 * Checks the single-byte case mapping for Windows-1252 text. UpperChar and LowerChar must swap
 * each listed lower/upper pair, leave bytes without case unchanged, and change no other of the 256
 * byte values. The text helpers must apply the same byte-for-byte mapping to whole strings,
 * including when comparing them ignoring case.
 */
#include "CharCase.h"

#include <gtest/gtest.h>

TEST(CommonCharCase, PairsMapBothWays) {
    const std::pair<std::uint8_t, std::uint8_t> pairs[] = {
        {'a', 'A'},   {'z', 'Z'},   {0xE4, 0xC4}, {0xF6, 0xD6}, {0xFC, 0xDC}, // ä ö ü
        {0xE0, 0xC0}, {0xF8, 0xD8}, {0xFE, 0xDE},                             // à ø þ
        {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F},               // š œ ž ÿ
    };
    for (auto [lower, upper] : pairs) {
        SCOPED_TRACE(testing::Message() << std::hex << "0x" << int(lower) << " / 0x" << int(upper));
        EXPECT_EQ(UpperChar(lower), upper);
        EXPECT_EQ(LowerChar(upper), lower);
        // Mapping a byte that is already in the target case must leave it alone, so each pair is
        // checked four ways rather than two.
        EXPECT_EQ(UpperChar(upper), upper);
        EXPECT_EQ(LowerChar(lower), lower);
    }
}

TEST(CommonCharCase, CharactersWithoutCaseStay) {
    // ß, µ, ÷, ×, ª, º, the euro sign and the letters' neighbours in ASCII.
    const std::uint8_t stay[] = {0xDF, 0xB5, 0xF7, 0xD7, 0xAA, 0xBA, 0x80, '@', '[', '`', '{', '5'};
    for (std::uint8_t c : stay) {
        EXPECT_EQ(UpperChar(c), c) << "0x" << std::hex << int(c);
        EXPECT_EQ(LowerChar(c), c) << "0x" << std::hex << int(c);
    }
}

TEST(CommonCharCase, NoOtherByteChangesCase) {
    // 26 ASCII letters, 30 of à-þ, and š œ ž ÿ.
    int upperChanges = 0, lowerChanges = 0;
    for (int c = 0; c < 256; ++c) {
        // Each comparison adds 0 or 1, so each sum is the number of byte values the mapping
        // changes.
        upperChanges += UpperChar(static_cast<std::uint8_t>(c)) != c;
        lowerChanges += LowerChar(static_cast<std::uint8_t>(c)) != c;
    }
    // 26 + 30 + 4 = 60 in each direction, so a byte outside the pairs that gained a partner, such
    // as ß or ×, would raise the count.
    EXPECT_EQ(upperChanges, 60);
    EXPECT_EQ(lowerChanges, 60);
}

TEST(CommonCharCase, TextHelpers) {
    EXPECT_EQ(UpperText("Gr\xFC\xDF"
                        "e"),
              "GR\xDC\xDF"
              "E");
    EXPECT_EQ(LowerText("\xDC"
                        "BUNG"),
              "\xFC"
              "bung");
    EXPECT_TRUE(SameTextIgnoringCase("\xDC"
                                     "bung",
                                     "\xFC"
                                     "BUNG"));
    // Folding is byte for byte: ß has no upper-case byte, so it does not match "SS", and the
    // lengths differ as well.
    EXPECT_FALSE(SameTextIgnoringCase("Stra\xDF"
                                      "e",
                                      "STRASSE"));
    EXPECT_FALSE(SameTextIgnoringCase("abc", "ab"));
    EXPECT_TRUE(SameTextIgnoringCase("", ""));
}
