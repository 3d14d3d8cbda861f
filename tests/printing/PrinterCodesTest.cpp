// Printer-file codes into segments: a table of lines and the segments they give, and the reading
// of printer files (line ends, zero bytes, the DOS code page).
#include "printing/PrinterCodes.h"
#include "common/FileLayer.h"
#include "printing/PrintText.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

PrintFont Courier(int size = 10, bool bold = false) {
    return {"Courier New", size, bold, false};
}
// A right-alignment mark comes out as a white Courier New font whose size field holds the column.
PrintFont Mark(int column) {
    return {"Courier New", column, false, true};
}

// Turns segments into one readable string, so a failed comparison prints something useful. Bytes
// outside 32 to 126 become their decimal value in angle brackets, and each segment ends with its
// font name, size, b for bold and w for white.
std::string Shown(const std::vector<PrintSegment>& segments) {
    std::string s;
    for (const auto& seg : segments) {
        s += "[";
        for (unsigned char c : seg.text) {
            if (c < 32 || c >= 127) {
                s += '<';
                s += std::to_string(c);
                s += '>';
            } else {
                s += static_cast<char>(c);
            }
        }
        s += "|" + seg.font.name + " " + std::to_string(seg.font.size) +
             (seg.font.bold ? " b" : "") + (seg.font.white ? " w" : "") + "]";
    }
    return s;
}

struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<PrintSegment> expected;
};

TEST(SplitPrinterCodes, Table) {
    const std::string esc = "\x1B";
    // Text that ends where a code or control byte begins gets byte 0xA0 appended, which is the
    // marker PageLayout reads as "continue on this line". This happens even when nothing visible
    // follows, as in the bold name case. An ESC at the very end of a line stays as text.
    const std::vector<Case> cases = {
        {"plain lines and an empty line",
         {"Hallo", "", "x"},
         {{"Hallo", Courier()}, {"", Courier()}, {"x", Courier()}}},
        {"bold name, following line normal",
         {esc + "EName" + esc + "F", "weiter"},
         {{"Name\xA0", Courier(10, true)}, {"weiter", Courier()}}},
        {"ESC E with two letters drops them", {esc + "Eab", "c"}, {{"c", Courier(10, true)}}},
        {"ESC E with three letters keeps them", {esc + "Eabc"}, {{"abc", Courier(10, true)}}},
        {"word, right-alignment mark at 40, number",
         {"Wort" + esc + "\xC9" + "(123"},
         {{"Wort\xA0", Courier()}, {"123", Mark(40)}}},
        {"ESC 201 with n 0 and 255",
         {esc + "\xC9" + std::string(1, '\0') + "abc", esc + "\xC9\xFF"
                                                             "def"},
         {{"abc", Mark(0)}, {"def", Mark(255)}}},
        {"ESC 201 with a column below 32 in the middle of a line",
         {"ab" + esc + "\xC9\x14xyz"},
         {{"ab\xA0", Courier()}, {"xyz", Mark(20)}}},
        {"a code after the mark turns it black again",
         {esc + "\xC9("
                "abc",
          esc + "Pdef"},
         {{"abc", Mark(40)}, {"def", Courier()}}},
        {"ESC W sizes",
         {esc + "W\x01"
                "abc",
          esc + "w\x02"
                "abc",
          esc + "W\x03"
                "abc",
          esc + "W\x07"
                "abc",
          esc + "W abc"},
         {{"abc", Courier(12, true)},
          {"abc", Courier(14)},
          {"abc", Courier(16)},
          {"abc", Courier(16)},
          {"abc", Courier(10)}}},
        {"condensed, then the default font",
         {esc + "Mklein", esc + "Pnormal"},
         {{"klein", {"Arial Narrow", 8, false, false}}, {"normal", Courier()}}},
        {"fraction font",
         {esc + "\xC8\x12"
                "1/2"},
         {{"1/2", {"DADUDEZ", 18, false, false}}}},
        {"unknown code drops ESC and its letter", {esc + "Zabc"}, {{"abc", Courier()}}},
        {"ESC at the end of a line",
         {"abc" + esc, esc},
         {{"abc\xA0", Courier()}, {esc, Courier()}, {esc, Courier()}}},
        {"a line of only codes gives no segment", {esc + "E" + esc + "F" + esc + "M"}, {}},
        {"form feed alone and at the start",
         {"\f", "\fabc"},
         {{"\f", Courier()}, {"\fabc", Courier()}}},
        {"control character inside a line splits it",
         {"ab\tcd"},
         {{"ab\xA0", Courier()}, {"\tcd", Courier()}}},
        {"split parts keep their order",
         {"a" + esc + "Eb" + esc + "Fcde" + esc + "Efgh"},
         {{"a\xA0", Courier()}, {"cde\xA0", Courier()}, {"fgh", Courier(10, true)}}},
    };
    // Comparing the shown strings, with the case's description as the message, names the failing
    // row and shows both sides.
    for (const auto& c : cases)
        EXPECT_EQ(Shown(SplitPrinterCodes(c.lines)), Shown(c.expected)) << c.what;
}

// Each of the 100000 lines must give exactly two segments: the number with 0xA0, then the bold
// word. The last pair sits at 199998 and 199999 only if the order is kept.
TEST(SplitPrinterCodes, ManyLinesWithCodesStayInOrder) {
    std::vector<std::string> lines;
    for (int i = 0; i < 100000; ++i)
        lines.push_back(std::to_string(i) +
                        "\x1B"
                        "E" +
                        "fett");
    const auto segments = SplitPrinterCodes(lines);
    ASSERT_EQ(segments.size(), 200000u);
    EXPECT_EQ(segments[199998].text, "99999\xA0");
    EXPECT_EQ(segments[199999].text, "fett");
}

// Each pair holds an input byte and its expected result. Pairs with two equal values are bytes the
// conversion must leave as they are, including a plain letter.
TEST(OemToAnsiText, TableEntriesAndBytesThatStay) {
    const std::vector<std::pair<unsigned char, unsigned char>> cases = {
        {128, 0xC7}, {132, 0xE4}, {148, 0xF6}, {154, 0xDC}, {158, 158}, {169, 169}, {171, 0xBD},
        {175, 0xBB}, {176, 176},  {196, 151},  {225, 223},  {249, 183}, {'a', 'a'}, {0xE4, 0xE4}};
    for (auto [in, out] : cases) {
        // Each byte is converted alone, in place, in a one-character string.
        std::string s(1, static_cast<char>(in));
        OemToAnsiText(s);
        EXPECT_EQ(static_cast<unsigned char>(s[0]), out) << int(in);
    }
}

TEST(ReadPrintText, LineEndsZeroBytesAndConversion) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/lptb.txt";
    // The length is given because the literal contains a zero byte. The 15 bytes mix CR LF, a lone
    // LF and a lone CR as line ends, and they end with a byte that has no line end after it.
    ASSERT_TRUE(WriteFileAtomic(path, std::string("a\r\nb\nc\rd\0e\r\n\r\n\x84", 15)));
    auto lines = ReadPrintText(path, false);
    ASSERT_TRUE(lines);
    // A zero byte becomes a blank, the two CR LF pairs give one empty line, and the last line
    // without an ending is kept.
    EXPECT_EQ(*lines, (std::vector<std::string>{"a", "b", "c", "d e", "", "\x84"}));
    // With conversion on, only the last line's byte changes.
    lines = ReadPrintText(path, true);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->back(), "\xE4");

    ASSERT_TRUE(WriteFileAtomic(path, ""));
    lines = ReadPrintText(path, false);
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->empty());
    // An empty file reads as an empty list of lines, but a missing file gives no result at all.
    EXPECT_FALSE(ReadPrintText(dir.path().toStdString() + "/fehlt.txt", false));
}

TEST(ReadPrintText, FileBeyondTheLimitIsNotRead) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/LPTB.TXT";
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A file of exactly PrinterFileLimit zero bytes is still read. It has no line end, so it comes
    // back as a single line of blanks. One byte more and nothing is read.
    ASSERT_TRUE(file.resize(static_cast<qint64>(PrinterFileLimit)));
    file.close();
    const auto lines = ReadPrintText(path, false);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 1u);
    ASSERT_TRUE(file.resize(static_cast<qint64>(PrinterFileLimit) + 1));
    EXPECT_FALSE(ReadPrintText(path, false));
}

} // namespace
