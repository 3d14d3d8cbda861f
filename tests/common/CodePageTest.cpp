/*
 * Checks conversion between the DOS and Windows code pages and between Windows-1252 and Unicode.
 * The DOS table is repeated locally and compared entry by entry, and counts from converting all
 * 256 bytes show that no byte outside the table changes. Further tests cover the skip flag, the
 * 0x80–0x9F range of Windows-1252, a round trip of every byte through QString, the fallback for
 * characters without a byte, and DecodeTextFileBytes, which turns file contents that may be UTF-8
 * into Windows-1252.
 */
#include "CodePage.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Written out again here so that a slip in the library's table shows up as a difference.
const std::pair<int, int> kDosToWindows[] = {
    {0x80, 0xC7}, {0x81, 0xFC}, {0x82, 0xE9}, {0x83, 0xE2}, {0x84, 0xE4}, {0x85, 0xE0},
    {0x86, 0xE5}, {0x87, 0xE7}, {0x88, 0xEA}, {0x8A, 0xE8}, {0x8B, 0xEF}, {0x8C, 0xEE},
    {0x8D, 0xEC}, {0x8E, 0xC4}, {0x8F, 0xC5}, {0x90, 0xC9}, {0x91, 0xE6}, {0x92, 0xC6},
    {0x93, 0xF4}, {0x94, 0xF6}, {0x95, 0xF2}, {0x96, 0xFB}, {0x97, 0xF9}, {0x99, 0xD6},
    {0x9A, 0xDC}, {0x9E, 0xCF}, {0xA0, 0xE1}, {0xA1, 0xED}, {0xA2, 0xF3}, {0xA3, 0xFA},
    {0xA4, 0xF1}, {0xA5, 0xD1}, {0xA8, 0x8C}, {0xAE, 0xB6}, {0xB8, 0xCD}, {0xD0, 0xC0},
    {0xD3, 0xCA}, {0xD4, 0xD9}, {0xD5, 0xD2}, {0xD7, 0xC2}, {0xE1, 0xDF}, {0xF0, 0xC1},
    {0xF4, 0xDA}, {0xF5, 0xC8}, {0xF9, 0xB7},
};

// The byte at index i has the value i, so later checks can compare a position with its original
// value directly, as the change count and text[0x80] do.
std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

std::string Hex(std::string_view bytes) {
    std::string out;
    // Four bytes hold two hex digits, the space and the terminating null that snprintf writes.
    char buffer[4];
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", c);
        out += buffer;
    }
    return out;
}

} // namespace

TEST(CommonCodePage, DosTableEntriesMapBothWays) {
    // The count guards the local table itself, because the loop only checks entries that are
    // present and would miss a lost one.
    ASSERT_EQ(std::size(kDosToWindows), 45u);
    for (auto [dos, windows] : kDosToWindows) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << "DOS 0x" << dos << " / Windows 0x" << windows);
        EXPECT_EQ(DosToWindowsChar(static_cast<std::uint8_t>(dos)), windows);
        // WindowsToDosChar leaves 0xC7 unchanged, as the cedilla test shows, so this one entry is
        // only checked in the DOS direction.
        if (windows != 0xC7) {
            EXPECT_EQ(WindowsToDosChar(static_cast<std::uint8_t>(windows), false), dos);
        }
    }
}

TEST(CommonCodePage, OnlyTableBytesChange) {
    std::string text = AllBytes();
    // The return value is the number of changed bytes: exactly the 45 table entries.
    EXPECT_EQ(DosToWindows(text, false), 45);

    std::string windows = AllBytes();
    WindowsToDos(windows, false);
    int changed = 0;
    for (int b = 0; b < 256; ++b)
        changed += static_cast<std::uint8_t>(windows[b]) != b;
    // 44, one fewer than from DOS, because 0xC7 is not converted back.
    EXPECT_EQ(changed, 44);
}

TEST(CommonCodePage, CedillaOnlyConvertsFromDos) {
    std::string windows = "\xC7"
                          "a";
    WindowsToDos(windows, false);
    EXPECT_EQ(windows, "\xC7"
                       "a");
    EXPECT_EQ(WindowsToDosChar(0xC7, false), 0xC7);

    std::string dos = "\x80"
                      "a\x81";
    // Both DOS bytes change and the 'a' does not, so the count is 2.
    EXPECT_EQ(DosToWindows(dos, false), 2);
    EXPECT_EQ(dos, "\xC7"
                   "a\xFC");
}

TEST(CommonCodePage, SkipLeavesTextAlone) {
    std::string text = "\x84\x94\x81";
    // With the skip flag set nothing is converted in either direction, and the count is 0.
    EXPECT_EQ(DosToWindows(text, true), 0);
    WindowsToDos(text, true);
    EXPECT_EQ(text, "\x84\x94\x81");
    EXPECT_EQ(WindowsToDosChar(0xE4, true), 0xE4);
}

TEST(CommonCodePage, HighControlRangeUsesFullTable) {
    // Indexed by byte - 0x80. The five bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D map to the code point
    // of the same value, which lets them round-trip as well.
    const char32_t expected[32] = {
        U'€', 0x81, U'‚', U'ƒ', U'„', U'…', U'†', U'‡', U'ˆ', U'‰', U'Š',
        U'‹', U'Œ', 0x8D, U'Ž', 0x8F, 0x90, U'‘', U'’', U'“', U'”', U'•',
        U'–', U'—', U'˜', U'™', U'š', U'›', U'œ', 0x9D, U'ž', U'Ÿ',
    };
    for (int b = 0x80; b <= 0x9F; ++b) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
        EXPECT_EQ(Windows1252ToUnicode(static_cast<std::uint8_t>(b)), expected[b - 0x80]);
        EXPECT_EQ(UnicodeToWindows1252(expected[b - 0x80]), b);
    }
    // C1 controls whose byte holds a printable character have no byte of their own.
    EXPECT_EQ(UnicodeToWindows1252(0x80), -1);
    EXPECT_EQ(UnicodeToWindows1252(0x96), -1);
    // A code point above 0xFF without a table entry also gives -1.
    EXPECT_EQ(UnicodeToWindows1252(0x100), -1);
}

TEST(CommonCodePage, EveryByteSurvivesUnicodeRoundTrip) {
    const std::string bytes = AllBytes();
    const QString text = FromWindows1252(bytes);
    // Exactly 256 QChars means every byte decodes to one UTF-16 unit, with none dropped or
    // expanded.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0xE4], QChar(0xE4));
    // Because the bytes without a character of their own decode to themselves, all 256 bytes come
    // back unchanged.
    EXPECT_EQ(ToWindows1252(text), bytes);
}

TEST(CommonCodePage, UnmappableCharactersBecomeFallback) {
    // The emoji is a surrogate pair: one character, one fallback.
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("a\u0141b\U0001F600c")), "a?b?c");
    // The second argument replaces the default '?' as the fallback byte.
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("\u0141"), '#'), "#");
}

TEST(CommonCodePage, DecodeTextFileBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string expected;
    };
    // Valid UTF-8 is converted: a leading BOM is dropped, decomposed umlauts are composed, and
    // characters without a byte become '?'. Any invalid sequence, as in the six cases before
    // "empty", leaves the whole input unchanged, even valid sequences before it.
    const Case cases[] = {
        {"plain ASCII", "Haus\r\n", "Haus\r\n"},
        {"Windows-1252 umlauts",
         "Gr\xFC\xDF"
         "e \x80",
         "Gr\xFC\xDF"
         "e \x80"},
        {"UTF-8 umlauts",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xFC\xDF"
         "e"},
        {"UTF-8 euro and dash", "5 \xE2\x82\xAC \xE2\x80\x93 x", "5 \x80 \x96 x"},
        {"BOM with ASCII",
         "\xEF\xBB\xBF"
         "abc",
         "abc"},
        {"BOM with umlaut", "\xEF\xBB\xBF\xC3\x84", "\xC4"},
        {"BOM only", "\xEF\xBB\xBF", ""},
        {"UTF-8 without Windows-1252 byte",
         "\xC5\x81"
         "odz",
         "?odz"},
        {"decomposed umlaut",
         "U\xCC\x88"
         "bung",
         "\xDC"
         "bung"},
        {"invalid continuation", "\xC3\x28", "\xC3\x28"},
        {"valid then invalid", "\xC3\xA4 \xE4", "\xC3\xA4 \xE4"},
        {"truncated at end", "ab\xC3", "ab\xC3"},
        {"overlong slash", "\xC0\xAF", "\xC0\xAF"},
        {"encoded surrogate", "\xED\xA0\x80", "\xED\xA0\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},
        {"empty", "", ""},
    };
    // Hex prints the input bytes, so a failing case shows exactly what was decoded.
    for (const Case& c : cases)
        EXPECT_EQ(DecodeTextFileBytes(c.bytes), c.expected) << c.what << ": " << Hex(c.bytes);
}
