// One-line reads and writes of the trainer's files, and today's date.
#include "screen/TextFileLines.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "screen/Today.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a new temporary folder as the program folder, so relative names such as "t.opt"
// resolve inside it. The folder is reset in TearDown.
class TextFileLinesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetProgramFolder(dir.path().toStdString() + "/");
    }
    void TearDown() override { SetProgramFolder(""); }
    QTemporaryDir dir;
};

TEST_F(TextFileLinesTest, NumbersFlagsAndTextsOneLineEach) {
    // " 12" with a leading space reads as 12. "0" reads as false and "7" as true. The text line
    // comes back without CR LF and keeps the 0xE4 byte.
    ASSERT_TRUE(WriteFileAtomic(ProgramFolder() + "t.opt", " 12\r\n0\r\n7\r\nWort \xE4\r\n"));
    TextFileIn f;
    ASSERT_TRUE(f.Open("t.opt"));
    int n = 0;
    bool a = true, b = false;
    std::string s;
    ReadNumberLine(f, n);
    ReadFlagLine(f, a);
    ReadFlagLine(f, b);
    ReadTextLine(f, s);
    EXPECT_EQ(n, 12);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "Wort \xE4");
    EXPECT_TRUE(f.AtEnd());
    ReadNumberLine(f, n); // at the end: unchanged
    EXPECT_EQ(n, 12);
}

TEST_F(TextFileLinesTest, ConversionErrorsPropagate) {
    // Each one throws ConversionError: an empty line, letters, trailing letters, a value beyond
    // int, and a space after the sign.
    for (const char* bad : {"", "abc", "1x", "99999999999", "- 3"}) {
        ASSERT_TRUE(WriteFileAtomic(ProgramFolder() + "bad.opt", std::string(bad) + "\r\n"));
        TextFileIn f;
        ASSERT_TRUE(f.Open("bad.opt"));
        int n = 0;
        EXPECT_THROW(ReadNumberLine(f, n), ConversionError) << "'" << bad << "'";
    }
    EXPECT_EQ(ToIntegerStrict("-5"), -5);
}

TEST_F(TextFileLinesTest, WrittenLinesEndInCrLfAndReplaceTheFileOnClose) {
    ASSERT_TRUE(WriteFileAtomic(ProgramFolder() + "out.txt", "alt\r\n"));
    // The old "alt\r\n" stays in the file until Close, which replaces the whole file at once.
    TextFileOut out("out.txt");
    // The arguments are joined with no separator and ended with CR LF. WriteFileText adds no line
    // end.
    WriteFileLine(out, 3, std::string("x"), 'y');
    WriteFileLine(out);
    WriteFileText(out, "Ende");
    EXPECT_EQ(ReadFileBytes(ProgramFolder() + "out.txt").value_or(""), "alt\r\n");
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadFileBytes(ProgramFolder() + "out.txt").value_or(""), "3xy\r\n\r\nEnde");
}

TEST(Today, GermanWeekdayAndDateText) {
    int y = 0, m = 0, d = 0, w = -1;
    std::string text;
    GetToday(y, m, d, w, text);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(y, today.year());
    EXPECT_EQ(text, today.toString("dd.MM.yyyy").toStdString());
    // Qt counts Monday 1 to Sunday 7, so % 7 gives Sunday 0 and Monday 1.
    EXPECT_EQ(w, today.dayOfWeek() % 7);
}

} // namespace
