// Printer files printed into PDFs and read back with poppler: bold text, the right-aligned
// number, form feeds, dropped letters, page breaks, and fonts that stand in here.
#include "PdfReadBack.h"
#include "PrivateCupsScheduler.h"
#include "common/FileLayer.h"
#include "printing/PainterCanvas.h"
#include "printing/PrintFile.h"

#include <QFontInfo>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixture with a temporary folder per test. Print always writes the input to LPTB.TXT there, but
// numbers the PDFs out1.pdf, out2.pdf and so on, so one test can print several times and read
// every result back.
class PrintFilePdf : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Prints the lines (joined with CR LF) into a PDF and returns its path.
    QString Print(const std::vector<std::string>& lines, bool convert = false) {
        std::string bytes;
        for (const auto& line : lines)
            bytes += line + "\r\n";
        const std::string file = dir.path().toStdString() + "/LPTB.TXT";
        // These are EXPECT rather than ASSERT, so a failed write or print is reported and the path
        // is still returned; the reads that follow then find no output and fail too.
        EXPECT_TRUE(WriteFileAtomic(file, bytes));
        const QString pdf = dir.path() + QString("/out%1.pdf").arg(++count);
        EXPECT_EQ(PrintFileToPdf(file, convert, pdf), PrintResult::Printed);
        return pdf;
    }
    QTemporaryDir dir;
    int count = 0;
};

// A4 at 300 dots per inch: left margin 248 dots, column unit 25 dots (Courier New 10 points).
constexpr double DotsToPoints = 72.0 / 300.0;

TEST_F(PrintFilePdf, BoldNameThenNormalLines) {
    // The literals are split after each "\x1B" so that the letter after it is not read as another
    // hex digit. ESC E opens bold and ESC F closes it, so only Name should come back as a bold
    // run.
    const QString pdf = Print({"\x1B"
                               "EName\x1B"
                               "F",
                               "danach normal"});
    EXPECT_EQ(PdfBoldRuns(pdf), QStringList{"Name"});
    EXPECT_TRUE(PdfLayoutText(pdf).contains("danach normal"));
}

TEST_F(PrintFilePdf, RightAlignedNumberEndsAtColumn40OnTheWordsLine) {
    // After the word comes ESC 201 with the column byte '(' (40, a mark at column 40 in
    // PrinterCodesTest). The number's right edge is then expected at (248 + 40 * 25) * 72 / 300 =
    // 299.52 points.
    const auto words = PdfWords(Print({"Anschl\xE4ge\x1B\xC9(123"}));
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].text, QString::fromUtf8("Anschläge"));
    EXPECT_NEAR(words[0].xMin, 248 * DotsToPoints, 0.5);
    EXPECT_EQ(words[1].text, "123");
    EXPECT_NEAR(words[1].xMax, (248 + 40 * 25) * DotsToPoints, 1.0);
    // Equal tops mean the number was drawn on the word's line, not on the next one.
    EXPECT_DOUBLE_EQ(words[1].yMin, words[0].yMin);
}

TEST_F(PrintFilePdf, FormFeedAtTheTopMakesNoEmptyPage) {
    // The protocol pages end with a form-feed line: still one page each.
    EXPECT_EQ(PdfPages(Print({"\f", "oben", "", "Fuss", "\f"})), 1);
    // Twenty lines push the form feed below the top fifth, so it starts page 2, and the last word
    // must be read back from page 2.
    std::vector<std::string> lines(20, "Zeile");
    lines.push_back("\f");
    lines.push_back("zweite Seite");
    const QString pdf = Print(lines);
    EXPECT_EQ(PdfPages(pdf), 2);
    EXPECT_EQ(PdfWords(pdf).back().page, 2);
}

TEST_F(PrintFilePdf, EscapeBoldWithTwoLettersDropsThem) {
    const QString text = PdfLayoutText(Print({"vorher",
                                              "\x1B"
                                              "Eab",
                                              "cd"}));
    // With only two letters after ESC E, those letters are dropped, as in the SplitPrinterCodes
    // table. The next line is still printed.
    EXPECT_FALSE(text.contains("ab")) << text.toStdString();
    EXPECT_TRUE(text.contains("cd"));
    EXPECT_TRUE(text.contains("vorher"));
}

TEST_F(PrintFilePdf, LastSegmentBelowTheBodyStartsNoPage) {
    // Lines of Courier New 10 points; the body ends at 3508 - 2 * 175 dots, the text starts at 175.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.path() + "/metrics.pdf");
    printer.setResolution(300);
    const int h =
        QFontMetrics(QFont(PainterCanvas::FamilyFor("Courier New"), 10), &printer).height();
    ASSERT_GT(h, 0);
    int n = 1;
    // n ends as the smallest line count whose bottom lies below the body end at 3158. If h were
    // 50, then 175 + 60 * 50 = 3175 > 3158 gives n = 60. With n lines, the crossing line is the
    // last segment and no page follows; with n + 1 lines, another segment follows it and page 2
    // starts.
    while (175 + n * h <= 3508 - 2 * 175)
        ++n;
    EXPECT_EQ(PdfPages(Print(std::vector<std::string>(static_cast<std::size_t>(n), "x"))), 1);
    EXPECT_EQ(PdfPages(Print(std::vector<std::string>(static_cast<std::size_t>(n + 1), "x"))), 2);
}

TEST_F(PrintFilePdf, DosTextIsConvertedAndFractionsShow) {
    // The bytes are split from the letters after them so they stay single hex escapes. With
    // convert set, the DOS bytes must read back as the expected word, and the ESC 200 line must
    // show the fraction sign.
    const QString text = PdfLayoutText(Print({"Gr\x81\xE1"
                                              "e",
                                              "\x1B\xC8$1 \xAB kg"},
                                             true));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Grüße"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("½"))) << text.toStdString();
}

TEST_F(PrintFilePdf, CheckMarkIsDrawnNotALetter) {
    // Each line ends with the check-mark byte, and the second line comes after a right-alignment
    // mark. The mark is drawn as lines, so neither letter may appear in the text, and exactly two
    // words must remain.
    const QString pdf = Print({"gut\xFB", "\x1B\xC9(rechts\xFB"});
    const QString text = PdfLayoutText(pdf);
    EXPECT_FALSE(text.contains(QString::fromUtf8("ü")) || text.contains(QString::fromUtf8("û")))
        << text.toStdString();
    const auto words = PdfWords(pdf);
    ASSERT_EQ(words.size(), 2u);
    // Ink in the box right after each word (one line high, a character and a half wide).
    PopplerOutput("pdftoppm", {"-r", "72", "-gray", "-singlefile", pdf, dir.path() + "/page"});
    const QImage page(dir.path() + "/page.pgm");
    ASSERT_FALSE(page.isNull());
    for (const auto& word : words) {
        int dark = 0;
        for (int y = int(word.yMin); y <= int(word.yMax); ++y)
            for (int x = int(word.xMax) + 1; x <= int(word.xMax) + 10; ++x)
                dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_GT(dark, 3) << word.text.toStdString();
    }
}

TEST(PrintFonts, NamesResolveToFontsThatExistHere) {
    // Each font name used in printer files must resolve to an installed Liberation family or to
    // DejaVu Sans. Courier New must also be fixed pitch, because the column arithmetic assumes
    // every character has the same width.
    for (const char* name : {"Courier New", "Arial Narrow", "DADUDEZ"}) {
        const QFontInfo info(QFont(PainterCanvas::FamilyFor(name), 10));
        EXPECT_TRUE(info.family().startsWith("Liberation") || info.family() == "DejaVu Sans")
            << name << " -> " << info.family().toStdString();
    }
    EXPECT_TRUE(QFontInfo(QFont(PainterCanvas::FamilyFor("Courier New"))).fixedPitch());
}

TEST(PrintFile, NothingToPrint) {
    QTemporaryDir dir;
    const std::string empty = dir.path().toStdString() + "/leer.txt";
    ASSERT_TRUE(WriteFileAtomic(empty, ""));
    // An empty file and a missing file give the same result on a queue and into a PDF, and no PDF
    // is created.
    for (const std::string& file : {empty, dir.path().toStdString() + "/fehlt.txt"}) {
        EXPECT_EQ(PrintFile(file, false).result, PrintResult::NothingToPrint);
        EXPECT_EQ(PrintFileToPdf(file, false, dir.path() + "/x.pdf"), PrintResult::NothingToPrint);
    }
    EXPECT_FALSE(QFile::exists(dir.path() + "/x.pdf"));
    const std::string one = dir.path().toStdString() + "/eins.txt";
    ASSERT_TRUE(WriteFileAtomic(one, "eins\r\n"));
    // A file with one line that cannot be written because the target folder does not exist is a
    // failure, not nothing to print.
    EXPECT_EQ(PrintFileToPdf(one, false, dir.path() + "/fehlt/x.pdf"), PrintResult::Failed);
}

// On a printer the file is printed only when the print service takes the job.
TEST(PrintFile, OnAQueueItIsPrintedOnlyWhenTheJobIsTaken) {
    PrivateCupsScheduler cups;
    START_PRIVATE_CUPS(cups);
    QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/LPTB.TXT";
    ASSERT_TRUE(WriteFileAtomic(file, "\x1B"
                                      "EProtokoll\x1B"
                                      "F\r\nZeile\r\n"));
    const PrintOutcome printed = PrintFile(file, false);
    EXPECT_EQ(printed.result, PrintResult::Printed) << printed.reason.toStdString();
    ASSERT_EQ(cups.Jobs().size(), 1u);
    EXPECT_EQ(cups.Jobs().front().title, "Zelvorin");

    // The third argument names a queue the scheduler does not have, so the result is NoPrinter and
    // the reason names it.
    const PrintOutcome unknown = PrintFile(file, false, "Fehlt");
    EXPECT_EQ(unknown.result, PrintResult::NoPrinter);
    EXPECT_TRUE(unknown.reason.contains("Fehlt"));
    // Once the queue rejects jobs, printing fails with a reason, and the count stays at the one
    // job taken earlier.
    ASSERT_TRUE(cups.Reject());
    const PrintOutcome refused = PrintFile(file, false);
    EXPECT_EQ(refused.result, PrintResult::Failed);
    EXPECT_FALSE(refused.reason.isEmpty());
    EXPECT_EQ(cups.Jobs().size(), 1u);
}

} // namespace
