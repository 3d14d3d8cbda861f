// RTF written by us reads back to the same document, through a QTextDocument as well, and
// hand-written files in the style of the platform's rich edit control survive a round trip.
#include "editor/RichTextDocument.h"
#include "editor/RtfReader.h"
#include "editor/RtfWriter.h"

#include <QTextDocument>
#include <gtest/gtest.h>
#include <string>

namespace {

RichDocument MustRead(std::string_view rtf) {
    auto document = ReadRtf(rtf);
    EXPECT_TRUE(document.has_value()) << rtf;
    return document.value_or(RichDocument{});
}

// Fixtures as the rich edit control writes them: header, tables, \viewkind4\uc1\pard, \cf, \fs.
const char* const kFixtures[] = {
    // a dictation with sentence ends and a gap in red
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 "
    "Courier New;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs20 Im Garten \\'b7\\cf1 bl\\'fchen\\cf0\\'b7 die "
    "Blumen.\\'b6\\par\r\nDer Hund bellt.\\'b6\\par\r\n}\r\n",
    // two fonts, styles, protection, sizes
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
    "{\\f1\\fnil\\fcharset0 RUDEV;}}\r\n{\\colortbl ;\\red0\\green0\\blue255;\\red0\\green128"
    "\\blue0;}\r\n\\viewkind4\\uc1\\pard\\f1\\fs36 Nomen: \\cf1\\b Haus\\cf0\\b0 , "
    "\\cf2\\i Baum\\cf0\\i0\\par\r\n\\f0\\fs20\\protect gesch\\'fctzt\\protect0  "
    "\\ul unter\\ulnone  \\strike durch\\strike0\\par\r\n}\r\n",
    // paragraph indents, alignment, tabs, an empty line and a character beyond Windows-1252
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 Courier "
    "New;}}\r\n\\viewkind4\\uc1\\pard\\li567\\fi-283\\ri144\\qc\\f0\\fs24 Mitte\\tab "
    "Tab\\par\r\n\\pard\\par\r\n\\pard\\qr rechts \\u8470?\\par\r\n}\r\n",
};

TEST(RtfRoundTrip, FixturesReadWriteRead) {
    for (const char* fixture : kFixtures) {
        const RichDocument first = MustRead(fixture);
        const std::string written = WriteRtf(first);
        const RichDocument second = MustRead(written);
        EXPECT_EQ(second, first) << fixture << "\n--- written ---\n" << written;
        EXPECT_EQ(WriteRtf(second), written) << "writing is stable";
    }
}

TEST(RtfRoundTrip, FixturesThroughTextDocument) {
    for (const char* fixture : kFixtures) {
        const RichDocument first = MustRead(fixture);
        QTextDocument document;
        RichTextDocument::Fill(document, first);
        EXPECT_EQ(document.toPlainText(), first.PlainText());
        const RichDocument back = RichTextDocument::Extract(document);
        EXPECT_EQ(back, first) << fixture << "\n--- back ---\n" << WriteRtf(back);
    }
}

TEST(RtfRoundTrip, FixtureDetails) {
    const RichDocument gap = MustRead(kFixtures[0]);
    ASSERT_EQ(gap.paragraphs.size(), 2u);
    EXPECT_EQ(gap.paragraphs[0].runs[1].text, QString::fromUtf8("blühen"));
    EXPECT_EQ(gap.paragraphs[0].runs[1].format.colour, 0xFF0000u);

    const RichDocument styles = MustRead(kFixtures[1]);
    EXPECT_EQ(styles.paragraphs[0].runs[0].format.font, "RUDEV");
    EXPECT_EQ(styles.paragraphs[0].runs[0].format.halfPoints, 36);
    EXPECT_TRUE(styles.paragraphs[1].runs[0].format.protect);

    const RichDocument layout = MustRead(kFixtures[2]);
    ASSERT_EQ(layout.paragraphs.size(), 3u);
    EXPECT_EQ(layout.paragraphs[0].leftTwips, 567);
    EXPECT_EQ(layout.paragraphs[0].firstTwips, -283);
    EXPECT_EQ(layout.paragraphs[0].rightTwips, 144);
    EXPECT_EQ(layout.paragraphs[0].alignment, RichAlignment::Center);
    EXPECT_TRUE(layout.paragraphs[1].runs.empty());
    EXPECT_EQ(layout.paragraphs[2].alignment, RichAlignment::Right);
    EXPECT_EQ(layout.paragraphs[2].PlainText(), QString::fromUtf8("rechts №"));
}

// List numbers and bullets read from a word processor's file stay when written: the bullet as
// Windows-1252's "•" (0x95), never as the gap marker "·" (0xB7), in a font that has it.
TEST(RtfRoundTrip, ListTextStaysWithBulletsApartFromGaps) {
    const RichDocument read = MustRead(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
        "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n\\viewkind4\\uc1\r\n"
        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
        "\\fi-360\\li720\\f0\\fs22 Der Igel \\'b7schl\\'e4ft\\'b7.\\par\r\n"
        "\\pard{\\pntext\\f0 2.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec"
        "{\\pntxta.}}\\fi-360\\li720 Zweitens\\par\r\n}\r\n");
    ASSERT_EQ(read.PlainText(), QString::fromUtf8("•\tDer Igel ·schläft·.\n2.\tZweitens"));
    const std::string written = WriteRtf(read);
    EXPECT_NE(written.find("\\'95\\tab "), std::string::npos) << written;
    EXPECT_NE(written.find("Der Igel \\'b7schl\\'e4ft\\'b7."), std::string::npos) << written;
    EXPECT_EQ(written.find("Symbol"), std::string::npos) << written;
    EXPECT_EQ(MustRead(written).PlainText(), read.PlainText());
}

// What we write stays inside the basic set: 7-bit bytes, the stated header, \u with a fallback.
TEST(RtfWriter, WritesTheBasicSet) {
    RichDocument document;
    RichParagraph paragraph;
    RichCharFormat odd;
    odd.font = "Na;me{x}";
    odd.halfPoints = 22;
    odd.colour = 0x123456;
    AppendRun(paragraph, QString::fromUtf8("ä€😊\\{}\t\x01z"), odd);
    document.paragraphs.push_back(paragraph);
    const std::string rtf = WriteRtf(document);
    EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg1252\\deff0")) << rtf;
    for (unsigned char c : rtf)
        EXPECT_LT(c, 0x80) << rtf;
    EXPECT_NE(rtf.find("\\'e4\\'80\\u-10179?\\u-8694?\\\\\\{\\}\\tab z"), std::string::npos) << rtf;
    const RichDocument back = MustRead(rtf);
    ASSERT_EQ(back.paragraphs.size(), 1u);
    EXPECT_EQ(back.paragraphs[0].PlainText(), QString::fromUtf8("ä€😊\\{}\tz"));
    EXPECT_EQ(back.paragraphs[0].runs[0].format.font, "Na;me{x}");
    EXPECT_EQ(back.paragraphs[0].runs[0].format.colour, 0x123456u);
}

} // namespace
