// The chooser's text rules and its font file.
#include "chooser/ChooserRules.h"
#include "chooser/ChooserFonts.h"
#include "common/FileLayer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The cases show that the text after the last dot counts, compared without regard to case, and
// passes when it is a leading part of txt or fin, the empty one after "i." included. "y.in" fails
// though "in" lies inside fin, and a dot in a folder part such as "Teil.2\\ohne" gives no
// extension.
TEST(ChooserRules, AcceptedExtensionsUseTheSubstringRule) {
    struct {
        const char* name;
        bool accepted;
    } cases[] = {{"a.txt", true},      {"A.TXT", true}, {"b.fin", true}, {"c.doc", false},
                 {"d.rtf", false},     {"e.t", true},   {"f.tx", true},  {"g.f", true},
                 {"h.fi", true},       {"i.", true},    {"ohne", false}, {"Teil.2\\ohne", false},
                 {"x.txt.bak", false}, {"y.in", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsAcceptedExtension(c.name), c.accepted) << c.name;
}

// NumberedEntry takes a zero-based index and prints index plus one, zero-padded to the digits of
// the count, then three spaces: index 0 of 59 gives "01", index 149 of 150 gives "150". EntryText
// strips that prefix and keeps the text's own spaces.
TEST(ChooserRules, NumbersArePaddedToTheDigitsOfTheCount) {
    EXPECT_EQ(NumberedEntry(0, 9, "eins"), "1   eins");
    EXPECT_EQ(NumberedEntry(0, 59, "a"), "01   a");
    EXPECT_EQ(NumberedEntry(58, 59, "a"), "59   a");
    EXPECT_EQ(NumberedEntry(0, 150, "a"), "001   a");
    EXPECT_EQ(NumberedEntry(149, 150, ""), "150   ");
    EXPECT_EQ(EntryText(NumberedEntry(6, 150, "Der  Hund ")), "Der  Hund ");
    // Under 60 lines give two columns, 60 to 89 three, 90 and more four; zero lines still give
    // two.
    for (auto [count, columns] : {std::pair{0, 2}, {59, 2}, {60, 3}, {89, 3}, {90, 4}, {50000, 4}})
        EXPECT_EQ(LineListColumns(count), columns) << count;
}

// Entries are never cut: fewer columns when the widest would not fit, one at the least.
TEST(ChooserRules, FewerColumnsWhenEntriesWouldBeCut) {
    // A count is kept while count times widest fits the width: 4 × 250 = 1000 fits exactly, 4 ×
    // 300 = 1200 does not, so 3 × 300 = 900 gives 3; 2 × 401 = 802 exceeds 800 and leaves 1.
    // Widest 0 in width 0 keeps 2, and a request of 0 still yields 1.
    const struct {
        int columns, widest, width, fitting;
    } cases[] = {{2, 300, 800, 2},  {2, 401, 800, 1},   {4, 250, 1000, 4}, {4, 300, 1000, 3},
                 {4, 600, 1000, 1}, {3, 2000, 1000, 1}, {2, 0, 0, 2},      {0, 10, 100, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(FittingColumns(c.columns, c.widest, c.width), c.fitting)
            << c.columns << " columns, widest " << c.widest << " in " << c.width;
}

TEST(ChooserRules, RememberedLineTakesTheFirstDigits) {
    // Entries read name=line with a one-based line; the quoted entry holds '=' in its name, and
    // the last entry has no '=' yet does not disturb the lookups.
    const std::vector<std::string> entries = {"Klasse 2\\a.txt=3",
                                              "\"Klasse 2\\b=c.txt\"=0012x7",
                                              "Klasse 3\\kaputt.txt=abc",
                                              "Klasse 3\\null.txt=0",
                                              "Klasse 3\\riesig.txt=99999999999999",
                                              "M\xFC"
                                              "ll"};
    // Names match without regard to case and only leading digits count, so "0012x7" reads 12 and
    // gives 11; no digits, a stored 0, a number too large for an int, a missing name and an empty
    // name all give 0.
    struct {
        const char* name;
        int line;
    } cases[] = {{"Klasse 2\\a.txt", 2},     {"KLASSE 2\\A.TXT", 2},
                 {"Klasse 2\\b=c.txt", 11},  {"Klasse 3\\kaputt.txt", 0},
                 {"Klasse 3\\null.txt", 0},  {"Klasse 3\\riesig.txt", 0},
                 {"Klasse 9\\fehlt.txt", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RememberedLine(entries, c.name), c.line) << c.name;
}

// "#~" at the start marks a comment; a '#' elsewhere, even after "~", makes a setting; plain lines
// are text.
TEST(ChooserRules, HashLinesAreSettingsOrComments) {
    EXPECT_EQ(KindOfLine("#Tempo=3"), LineKind::Setting);
    EXPECT_EQ(KindOfLine("#~ Hinweis"), LineKind::Comment);
    EXPECT_EQ(KindOfLine("~ vor # danach"), LineKind::Setting);
    EXPECT_EQ(KindOfLine("Der Hund bellt."), LineKind::Text);
    // The three spaces, the comma and the '!' make five.
    EXPECT_EQ(SeparatorCount("Der Hund, der bellt!"), 5);
}

// The "bgi7" folder does not exist yet, so the save must create it. The third family holds a comma
// and quotes the line format must keep, and the second slot's default colour must come back equal
// too.
TEST(ChooserFonts, ReadsTheThreeLinesItWrites) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/bgi7/auswahlfonts.txt";
    std::array<ChooserFont, 3> fonts;
    fonts[0].font = QFont("Liberation Sans");
    fonts[0].font.setPixelSize(16);
    fonts[0].color = QColor(0, 0, 128);
    fonts[1].font = QFont("DejaVu Sans");
    fonts[1].font.setPixelSize(22);
    fonts[1].font.setBold(true);
    fonts[1].font.setItalic(true);
    fonts[2].font = QFont("Andika, \"neu\"");
    fonts[2].font.setPixelSize(30);
    fonts[2].color = QColor(200, 10, 20);
    ASSERT_TRUE(SaveChooserFonts(path, fonts));
    const auto read = LoadChooserFonts(path);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(read[i]) << i;
        EXPECT_EQ(read[i]->font.family(), fonts[i].font.family()) << i;
        EXPECT_EQ(read[i]->font.pixelSize(), fonts[i].font.pixelSize()) << i;
        EXPECT_EQ(read[i]->font.bold(), fonts[i].font.bold()) << i;
        EXPECT_EQ(read[i]->font.italic(), fonts[i].font.italic()) << i;
        EXPECT_EQ(read[i]->color, fonts[i].color) << i;
    }
}

// The good line shows the conversions: Font.Height -19 becomes pixel size 19, clNavy becomes (0,
// 0, 128), [fsBold] sets bold. Each bad line lacks the header, leaves a quote open, has a
// non-numeric, zero or missing height, or an oversized colour.
TEST(ChooserFonts, GarbledLinesLeaveTheirListAlone) {
    const std::string good = "object Font_label: TLabel,Font.Charset = DEFAULT_CHARSET,"
                             "Font.Color = clNavy,Font.Height = -19,Font.Name = 'Arial',"
                             "Font.Style = [fsBold],end";
    const auto parsed = ParseFontLine(good);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->font.family(), "Arial");
    EXPECT_EQ(parsed->font.pixelSize(), 19);
    EXPECT_TRUE(parsed->font.bold());
    EXPECT_EQ(parsed->color, QColor(0, 0, 128));
    for (const char* bad :
         {"", "Unsinn", "object x,\"offen", "object x,Font.Height = -abc,Font.Name = 'A'",
          "object x,Font.Height = 0,Font.Name = 'A'", "object x,Font.Name = 'A'",
          "object x,Font.Height = -12,Font.Name = 'A',Font.Color = 99999999999"})
        EXPECT_FALSE(ParseFontLine(bad)) << bad;
    // First line garbled, second good, third absent: each slot is read on its own, so only slot 1
    // is filled, and a missing file fills none.
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/f.txt";
    ASSERT_TRUE(WriteFileAtomic(path, "\x01\x02\xFF\r\n" + good + "\r\n"));
    const auto read = LoadChooserFonts(path);
    EXPECT_FALSE(read[0]);
    EXPECT_TRUE(read[1]);
    EXPECT_FALSE(read[2]);
    EXPECT_FALSE(LoadChooserFonts(path + ".fehlt")[0]);
}

} // namespace
