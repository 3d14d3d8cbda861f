/*
 * Checks SfntFont's table checksum, its round trip of real fonts, the layout Serialize writes, and
 * the damaged inputs Parse refuses with a message. RawFont builds headers and directories by hand
 * for the refusal cases, MinimalHead gives a head table Parse accepts, and FontFileProblems checks
 * the bytes Serialize writes.
 */
#include "SfntFont.h"
#include "FontTestSupport.h"
#include "FontToolError.h"

#include <gtest/gtest.h>

namespace {

struct RawTable {
    std::string tag;
    std::uint32_t offset, length;
};

void PutWord(std::string& d, std::size_t at, std::uint32_t v) {
    // Writes big-endian into bytes that must already exist at at to at + 3.
    for (int i = 3; i >= 0; --i, v >>= 8) {
        d[at + i] = static_cast<char>(v & 0xFF);
    }
}

// A header and directory as given, followed by zeros up to size bytes.
std::string RawFont(std::uint32_t version, const std::vector<RawTable>& tables, std::size_t size) {
    // Sized for the whole directory first so every entry can be written, then cut to size, which
    // may truncate the directory on purpose.
    std::string d(std::max(size, 12 + 16 * tables.size()), '\0');
    PutWord(d, 0, version);
    // Only the low byte of numTables is set, which covers the small counts these tests use.
    d[5] = static_cast<char>(tables.size());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        d.replace(12 + 16 * i, 4, tables[i].tag);
        PutWord(d, 12 + 16 * i + 8, tables[i].offset);
        PutWord(d, 12 + 16 * i + 12, tables[i].length);
    }
    d.resize(size);
    return d;
}

std::string MinimalHead() {
    std::string head(54, '\0');
    PutWord(head, 0, 0x00010000);
    PutWord(head, 8, 0x12345678); // stale adjustment, must be replaced
    // The head magic number Parse checks.
    PutWord(head, 12, 0x5F0F3CF5);
    return head;
}

const std::vector<std::string> kSourceFonts = {
    ZELVORIN_FONT_ANDIKA_REGULAR, ZELVORIN_FONT_ANDIKA_ITALIC, ZELVORIN_FONT_DEJAVU_SANS,
    ZELVORIN_FONT_LIBERATION_SANS};

} // namespace

TEST(SfntFont, ChecksumSumsBigEndianWordsWithZeroPadding) {
    EXPECT_EQ(SfntFont::Checksum(""), 0u);
    EXPECT_EQ(SfntFont::Checksum(std::string("\0\0\0\1\0\0\0\2", 8)), 3u);
    // A short tail is padded with zeros on the right, so one byte 0x01 counts as 0x01000000.
    EXPECT_EQ(SfntFont::Checksum("\x01"), 0x01000000u);
    EXPECT_EQ(SfntFont::Checksum(std::string("\0\0\0\1\xAB\xCD", 6)), 0xABCD0001u);
    // The sum is taken modulo 2^32: 0xFFFFFFFF + 2 gives 1.
    EXPECT_EQ(SfntFont::Checksum(std::string("\xFF\xFF\xFF\xFF\0\0\0\2", 8)), 1u); // wraps
}

TEST(SfntFont, RoundTripOfSourceFontsKeepsTablesAndGivesValidChecksums) {
    for (const std::string& path : kSourceFonts) {
        SCOPED_TRACE(path);
        const std::string source = ReadTestFile(path);
        const SfntFont font = SfntFont::Parse(source);
        const std::string written = font.Serialize();
        EXPECT_EQ(FontFileProblems(written), std::vector<std::string>{});

        const SfntFont again = SfntFont::Parse(written);
        ASSERT_EQ(again.tables.size(), font.tables.size());
        for (const SfntFont::Table& table : font.tables) {
            SCOPED_TRACE(table.tag);
            ASSERT_NE(again.Find(table.tag), nullptr);
            // Parse keeps every table, head included, exactly as it stood in the file.
            EXPECT_EQ(std::string(TableBytes(source, table.tag)), table.data);
            if (table.tag == "head") {
                // Only checkSumAdjustment may differ.
                EXPECT_EQ(again.Find("head")->data.substr(0, 8), table.data.substr(0, 8));
                EXPECT_EQ(again.Find("head")->data.substr(12), table.data.substr(12));
            } else {
                EXPECT_EQ(again.Find(table.tag)->data, table.data);
            }
        }
    }
}

TEST(SfntFont, SerializePadsOddTablesSortsTheDirectoryAndKeepsDataOrder) {
    SfntFont font;
    font.tables = {{"zzzz", "a"}, {"head", MinimalHead()}, {"abcd", "12345"}, {"mmmm", ""}};
    const std::string bytes = font.Serialize();
    EXPECT_EQ(FontFileProblems(bytes), std::vector<std::string>{});
    // The directory is sorted by tag: "abcd" first and "zzzz" in the fourth entry.
    EXPECT_EQ(bytes.substr(12, 4), "abcd");
    EXPECT_EQ(bytes.substr(12 + 3 * 16, 4), "zzzz");

    const SfntFont back = SfntFont::Parse(bytes);
    ASSERT_EQ(back.tables.size(), 4u);
    // Parse lists tables in the order they were given to Serialize, not in directory order.
    EXPECT_EQ(back.tables[0].tag, "zzzz");
    EXPECT_EQ(back.tables[0].data, "a");
    EXPECT_EQ(back.Find("abcd")->data, "12345");
    EXPECT_EQ(back.Find("mmmm")->data, "");
}

TEST(SfntFont, SerializeRefusesDuplicateAndMalformedTags) {
    SfntFont twice;
    twice.tables = {{"head", MinimalHead()}, {"head", MinimalHead()}};
    EXPECT_THROW(twice.Serialize(), FontToolError);
    SfntFont shortTag;
    shortTag.tables = {{"head", MinimalHead()}, {"cvt", "x"}};
    EXPECT_THROW(shortTag.Serialize(), FontToolError);
    // A font with no tables cannot be written.
    EXPECT_THROW(SfntFont{}.Serialize(), FontToolError);
}

TEST(SfntFont, ParseRefusesWhatIsNotASoundFont) {
    const std::string real = ReadTestFile(ZELVORIN_FONT_LIBERATION_SANS);
    const std::string head = MinimalHead();
    // A 12-byte header and one 16-byte entry end at 28, where a 54-byte head is appended.
    std::string withHead = RawFont(0x00010000, {{"head", 28, 54}}, 28);
    withHead += head;
    std::string badMagic = withHead;
    // Byte 12 of head is the first byte of its magic number.
    badMagic[28 + 12] = 'x';

    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"empty", "", "not a font"},
        {"text file", "Dies ist nur eine Textdatei.\r\nZweite Zeile\r\n", "not a TrueType"},
        {"collection", RawFont(0x74746366, {}, 32), "collections"},
        {"no tables", RawFont(0x00010000, {}, 12), "no tables"},
        {"truncated directory", real.substr(0, 40), "truncated table directory"},
        {"table beyond the file", real.substr(0, 4000), "beyond the end of the file"},
        {"offset overflow", RawFont(0x00010000, {{"head", 0xFFFFFFF0u, 0x20}}, 64), "beyond"},
        {"table in directory", RawFont(0x00010000, {{"head", 4, 54}}, 80), "overlaps"},
        {"duplicate", RawFont(0x00010000, {{"head", 44, 4}, {"head", 44, 4}}, 48), "twice"},
        {"no head", RawFont(0x00010000, {{"name", 28, 4}}, 32), "no 'head'"},
        {"short head", RawFont(0x00010000, {{"head", 28, 20}}, 48), "damaged 'head'"},
        {"bad head magic", badMagic, "damaged 'head'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SfntFont::Parse(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const FontToolError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The same layout with an intact head parses, so each refused case fails only for its own
    // defect.
    EXPECT_NO_THROW(SfntFont::Parse(withHead));
}
