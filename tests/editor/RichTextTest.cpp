// Splitting text for the layout keeps every character and format, and never adds a break to
// what is written.
#include "editor/RichText.h"
#include "editor/RtfReader.h"
#include "editor/RtfWriter.h"

#include <gtest/gtest.h>

namespace {

constexpr LayoutLimits kSmall{12, 5}; // 12 characters a paragraph, 5 without a blank

TEST(SplitLongLines, CutsOnlyWhereALimitIsPassed) {
    struct Case {
        QString text;
        QString split;
    };
    const Case cases[] = {
        {"", ""},
        {"abcde fg hij", "abcde fg hij"}, // at both limits
        {"abcdefgh", "abcde\nfgh"},       // a stretch without a blank
        {"ab\tcdefgh ij", "ab\tcdefg\nh ij"},
        {"ab cd ef gh ij kl", "ab cd ef gh \nij kl"}, // a long paragraph: after its last blank
        {"ab cdefg hijklmn", "ab cdefg \nhijkl\nmn"},
        {"ab\nabcdefgh\nabcdefgh", "ab\nabcde\nfgh\nabcde\nfgh"}, // each line on its own
        {QString("abcd") + QString::fromUtf8("😊") + "x",
         QString("abcd\n") + QString::fromUtf8("😊") + "x"}, // not inside a pair
    };
    for (const Case& c : cases) {
        QString text = c.text;
        const std::vector<qsizetype> breaks = SplitLongLines(text, kSmall);
        EXPECT_EQ(text, c.split) << c.text.toStdString();
        EXPECT_EQ(breaks.size(),
                  static_cast<std::size_t>(c.split.count(u'\n') - c.text.count(u'\n')))
            << c.text.toStdString();
        for (const qsizetype at : breaks)
            EXPECT_EQ(text[at], u'\n') << c.text.toStdString() << " at " << at;
    }
}

TEST(SplitLongParagraphs, PiecesKeepFormatsAndJoinAgainWhenWritten) {
    RichCharFormat bold, red;
    bold.bold = true;
    red.colour = 0xFF0000;
    RichParagraph paragraph;
    paragraph.alignment = RichAlignment::Center;
    paragraph.leftTwips = 100;
    AppendRun(paragraph, "aaaaaa", bold);
    AppendRun(paragraph, "bbb bbbbbbb", red);
    RichDocument document;
    document.paragraphs = {paragraph, RichParagraph{}};
    const QString before = document.PlainText();

    EXPECT_EQ(SplitLongParagraphs(document, kSmall), 2);
    ASSERT_EQ(document.paragraphs.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        const RichParagraph& piece = document.paragraphs[i];
        EXPECT_EQ(piece.joinsNext, i < 2) << i;
        EXPECT_EQ(piece.alignment, RichAlignment::Center);
        EXPECT_EQ(piece.leftTwips, 100);
        for (const RichRun& run : piece.runs)
            EXPECT_EQ(run.format, run.text.startsWith('a') ? bold : red) << run.text.toStdString();
    }
    EXPECT_EQ(document.paragraphs[0].PlainText(), "aaaaa");
    EXPECT_EQ(document.paragraphs[1].PlainText(), "abbb bbbbb");
    EXPECT_EQ(document.paragraphs[2].PlainText(), "bb");
    EXPECT_FALSE(document.paragraphs[3].joinsNext);
    EXPECT_EQ(document.PlainText(), before);

    // Written and read again: one paragraph as before, and the empty one after it.
    const RichDocument back = ReadRtf(WriteRtf(document)).value();
    ASSERT_EQ(back.paragraphs.size(), 2u);
    EXPECT_EQ(back.paragraphs[0].PlainText(), paragraph.PlainText());
    EXPECT_EQ(back.paragraphs[0].alignment, RichAlignment::Center);
    EXPECT_TRUE(back.paragraphs[1].runs.empty());
}

} // namespace
