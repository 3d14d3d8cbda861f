/*
 * Checks NameTable parsing and serializing: round trips of real name tables, the record order and
 * string sharing that Serialize produces, format 1 language tags, refusal of damaged tables, and
 * which record Text picks for a name ID. Sorted puts records in a fixed order so round trips can
 * be compared whatever order Parse returns.
 */
#include "NameTable.h"
#include "FontTestSupport.h"
#include "FontToolError.h"
#include "SfntFont.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using Record = NameTable::Record;

std::vector<Record> Sorted(std::vector<Record> records) {
    // Orders by every field, so two lists with the same records compare equal however each is
    // ordered.
    std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        return std::tie(a.platform, a.encoding, a.language, a.nameId, a.bytes) <
               std::tie(b.platform, b.encoding, b.language, b.nameId, b.bytes);
    });
    return records;
}

} // namespace

TEST(FontNameTable, SourceFontNamesSurviveARoundTrip) {
    for (const char* path : {ZELVORIN_FONT_ANDIKA_REGULAR, ZELVORIN_FONT_DEJAVU_SANS}) {
        SCOPED_TRACE(path);
        const SfntFont font = SfntFont::Parse(ReadTestFile(path));
        const NameTable names = NameTable::Parse(font.Find("name")->data);
        ASSERT_FALSE(names.records.empty());
        const NameTable back = NameTable::Parse(names.Serialize());
        EXPECT_EQ(back.format, names.format);
        EXPECT_EQ(Sorted(back.records), Sorted(names.records));
    }
}

// The first and third records hold the same UTF-16 bytes, so Serialize must store that string
// once: 6 header bytes, 3 records of 12, then "A" (1) and "\0A" (2), 45 bytes in all.
TEST(FontNameTable, SerializeSortsRecordsAndStoresEqualStringsOnce) {
    NameTable names;
    names.records = {{3, 1, 0x409, 4, std::string("\0A", 2)},
                     {1, 0, 0, 1, "A"},
                     {3, 1, 0x409, 1, std::string("\0A", 2)}};
    const std::string data = names.Serialize();
    EXPECT_EQ(data.size(), 6 + 3 * 12 + 1 + 2u);
    const NameTable back = NameTable::Parse(data);
    ASSERT_EQ(back.records.size(), 3u);
    // Records come back sorted by platform first, then by name ID, so the Mac record leads and ID
    // 1 comes before ID 4.
    EXPECT_EQ(back.records[0].platform, 1);
    EXPECT_EQ(back.records[1].nameId, 1);
    EXPECT_EQ(back.records[2].nameId, 4);
    EXPECT_EQ(back.records[2].bytes, std::string("\0A", 2));
}

TEST(FontNameTable, FormatOneKeepsLanguageTags) {
    NameTable names;
    names.format = 1;
    names.records = {{3, 1, 0x8000, 1, std::string("\0B", 2)}};
    names.languageTags = {std::string("\0d\0e", 4)};
    const NameTable back = NameTable::Parse(names.Serialize());
    EXPECT_EQ(back.format, 1);
    EXPECT_EQ(back.records, names.records);
    EXPECT_EQ(back.languageTags, names.languageTags);
}

TEST(FontNameTable, ParseRefusesBrokenTables) {
    NameTable one;
    one.records = {{3, 1, 0x409, 1, std::string("\0A", 2)}};
    // The single-record table is 6 header bytes, one 12-byte record ending at byte 18, and 2
    // string bytes.
    const std::string good = one.Serialize();
    std::string badFormat = good;
    // Sets the format field to 2.
    badFormat[1] = 2;
    std::string stringOutside = good;
    stringOutside[6 + 11] = 9; // the string offset
    std::string moreRecords = good;
    // Claims 5 records where there is room for one.
    moreRecords[3] = 5;

    for (const std::string& data :
         {std::string("\0\0", 2), badFormat, stringOutside, moreRecords, good.substr(0, 17)}) {
        EXPECT_THROW(NameTable::Parse(data), FontToolError);
    }
}

TEST(FontNameTable, TextPrefersWindowsEnglishAndReadsMacRoman) {
    NameTable names;
    // Windows German and Windows English both name ID 1, Mac Roman names IDs 1 and 5, and ID 6
    // exists only in a Mac encoding other than Roman.
    names.records = {{1, 0, 0, 1, "Mac \x9A"},
                     {3, 1, 0x407, 1, std::string("\0D", 2)},
                     {3, 1, 0x409, 1, std::string("\0E", 2)},
                     {1, 0, 0, 5, "Version 1 \x80"},
                     {1, 7, 0, 6, "unreadable"}};
    // Windows US English wins over both Windows German and Mac.
    EXPECT_EQ(names.Text(1), "E");
    EXPECT_EQ(names.Text(5), "Version 1 Ä");
    // A record in an encoding that cannot be read gives no text rather than garbled text.
    EXPECT_EQ(names.Text(6), std::nullopt);
    EXPECT_EQ(names.Text(2), std::nullopt);
}
