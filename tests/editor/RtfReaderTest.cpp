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
    EXPECT_EQ(second.PlainText(), QString::fromUtf8("•\tZeile\tzwei\u2028drei"));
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

// The head of a word processor's list: a text font, Symbol, Courier New and Wingdings.
constexpr std::string_view kListHead =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
    "{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\fmodern\\fcharset0 Courier New;}"
    "{\\f3\\fnil\\fcharset2 Wingdings;}}\r\n\\viewkind4\\uc1";

// List text is what a list shows for readers without lists: numbers and letters stay, marks
// become "•" (the Symbol font's bullet is byte 0xB7, which in text is the gap marker "·").
TEST(RtfReader, ListTextKeepsNumbersAndMakesMarksBullets) {
    struct Case {
        const char* body;
        const char* text; // UTF-8
    };
    const Case cases[] = {
        // the rich edit control: numbers, and bullets in the Symbol font
        {"\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec"
         "{\\pntxta.}}\\fi-360\\li720 Eins\\par{\\pntext\\f0 2.\\tab}Zwei\\par}",
         "1.\tEins\n2.\tZwei"},
        {"\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
         "\\fi-360\\li720 Milch\\par{\\pntext\\f1\\'B7\\tab}Brot\\par}",
         "•\tMilch\n•\tBrot"},
        // a word processor's \listtext: letters, roman numbers, the Symbol bullet, the second
        // level's "o" in Courier New and Wingdings' square and round bullets
        {"\\pard\\plain \\ltrpar\\s17\\fi-360\\li720\\ls2 {\\listtext\\pard\\plain\\ltrpar "
         "\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid9 \\hich\\af0\\dbch\\af31505\\loch\\f0 "
         "a)\\tab}Apfel\\par}",
         "a)\tApfel"},
        {"{\\listtext\\pard\\plain \\f0 iv.\\tab}Vier\\par}", "iv.\tVier"},
        {"\\ls1{\\listtext\\pard\\plain\\ltrpar \\f1\\fs24\\insrsid4 \\hich\\af1\\dbch\\af0"
         "\\loch\\f1 \\'b7\\tab}Heft\\par}",
         "•\tHeft"},
        {"{\\listtext\\pard\\plain\\ltrpar \\f2\\fs20 o\\tab}Unterpunkt\\par}", "•\tUnterpunkt"},
        {"{\\listtext\\pard\\plain \\f3 \\'a7\\tab}Kasten\\par{\\listtext\\f3 l\\tab}Kreis\\par}",
         "•\tKasten\n•\tKreis"},
        // another word processor's bullet as Unicode, and a list level without a mark
        {"{\\listtext\\pard\\plain \\u8226\\'95\\tab}Erstens\\par}", "•\tErstens"},
        {"{\\listtext\\pard\\plain \\tab}Ohne\\par}", "Ohne"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Plain(std::string(kListHead) + c.body), c.text) << c.body;

    // The bullet is drawn in the document's font, not in the symbol font of the list text.
    const RichDocument bullets = Read(std::string(kListHead) + cases[1].body);
    EXPECT_EQ(FormatOf(bullets, QString::fromUtf8("•\tMilch")).font, "Times New Roman");
    // In text, 0xB7 is the gap marker, except in the Symbol font.
    EXPECT_EQ(Plain(std::string(kListHead) + "{\\f1\\'b7} Der \\'b7Igel\\'b7 schl\\'e4ft.}"),
              "• Der ·Igel· schläft.");
}

// Field results are the text a field shows; some writers mark them with \*.
TEST(RtfReader, ReadsFieldResultsMarkedAsIgnorable) {
    struct Case {
        const char* rtf;
        const char* text; // UTF-8
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi{\\colortbl;\\red0\\green0\\blue255;}\\pard Mehr auf "
         "{\\field{\\*\\fldinst HYPERLINK \"https://de.wikipedia.org/wiki/Igel\"}"
         "{\\*\\fldrslt {\\ul\\cf1 dieser Seite \\'fcber Igel}}}.\\par}",
         "Mehr auf dieser Seite über Igel."},
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\" }{\\fldrslt {\\ul Seite}}}}", "Seite"},
        {"{\\rtf1 {\\field{\\*\\fldinst PAGE}{\\*\r\n\\fldrslt 7}}}", "7"},
        {"{\\rtf1 a{\\*\\fldinst b}{\\*\\fldrsltx c}{\\*\\bkmkstart d}e}", "ae"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Plain(c.rtf), c.text) << c.rtf;
    const RichDocument link = Read(cases[0].rtf);
    EXPECT_TRUE(FormatOf(link, QString::fromUtf8("dieser Seite über Igel")).underline);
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
    for (std::string_view bytes :
         {std::string_view(""), std::string_view("plain text"), std::string_view("{Hinweis} Text"),
          std::string_view("{ } \\rtf"), std::string_view("\0\0\0", 3)})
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

// Damaged is what is cut off or has groups left open; nothing readable is damaged without
// any text, as a file cut off in its head or a pile of opened groups.
TEST(RtfReader, DamageAndWhatIsLeftReadable) {
    const std::string wordHead =
        "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff31507\\deff0\\stshfdbch31505"
        "\\deflang1031{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose "
        "02020603050405020304}Times New Roman;}{\\f3\\fbidi \\froman\\fcharset2\\fprq2{\\*\\panose "
        "05050102010706020507}Symbol;}}{\\colortbl;\\red0\\green0\\blue0;}{\\*\\defchp \\f31506"
        "\\fs22 }{\\stylesheet{\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\wrapdefault "
        "\\f31506\\fs22\\lang1031 \\snext0 \\sqformat \\spriority0 Normal;}{\\*\\cs10 \\additive "
        "\\ssemihidden Default Paragraph Font;}{\\s15\\ql \\li720";
    struct Case {
        std::string rtf;
        RtfDamage damage;
    };
    const Case cases[] = {
        {"{\\rtf1 Igel\\par}", RtfDamage::None},
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}}", RtfDamage::None}, // empty, but whole
        {"{\\rtf1 Igel\\par", RtfDamage::PartRead},
        {"{\\rtf1 Igel}} Rest", RtfDamage::PartRead},
        {wordHead, RtfDamage::NothingReadable},
        {"{\\rtf1\\ansi \\par\\tab\\par{\\b  ", RtfDamage::NothingReadable},
        {"{\\rtf1" + std::string(5000000, '{'), RtfDamage::NothingReadable},
        // without the signature: cut off in it, or nothing but groups
        {"{\\rt", RtfDamage::NothingReadable},
        {std::string(5000000, '{'), RtfDamage::NothingReadable},
        {"{\r\n{\\b Igel}}", RtfDamage::PartRead},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DamageOf(Read(c.rtf)), c.damage) << c.rtf.substr(0, 80);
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
