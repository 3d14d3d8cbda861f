/*
 * Checks that remapping characters in a font's character map gives each changed code the glyph of
 * another character and leaves every other mapping alone. The tests cover the format 4 and format
 * 12 subtables the remap writes, the rule that a remap either succeeds whole or changes nothing,
 * the parsing of command-line mappings, the font the build installs as seen through Qt, and the
 * tool refusing bad mappings. kSchoolScript is shared by the remap test, the installed-font test
 * and the round-trip checks.
 */
#include "CharacterMap.h"
#include "FontTestSupport.h"
#include "FontToolError.h"
#include "SfntFont.h"

#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each pair gives the code that is changed first and the character whose glyph it takes second, so
// the five codes 0xB1 to 0xB5 all end up drawing the glyph of 's'.
const std::vector<CharacterRemap> kSchoolScript = {
    {0xB1, 's'}, {0xB2, 's'}, {0xB3, 's'},  {0xB4, 's'},    {0xB5, 's'},
    {0xAA, 't'}, {'&', 0xDF}, {'\\', 0xDF}, {0xEA, 0x20AC},
};

SfntFont Andika() {
    return SfntFont::Parse(ReadTestFile(ZELVORIN_FONT_ANDIKA_ITALIC));
}

// Maps one character to a glyph index through Qt's own cmap lookup, independent of ReadUnicodeMap.
quint32 QtGlyph(const QRawFont& font, char32_t c) {
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&c, 1));
    // Anything other than exactly one glyph counts as 0, the TrueType missing-glyph index, so a
    // shaping surprise fails like an unmapped character.
    return glyphs.size() == 1 ? glyphs.front() : 0;
}

} // namespace

TEST(CharacterMap, RemapPointsTargetsAtSourceGlyphsAndKeepsTheRest) {
    SfntFont font = Andika();
    const UnicodeMap before = ReadUnicodeMap(font);
    // A large map guards against the later comparisons passing on a nearly empty font.
    ASSERT_GT(before.size(), 500u);
    // Both subtables of the source font say the same for the BMP.
    for (const auto& [c, glyph] : ReadUnicodeMap(font, 4))
        ASSERT_EQ(before.at(c), glyph) << "U+" << std::hex << static_cast<unsigned>(c);

    RemapCharacters(font, kSchoolScript);
    const std::string bytes = font.Serialize();
    EXPECT_EQ(FontFileProblems(bytes), std::vector<std::string>{});
    const SfntFont reread = SfntFont::Parse(bytes);
    for (int format : {4, 12}) {
        UnicodeMap after = ReadUnicodeMap(reread, format);
        for (const CharacterRemap& r : kSchoolScript) {
            // operator[] makes a target the remap dropped read as glyph 0 and fail here instead of
            // throwing.
            EXPECT_EQ(after[r.target], before.at(r.source))
                << "format " << format << ", U+" << std::hex << static_cast<unsigned>(r.target);
            // Removing each checked target leaves only the untouched characters for the whole-map
            // comparison below.
            after.erase(r.target);
        }
        UnicodeMap expected = before;
        for (const CharacterRemap& r : kSchoolScript)
            expected.erase(r.target);
        if (format == 4)
            std::erase_if(expected, [](const auto& entry) { return entry.first >= 0xFFFF; });
        EXPECT_EQ(after, expected) << "format " << format;
    }
}

// Builds a cmap by hand from both subtable builders and reads each back, so the builders are
// checked apart from RemapCharacters.
TEST(CharacterMap, BuildsSubtablesThatReadBackForMixedRuns) {
    // A run of consecutive characters whose glyphs do not follow each other needs the glyph
    // array of format 4; one that does needs only a delta.
    const UnicodeMap map = {{'A', 10},  {'B', 11},   {'C', 12},   {'a', 40},    {'b', 7},
                            {'c', 300}, {0x20AC, 5}, {0xFFFE, 9}, {0x1F600, 77}};
    SfntFont font;
    std::string cmap;
    const std::string f4 = BuildFormat4(map), f12 = BuildFormat12(map);
    auto put16 = [&](std::uint16_t v) {
        cmap += static_cast<char>(v >> 8);
        cmap += static_cast<char>(v & 0xFF);
    };
    auto put32 = [&](std::uint32_t v) {
        put16(static_cast<std::uint16_t>(v >> 16));
        put16(static_cast<std::uint16_t>(v & 0xFFFF));
    };
    // cmap header: version 0, then two encoding records of platform, encoding and 32-bit offset;
    // header plus records take 4 + 2 * 8 = 20 bytes, so format 4 starts at 20 and format 12 right
    // after it.
    put16(0);
    put16(2);
    put16(3);
    put16(1);
    put32(20);
    put16(3);
    put16(10);
    put32(static_cast<std::uint32_t>(20 + f4.size()));
    cmap += f4 + f12;
    font.tables.push_back({"cmap", cmap});

    UnicodeMap basic = map;
    // U+1F600 lies outside the BMP, so only the format 12 subtable can carry it.
    basic.erase(0x1F600);
    EXPECT_EQ(ReadUnicodeMap(font, 4), basic);
    EXPECT_EQ(ReadUnicodeMap(font, 12), map);
}

TEST(CharacterMap, RefusesASourceWithoutGlyphAndLeavesTheFontAsItWas) {
    SfntFont font = Andika();
    const std::string before = font.Serialize();
    try {
        // The first pair is valid and the second asks for the glyph of U+E000, which this font
        // lacks; the whole call must fail.
        RemapCharacters(font, {{0xB1, 's'}, {0xB2, 0xE000}});
        ADD_FAILURE() << "no error";
    } catch (const FontToolError& e) {
        EXPECT_NE(std::string(e.what()).find("no glyph for U+E000"), std::string::npos) << e.what();
    }
    // Byte-for-byte equality shows the valid first pair was not applied before the error.
    EXPECT_EQ(font.Serialize(), before);

    SfntFont withoutCmap;
    // A font with a head table but no cmap has nothing to remap and must be refused.
    withoutCmap.tables.push_back({"head", std::string(54, '\0')});
    EXPECT_THROW(RemapCharacters(withoutCmap, kSchoolScript), FontToolError);
}

TEST(CharacterMap, ParsesMappingsAndRejectsBadOnes) {
    EXPECT_EQ(ParseCharacterRemap("B1=73"), (CharacterRemap{0xB1, 0x73}));
    EXPECT_EQ(ParseCharacterRemap("U+00EA=u+20ac"), (CharacterRemap{0xEA, 0x20AC}));
    // Each string lacks a part, has an extra one, uses a non-hex digit or the wrong separator, or
    // names a code point past U+10FFFF.
    for (const char* bad : {"", "B1", "B1=", "=73", "G1=73", "B1=73=74", "110000=73", "B1:73"}) {
        EXPECT_THROW(ParseCharacterRemap(bad), FontToolError) << '"' << bad << '"';
    }
}

// The font the build installs: every code the school-script shaping writes draws the letter it
// stands for.
TEST(CharacterMap, SchoolFontDrawsShapedCodesWithTheirLetters) {
    const QString path = QStringLiteral(ZELVORIN_PROGRAM_DIR "/bgi7/qkdosva.TTF");
    EXPECT_EQ(QtFamiliesOfFile(path.toStdString()), QStringList{"VA DER IV"});
    const QRawFont font(path, 40);
    ASSERT_TRUE(font.isValid());
    for (const CharacterRemap& r : kSchoolScript) {
        const quint32 glyph = QtGlyph(font, r.target);
        EXPECT_NE(glyph, 0u) << "U+" << std::hex << static_cast<unsigned>(r.target);
        EXPECT_EQ(glyph, QtGlyph(font, r.source))
            << "U+" << std::hex << static_cast<unsigned>(r.target);
    }
    // Without this, a font that drew every character with one glyph would pass the equality checks
    // above.
    EXPECT_NE(QtGlyph(font, 'o'), QtGlyph(font, 's'));
}

TEST(CharacterMap, ToolRejectsABadMappingAndWritesNothing) {
    QTemporaryDir folder;
    const QString out = folder.filePath("out.ttf");
    // One argument has the wrong separator; the other is well formed but names a source with no
    // glyph.
    for (const QStringList& extra : {QStringList{"B1-73"}, QStringList{"B1=E000"}}) {
        QProcess tool;
        tool.start(QStringLiteral(ZELVORIN_FONTRENAME),
                   QStringList{ZELVORIN_FONT_ANDIKA_ITALIC, out, "VA DER IV"} + extra);
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_NE(tool.exitCode(), 0) << extra.join(' ').toStdString();
        EXPECT_FALSE(tool.readAllStandardError().isEmpty());
        // A refused mapping must leave no output file behind.
        EXPECT_FALSE(QFile::exists(out));
    }
}
