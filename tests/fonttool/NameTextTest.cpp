/*
 * Checks the text conversions used for font names: strict UTF-8 decoding with encoding back,
 * UTF-16 big-endian with surrogate pairs and replacement of broken units, and Mac Roman in both
 * directions.
 */
#include "NameText.h"

#include <gtest/gtest.h>

TEST(FontNameText, Utf8DecodingAcceptsWellFormedTextOnly) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::u32string> expected;
    };
    // Every malformed UTF-8 form must give nullopt instead of a replacement character, unlike
    // UTF-16 decoding.
    const std::vector<Case> cases = {
        {"ascii", "QK Mathe", U"QK Mathe"},
        {"umlauts", "Übung ß", U"Übung ß"},
        {"beyond the BMP", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"empty", "", U""},
        {"stray continuation", "a\x80", std::nullopt},
        {"truncated sequence", "\xC3", std::nullopt},
        {"truncated in the middle", "\xE2\x82x", std::nullopt},
        {"overlong", "\xC0\xAF", std::nullopt},
        {"surrogate", "\xED\xA0\x80", std::nullopt},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
        {"Windows-1252 byte", "\xFC", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeUtf8(c.text), c.expected);
        if (c.expected) {
            // Each accepted string must encode back to exactly the bytes it came from.
            EXPECT_EQ(EncodeUtf8(*c.expected), c.text);
        }
    }
}

TEST(FontNameText, Utf16BigEndianUsesSurrogatePairs) {
    EXPECT_EQ(EncodeUtf16Be(U"Aü"), std::string("\0A\0\xFC", 4));
    EXPECT_EQ(EncodeUtf16Be(U"\U0001F600"), std::string("\xD8\x3D\xDE\x00", 4));
    EXPECT_EQ(DecodeUtf16Be(std::string("\xD8\x3D\xDE\x00", 4)), U"\U0001F600");
    // Each lone surrogate and a dangling odd byte become U+FFFD, and decoding goes on after it.
    EXPECT_EQ(DecodeUtf16Be(std::string("\0A\xDC\x00", 4)), U"A\uFFFD"); // lone low surrogate
    EXPECT_EQ(DecodeUtf16Be(std::string("\xD8\x3D\0A", 4)), U"\uFFFDA"); // lone high surrogate
    EXPECT_EQ(DecodeUtf16Be(std::string("\0A\0", 3)), U"A\uFFFD");       // odd length
}

TEST(FontNameText, MacRomanCoversGermanTextAndRefusesTheRest) {
    EXPECT_EQ(EncodeMacRoman(U"Äöüß €"), "\x80\x9A\x9F\xA7 \xDB");
    // One character without a Mac Roman byte fails the whole string.
    EXPECT_EQ(EncodeMacRoman(U"Шрифт"), std::nullopt);
    EXPECT_EQ(DecodeMacRoman("\x80\x9A\x9F\xA7"), U"Äöüß");
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    // Decoding all 256 bytes and encoding them back gives the bytes unchanged, so each byte has
    // its own character.
    EXPECT_EQ(EncodeMacRoman(DecodeMacRoman(all)), all);
}
