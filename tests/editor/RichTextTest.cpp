// Splitting over-long paragraphs keeps every character and its format.
#include "editor/RichText.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitLongLines, BreaksOnlyLinesAboveTheLimit) {
    struct Case {
        QString text;
        int limit;
        QString split;
        int splits;
    };
    const Case cases[] = {
        {"", 8, "", 0},
        {"abcdefgh\nxy", 8, "abcdefgh\nxy", 0},
        {"abcdefghij", 8, "abcdefgh\nij", 1},
        {"abcdef ghij", 8, "abcdef \nghij", 1},   // after a blank near the end
        {"ab cdefghijk", 8, "ab cdefg\nhijk", 1}, // a blank too early is not used
        {"aaaaaaaaaaaaaaaaaaaa\n", 8, "aaaaaaaa\naaaaaaaa\naaaa\n", 2},
        {QString("abcdefg") + QString::fromUtf8("😊") + "x", 8,
         QString("abcdefg\n") + QString::fromUtf8("😊") + "x", 1}, // not inside a pair
    };
    for (const Case& c : cases) {
        QString text = c.text;
        EXPECT_EQ(SplitLongLines(text, c.limit), c.splits) << c.text.toStdString();
        EXPECT_EQ(text, c.split) << c.text.toStdString();
    }
}

TEST(SplitLongParagraphs, KeepsCharactersFormatsAndParagraphProperties) {
    RichCharFormat bold, red;
    bold.bold = true;
    red.colour = 0xFF0000;
    RichParagraph paragraph;
    paragraph.alignment = RichAlignment::Center;
    paragraph.leftTwips = 100;
    AppendRun(paragraph, "aaaaaa", bold);
    AppendRun(paragraph, "bbbbbbbbbbbbbbb", red);
    RichDocument document;
    document.paragraphs = {paragraph, RichParagraph{}};
    const QString before = paragraph.PlainText();

    EXPECT_EQ(SplitLongParagraphs(document, 8), 2);
    ASSERT_EQ(document.paragraphs.size(), 4u);
    QString joined;
    for (std::size_t i = 0; i < 3; ++i) {
        const RichParagraph& piece = document.paragraphs[i];
        EXPECT_LE(piece.PlainText().size(), 8);
        EXPECT_EQ(piece.alignment, RichAlignment::Center);
        EXPECT_EQ(piece.leftTwips, 100);
        joined += piece.PlainText();
        for (const RichRun& run : piece.runs)
            EXPECT_EQ(run.format, run.text.startsWith('a') ? bold : red) << run.text.toStdString();
    }
    EXPECT_EQ(joined, before);
    EXPECT_TRUE(document.paragraphs[3].runs.empty());
}

} // namespace
