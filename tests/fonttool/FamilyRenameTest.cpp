/*
 * Checks that renaming a font's family rewrites only the family-related name records, on the
 * Windows English and, where the font has them, Mac Roman English platforms, and leaves every
 * other table and name record as it was. The helpers pick records out of a parsed NameTable:
 * IsFamilyName sets apart the name IDs the rename may change, OtherRecords keeps the rest, and
 * Windows and Mac decode one record of a given ID as UTF-8. Other tests cover renaming twice,
 * building PostScript names and refusing unusable families.
 */
#include "FamilyRename.h"
#include "FontTestSupport.h"
#include "FontToolError.h"
#include "NameTable.h"
#include "NameText.h"
#include "SfntFont.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The name IDs the rename may touch; every other ID has to survive unchanged.
bool IsFamilyName(std::uint16_t id) {
    return (id >= 1 && id <= 4) || id == 6 || id == 16 || id == 17 || id == 18 || id == 21 ||
           id == 22;
}

std::vector<NameTable::Record> OtherRecords(const NameTable& names) {
    std::vector<NameTable::Record> out;
    std::copy_if(names.records.begin(), names.records.end(), std::back_inserter(out),
                 [](const auto& r) { return !IsFamilyName(r.nameId); });
    return out;
}

std::optional<std::string> Windows(const NameTable& names, std::uint16_t id) {
    for (const auto& r : names.records) {
        // Windows platform, Unicode BMP encoding, US English; the first matching record wins.
        if (r.platform == 3 && r.encoding == 1 && r.language == 0x409 && r.nameId == id) {
            return EncodeUtf8(DecodeUtf16Be(r.bytes));
        }
    }
    return std::nullopt;
}

std::optional<std::string> Mac(const NameTable& names, std::uint16_t id) {
    for (const auto& r : names.records) {
        // Macintosh platform, Roman encoding, English.
        if (r.platform == 1 && r.encoding == 0 && r.language == 0 && r.nameId == id) {
            return EncodeUtf8(DecodeMacRoman(r.bytes));
        }
    }
    return std::nullopt;
}

} // namespace

TEST(FontFamilyRename, RenamedFontsCarryExactlyTheNewFamily) {
    struct Case {
        const char* source;
        const char* family;
        const char* subfamily;
        const char* fullName;
        const char* postScript;
        bool macRecords;
    };
    // Each case names the expected subfamily, full name and PostScript name, and whether Mac
    // records should carry the family; the Cyrillic case expects none because Mac Roman cannot
    // encode it.
    const std::vector<Case> cases = {
        {ZELVORIN_FONT_ANDIKA_REGULAR, "RUDEV", "Regular", "RUDEV", "RUDEV-Regular", false},
        {ZELVORIN_FONT_ANDIKA_ITALIC, "VA DER IV", "Italic", "VA DER IV Italic", "VADERIV-Italic",
         false},
        // DejaVu calls its regular face "Book" and has Mac names and typographic names.
        {ZELVORIN_FONT_DEJAVU_SANS, "QK Mathe", "Regular", "QK Mathe", "QKMathe-Regular", true},
        {ZELVORIN_FONT_LIBERATION_SANS, "Lueckentext", "Regular", "Lueckentext",
         "Lueckentext-Regular", true},
        {ZELVORIN_FONT_DEJAVU_SANS, "Grundschrift Übung", "Regular", "Grundschrift Übung",
         "GrundschriftUebung-Regular", true},
        // Mac Roman has no Cyrillic: the Windows names alone must carry the family.
        {ZELVORIN_FONT_LIBERATION_SANS, "Шрифт Z", "Regular", "Шрифт Z", "Z-Regular", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " as " + c.family);
        const std::string source = ReadTestFile(c.source);
        SfntFont font = SfntFont::Parse(source);
        const NameTable before = NameTable::Parse(font.Find("name")->data);
        RenameFamily(font, c.family);
        const std::string written = font.Serialize();

        EXPECT_EQ(FontFileProblems(written), std::vector<std::string>{});
        const SfntFont result = SfntFont::Parse(written);
        for (const SfntFont::Table& table : result.tables) {
            // Every table except name and head must come out byte-identical to the source file.
            if (table.tag != "name" && table.tag != "head") {
                EXPECT_EQ(table.data, TableBytes(source, table.tag)) << table.tag;
            }
        }
        const std::string_view head = TableBytes(source, "head");
        // Only the first 12 bytes of head, which hold checkSumAdjustment at offset 8, may change
        // after the name table grows or shrinks.
        EXPECT_EQ(result.Find("head")->data.substr(12), head.substr(12));

        const NameTable names = NameTable::Parse(result.Find("name")->data);
        EXPECT_EQ(Windows(names, 1), c.family);
        EXPECT_EQ(Windows(names, 2), c.subfamily);
        EXPECT_EQ(Windows(names, 4), c.fullName);
        EXPECT_EQ(Windows(names, 6), c.postScript);
        // The unique ID only has to contain the full name, since the rename may add more to it.
        EXPECT_NE(Windows(names, 3).value_or("").find(c.fullName), std::string::npos);
        if (c.macRecords) {
            EXPECT_EQ(Mac(names, 1), c.family);
            EXPECT_EQ(Mac(names, 6), c.postScript);
        } else {
            EXPECT_EQ(Mac(names, 1), std::nullopt);
        }
        for (const auto& r : names.records) {
            const bool windows = r.platform == 3 && r.encoding == 1 && r.language == 0x409;
            const bool mac = r.platform == 1 && r.encoding == 0 && r.language == 0;
            // Family records may remain only for IDs up to 6 on the two English platforms, so
            // typographic and other-language family names must have been removed.
            EXPECT_TRUE(!IsFamilyName(r.nameId) || (r.nameId <= 6 && (windows || mac)))
                << "left over name " << r.nameId << " on platform " << r.platform;
        }
        // Records outside the family set must match the source in content and order.
        EXPECT_EQ(OtherRecords(names), OtherRecords(before));

        EXPECT_EQ(QtFamilies(written), QStringList{QString::fromUtf8(c.family)});
    }
}

// Renaming through an intermediate family must leave no trace, so both fonts serialize to the same
// bytes.
TEST(FontFamilyRename, RenamingTwiceGivesTheSameFontAsOnce) {
    SfntFont once = SfntFont::Parse(ReadTestFile(ZELVORIN_FONT_DEJAVU_SANS));
    SfntFont twice = once;
    RenameFamily(once, "QK Mathe");
    RenameFamily(twice, "Zwischenname");
    RenameFamily(twice, "QK Mathe");
    EXPECT_EQ(once.Serialize(), twice.Serialize());
}

TEST(FontFamilyRename, PostScriptNamesAreBareAsciiOfLimitedLength) {
    struct Case {
        const char* family;
        const char* subfamily;
        std::string expected;
    };
    // The cases show spaces and the characters ()[]{}<>/% dropped, German umlauts and ß written as
    // ae, oe, ue and ss, other non-ASCII dropped, and a 70-digit family cut to 55 so that 55 +
    // "-Regular" (8) gives exactly 63.
    const std::vector<Case> cases = {
        {"VA DER IV", "Regular", "VADERIV-Regular"},
        {"A(b)[c]{d}<e>/f%g", "Bold Italic", "Abcdefg-BoldItalic"},
        {"Größe Übung", "Italic", "GroesseUebung-Italic"},
        {"Schrift\u00A0Ω", "Regular", "Schrift-Regular"},
        {"0123456789012345678901234567890123456789012345678901234567890123456789", "Regular",
         "0123456789012345678901234567890123456789012345678901234-Regular"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        const std::string name = PostScriptName(c.family, c.subfamily);
        EXPECT_EQ(name, c.expected);
        EXPECT_LE(name.size(), 63u);
    }
    // Nothing of an all-Greek family survives as ASCII, so no PostScript name can be built.
    EXPECT_THROW(PostScriptName("Ωμέγα", "Regular"), FontToolError);
}

TEST(FontFamilyRename, RefusesUnusableFamiliesAndFontsWithoutNames) {
    SfntFont font = SfntFont::Parse(ReadTestFile(ZELVORIN_FONT_LIBERATION_SANS));
    const SfntFont original = font;
    // Empty, blank, invalid UTF-8, a control character, and a family that gives no PostScript
    // name; after each refusal the name table must be untouched.
    for (const char* family : {"", "   ", "Bad\xFF", "Tab\there", "Ωμέγα"}) {
        SCOPED_TRACE(family);
        EXPECT_THROW(RenameFamily(font, family), FontToolError);
        EXPECT_EQ(font.Find("name")->data, original.Find("name")->data);
    }
    std::erase_if(font.tables, [](const auto& t) { return t.tag == "name"; });
    EXPECT_THROW(RenameFamily(font, "Lueckentext"), FontToolError);
}
