// The RTF reader on what the rich edit control, word processors and damaged files give it.
#include "editor/RtfReader.h"

#include <gtest/gtest.h>
#include <string>

namespace {

RichDocument Read(std::string_view rtf) {
    auto document = ReadRtf(rtf);
    EXPECT_TRUE(document.has_value()) << rtf;
    return document.value_or(RichDocument{});
}

std::string Plain(std::string_view rtf) {
    return Read(rtf).PlainText().toStdString();
}

const RichCharFormat& FormatOf(const RichDocument& document, const QString& text) {
    for (const RichParagraph& paragraph : document.paragraphs)
        for (const RichRun& run : paragraph.runs)
            if (run.text == text)
                return run.format;
    static const RichCharFormat none;
    ADD_FAILURE() << "no run " << text.toStdString();
    return none;
}

// As the platform's rich edit control writes a dictation with a red gap and sentence marks.
constexpr std::string_view kRichEditText =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 "
    "Courier New;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "\\viewkind4\\uc1\\pard\\lang1031\\f0\\fs20 Der B\\'e4r \\'b7\\cf1 schl\\'e4ft\\cf0\\'b7 "
    "im Wald.\\'b6\\par\r\n"
    "\\b Gro\\'df\\b0  und \\i klein\\i0\\'b6\\par\r\n"
    "}\r\n";

TEST(RtfReader, ReadsWhatTheRichEditControlWrites) {
    const RichDocument document = Read(kRichEditText);
    EXPECT_FALSE(document.damaged);
    ASSERT_EQ(document.paragraphs.size(), 2u);
    EXPECT_EQ(document.PlainText(),
              QString::fromUtf8("Der Bär ·schläft· im Wald.¶\nGroß und klein¶"));
    const RichCharFormat& gap = FormatOf(document, QString::fromUtf8("schläft"));
    EXPECT_EQ(gap.colour, 0xFF0000u);
    EXPECT_EQ(gap.font, "Courier New");
    EXPECT_EQ(gap.halfPoints, 20);
    EXPECT_FALSE(FormatOf(document, QString::fromUtf8("Der Bär ·")).colour.has_value());
    EXPECT_TRUE(FormatOf(document, QString::fromUtf8("Groß")).bold);
    EXPECT_TRUE(FormatOf(document, "klein").italic);
    EXPECT_FALSE(FormatOf(document, " und ").bold);
}

// A word processor's file: style sheet, information, generator, pictures, fields, list text,
// Unicode with two fallback bytes, paragraphs with indents and alignment.
TEST(RtfReader, ReadsWhatWordProcessorsWrite) {
    const std::string rtf =
        "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0"
        "{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New "
        "Roman;}{\\f1\\fswiss\\fcharset0\\fprq2 Arial{\\*\\falt Helvetica};}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}"
        "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\f0\\fs24 \\snext0 Normal;}}"
        "{\\*\\rsidtbl \\rsid123}{\\*\\generator Writer;}{\\info{\\title Titel}{\\author A}}"
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 "
        "?;}}}}"
        "\\paperw11906\\paperh16838\\margl1417\\sectd\\pgwsxn11906"
        "\\pard\\plain \\ltrpar\\qc\\li720\\ri360\\fi-360\\f1\\fs32\\cf2 "
        "{\\rtlch \\ltrch\\loch \\uc2 \\u8364\\'80\\'80 Preis}"
        "{\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a}"
        "{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt Link}}\\par"
        "\\pard\\plain {\\listtext\\'b7\\tab}Zeile\\tab zwei\\line drei\\par}";
    const RichDocument document = Read(rtf);
    ASSERT_EQ(document.paragraphs.size(), 2u);
    const RichParagraph& first = document.paragraphs[0];
    EXPECT_EQ(first.PlainText(), QString::fromUtf8("€ PreisLink"));
    EXPECT_EQ(first.alignment, RichAlignment::Center);
    EXPECT_EQ(first.leftTwips, 720);
    EXPECT_EQ(first.rightTwips, 360);
    EXPECT_EQ(first.firstTwips, -360);
    const RichCharFormat& price = first.runs.front().format;
    EXPECT_EQ(price.font, "Arial");
    EXPECT_EQ(price.halfPoints, 32);
    EXPECT_EQ(price.colour, 0x0000FFu);
    const RichParagraph& second = document.paragraphs[1];
    EXPECT_EQ(second.PlainText(), QString::fromUtf8("Zeile\tzwei\u2028drei"));
    EXPECT_EQ(second.alignment, RichAlignment::Left);
    EXPECT_EQ(second.runs.front().format.font, "Times New Roman");
}

TEST(RtfReader, CharactersAndFallbacks) {
    struct Case {
        const char* rtf;
        const char* text; // UTF-8
    };
    const Case cases[] = {
        {"{\\rtf1 \\'e4\\'f6\\'fc\\'df\\'80\\'96}", "äöüß€–"},
        {"{\\rtf1 a\\u8364?b}", "a€b"},            // \uc1: one fallback byte
        {"{\\rtf1 \\uc0\\u228 x}", "äx"},          // no fallback
        {"{\\rtf1 \\uc2\\u228\\'61\\'62c}", "äc"}, // two fallback bytes
        {"{\\rtf1 {\\uc3\\u228 a}bc}", "äbc"},     // a group end stops the skipping
        {"{\\rtf1 \\u-10179?\\u-8694?}", "😊"},     // a surrogate pair
        {"{\\rtf1 \\u-10179?x}", "\xEF\xBF\xBDx"}, // a lone high surrogate
        {"{\\rtf1 \\u99999999999999999999?x}", "\xEF\xBF\xBDx"},
        {"{\\rtf1 \\{a\\}\\\\}", "{a}\\"},
        {"{\\rtf1 a\\~b\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}",
         "a\xC2\xA0"
         "b—–•‘’“”"},
        {"{\\rtf1 \\'zzq}", "zzq"}, // a broken hex escape is dropped
        {"{\\rtf1 a\\unknownword123 b\\xyz c}", "abc"},
        {"{\\rtf1 a{\\*\\unknowndest hidden{\\deeper x}}b}", "ab"},
        {"{\\rtf1 a\\bin4 {}}}\\b b}", "ab"}, // binary bytes are not syntax
        {"{\\rtf1 a\\bin99999999999", "a"},
        {"{\\rtf1 a\r\nb\\\r\nc}", "ab\nc"}, // "\" + line end is a paragraph
        {"{\\rtf1 \\u-10179?\\u-10179?\\u-8694?x}", "\xEF\xBF\xBD😊x"}, // one replacement only
        {"{\\rtf1 a\\v versteckt\\v0 b{\\v c}d}", "abd"},              // hidden text
        {"{\\rtf1 \\trowd a\\cell b\\cell\\row c}", "a\tb\t\nc"},      // a table row
    };
    for (const Case& c : cases)
        EXPECT_EQ(Plain(c.rtf), c.text) << c.rtf;
}

TEST(RtfReader, StylesAndTheirEnds) {
    const RichDocument document = Read(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f3 Courier New;}}{\\colortbl ;\\red1\\green2\\blue3;}"
        "\\f3\\fs30\\cf1\\b\\i\\ul\\strike\\protect A\\plain B{\\b\\ulnone C}\\ul\\ulnone "
        "D\\ul0\\b1\\b0\\strike1\\striked0 E}");
    const RichCharFormat& a = FormatOf(document, "A");
    EXPECT_EQ(a.font, "Courier New");
    EXPECT_EQ(a.halfPoints, 30);
    EXPECT_EQ(a.colour, 0x010203u);
    EXPECT_TRUE(a.bold && a.italic && a.underline && a.strike && a.protect);
    RichCharFormat plain;
    plain.font = "Arial";
    EXPECT_TRUE(FormatOf(document, "C").bold);
    // The group's bold ended with it, and every switch after it was turned off again.
    EXPECT_EQ(FormatOf(document, "B"), plain);
    EXPECT_EQ(FormatOf(document, "DE"), plain);
}

TEST(RtfReader, ColourTableEndsAtItsLimit) {
    // Entry 0 is the first ";"; the last kept entry still colours, one more does not.
    auto read = [](std::size_t entries) {
        const std::string table = std::string(entries - 1, ';') + "\\red1\\green2\\blue3;";
        return Read("{\\rtf1{\\colortbl " + table + "}\\cf" + std::to_string(entries - 1) + " A}");
    };
    EXPECT_EQ(FormatOf(read(RtfColourLimit), "A").colour, 0x010203u);
    EXPECT_EQ(FormatOf(read(RtfColourLimit + 1), "A").colour, std::nullopt);
    // Millions of empty entries read like none.
    const RichDocument many = Read("{\\rtf1{\\colortbl " + std::string(5000000, ';') + "}x}");
    EXPECT_FALSE(many.damaged);
    EXPECT_EQ(many.PlainText(), "x");
}

TEST(RtfReader, NotRtfAtAll) {
    for (std::string_view bytes : {std::string_view(""), std::string_view("plain text"),
                                   std::string_view("{\\rt"), std::string_view("\0\0\0", 3)})
        EXPECT_FALSE(ReadRtf(bytes).has_value()) << bytes;
    EXPECT_TRUE(LooksLikeRtf("  \r\n{\\rtf1}"));
}

// Damaged input: no crash, no hang, and every character that could be read is kept.
TEST(RtfReader, DamagedInputKeepsWhatItCan) {
    const RichDocument cut = Read("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\b Anfang{\\i mitten");
    EXPECT_TRUE(cut.damaged);
    EXPECT_EQ(cut.PlainText(), "Anfangmitten");

    const RichDocument extra = Read("{\\rtf1 eins}}} zwei");
    EXPECT_TRUE(extra.damaged);
    EXPECT_EQ(extra.PlainText(), "eins");

    const RichDocument sizes =
        Read("{\\rtf1\\fs99999999999999 a\\fs-5 b\\li-99999999999 c\\par\\cf999999 d\\f-7 e"
             "\\uc99999999 \\u65 BC}");
    EXPECT_EQ(sizes.PlainText(), "abc\ndeA");
    EXPECT_EQ(sizes.paragraphs[0].runs[0].format.halfPoints, 3276);
    EXPECT_EQ(sizes.paragraphs[0].runs[1].format.halfPoints, 1);
    EXPECT_EQ(sizes.paragraphs[0].leftTwips, -31680);
}

TEST(RtfReader, DeepNestingNeedsNoStack) {
    constexpr int kDepth = 10000;
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < kDepth; ++i)
        rtf += "{\\b x";
    for (int i = 0; i < kDepth; ++i)
        rtf += '}';
    rtf += " y}";
    const RichDocument document = Read(rtf);
    EXPECT_FALSE(document.damaged);
    EXPECT_EQ(document.PlainText().size(), kDepth + 2);

    // A million unclosed groups: read to the end, marked damaged.
    const RichDocument open = Read("{\\rtf1 a" + std::string(1000000, '{') + "b");
    EXPECT_TRUE(open.damaged);
    EXPECT_EQ(open.PlainText(), "ab");
}

TEST(RtfReader, LargeAndBinaryInput) {
    // 20 MB of text in one paragraph, and 20 MB of bytes of every value.
    std::string rtf = "{\\rtf1 ";
    rtf += std::string(20 * 1024 * 1024, 'a');
    rtf += '}';
    EXPECT_EQ(Read(rtf).PlainText().size(), 20 * 1024 * 1024);

    std::string binary = "{\\rtf1 ";
    for (int i = 0; i < 20 * 1024 * 1024; ++i)
        binary += static_cast<char>((i * 7919) & 0xFF);
    const auto document = ReadRtf(binary);
    ASSERT_TRUE(document.has_value());
}

} // namespace
