// The protocol of a run: both pages as written into the printer file and handed to the printer
// (kept as files by the printing seam), the number fields, and each page's failure message.
#include "trainer/ProtocolPrint.h"
#include "PdfReadBack.h"
#include "PrivateCupsScheduler.h"
#include "TestScreen.h"
#include "common/CodePage.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "common/Publisher.h"
#include "screen/KeyCodes.h"
#include "screen/KeyInput.h"
#include "screen/PrinterFile.h"
#include "screen/PrinterFileState.h"
#include "screen/ScreenState.h"
#include "screen/TextScreen.h"
#include "shell/ResetProgramState.h"
#include "trainer/TrainerState.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

class ProtocolPrintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ResetProgramState();
        CreateTrainerLists();
        SetProgramFolder(dir.path().toStdString() + "/");
        InitScreen(&host, nullptr);
        Screen().AnsiTexts = true;
        pages = dir.path() + "/pages";
        ASSERT_TRUE(QDir().mkpath(pages));
        PrinterFileRecord().keepPagesIn = pages;
        Trainer().dateText = "03.02.2025";
    }
    void TearDown() override { ResetProgramState(); }
    // The lines of a kept page's printer file; the file must end with a line end.
    std::vector<std::string> PageLines(int page) {
        const std::string bytes =
            ReadFileBytes(SystemPath(pages + QString("/page-%1.txt").arg(page))).value_or("");
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos;
             start = end + 2)
            lines.push_back(bytes.substr(start, end - start));
        EXPECT_EQ(start, bytes.size()) << "text after the last CR LF";
        return lines;
    }

    QTemporaryDir dir;
    QString pages;
    ImageHost host{640, 400};
};

const std::string Nine(9, ' ');

TEST(NumberField, FourCharactersFiveFrom10000) {
    const std::vector<std::pair<std::uint16_t, std::string>> cases = {
        {0, "   0"},   {9, "   9"},    {10, "  10"},   {99, "  99"},     {100, " 100"},
        {999, " 999"}, {1000, "1000"}, {9999, "9999"}, {10000, "10000"}, {65535, "65535"}};
    for (const auto& [value, field] : cases)
        EXPECT_EQ(NumberField(value), field) << value;
}

TEST_F(ProtocolPrintTest, ProtocolPageSplitsLongEntriesAndEndsWithFooterAndFormFeed) {
    auto& t = Trainer();
    t.exerciseFileName = "Uebungen\\woerter.txt";
    t.record.typedLines[0] = "1. Trainingsmodus";
    t.record.typedLines[1] = std::string(60, 'x') + "y";
    t.record.typedLines[2] = std::string(60, 'z');
    t.record.typedLines[3] = "nicht mehr";
    t.record.typedLineIndex = 2;
    PrintProtocol();
    const std::vector<std::string> expected = {
        "",
        "",
        Nine + "Griffbildschule  Protokoll  Name:........................",
        "",
        Nine + "Datum: 03.02.2025  Datei: Uebungen\\woerter.txt",
        "",
        Nine + "1. Trainingsmodus",
        Nine + std::string(60, 'x'),
        Nine + "y",
        Nine + std::string(60, 'z'),
        "",
        Nine + PublisherLine(),
        "\f"};
    EXPECT_EQ(PageLines(1), expected);
    EXPECT_EQ(PdfPages(pages + "/page-1.pdf"), 1);
}

TEST_F(ProtocolPrintTest, StatisticsNameTheRunAndListTheTypedCharacters) {
    auto& t = Trainer();
    t.record.typedLineIndex = 1;
    t.record.charStats[29] = {3, 1, "s"};        // "a": 3 correct, once an s typed instead
    t.record.charStats[58] = {10000, 0, ""};     // "ß"
    t.record.charStats[26] = {65535, 2, "\xFC"}; // "Ä": 16-bit counts wrap
    Trainer().selectedProgram = 1;
    Trainer().exerciseFileName = "Diktate\\Klasse 2\\Mein Hund.txt";
    PrintProtocol();
    const auto lines = PageLines(2);
    // The trainer, the date and the file, then only the characters that were typed.
    ASSERT_EQ(lines.size(), 6u + 3u + 1u + 4u);
    EXPECT_EQ(lines[1], Nine + "Zodavuzeravaz  Statistik  Datum: 03.02.2025");
    EXPECT_EQ(lines[2], Nine + "Datei: Diktate\\Klasse 2\\Mein Hund.txt");
    EXPECT_EQ(lines[4], "           Anschl\xE4ge   Richtig     Falsch    Analyse");
    EXPECT_EQ(lines[6], "           \xC4:      1      65535        2    \xFC");
    EXPECT_EQ(lines[7], "           a:      4         3        1    s");
    EXPECT_EQ(lines[8], "           \xDF:   10000      10000        0    ");
    // 1 + 4 + 10000 keys; 65535 + 3 + 10000 correct wraps to 10002; 3 wrong.
    EXPECT_EQ(lines[9], std::string(16, ' ') + "10005      10002        3");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(lines[12], Nine + PublisherLine());
    EXPECT_EQ(lines[13], "\f");
    EXPECT_EQ(t.lastKey, 'n');
    EXPECT_TRUE(PrintLine().empty());
    // The page and its footer fit one sheet.
    EXPECT_EQ(PdfPages(pages + "/page-2.pdf"), 1);
    const QString text = PdfLayoutText(pages + "/page-2.pdf");
    EXPECT_TRUE(text.contains(QString::fromUtf8("Anschläge")));
    EXPECT_TRUE(text.contains(
        QString::fromLatin1(PublisherContact.data(), static_cast<int>(PublisherContact.size()))));
}

// Backspace, Tab and Ctrl+letter are wrong keys with a visible stand-in: the printed rows keep
// their lines and their keys.
TEST_F(ProtocolPrintTest, ControlKeysPrintAsVisibleStandIns) {
    auto& r = Trainer().record;
    r.Line() = "1. Trainingsmodus = AB";
    KeyContext a;
    a.expected = 'A';
    for (unsigned char key :
         {static_cast<unsigned char>('x'), Key::Backspace, Key::Tab, static_cast<unsigned char>(1)})
        r.Judge(key, false, a);
    r.Judge('A', false, a);
    KeyContext b = a;
    b.expected = 'B';
    r.Judge(Key::Backspace, false, b);
    r.Judge('B', false, b);
    PrintProtocol();
    // A capital drill takes "x" as "X".
    EXPECT_EQ(PageLines(1)[6],
              Nine + "1. Trainingsmodus = AB(X=A)(\xAB=A)(\xBB=A)(\xAC=A)A(\xAB=B)B");
    const auto stats = PageLines(2);
    EXPECT_EQ(stats[6], "           A:      5         1        4    X\xAB\xBB\xAC");
    EXPECT_EQ(stats[7], "           B:      2         1        1    \xAB");
    const QString text = PdfLayoutText(pages + "/page-2.pdf");
    const auto row = [&](const char* start) {
        const auto at = text.indexOf(QString::fromUtf8(start));
        return at < 0 ? QString() : text.mid(at, text.indexOf('\n', at) - at).simplified();
    };
    EXPECT_EQ(row("A:"), QString::fromUtf8("A: 5 1 4 X«»¬")) << text.toStdString();
    EXPECT_EQ(row("B:"), QString::fromUtf8("B: 2 1 1 «"));
    EXPECT_TRUE(PdfLayoutText(pages + "/page-1.pdf").contains(QString::fromUtf8("(«=B)B")));
}

TEST_F(ProtocolPrintTest, EachPageShowsItsOwnFailureAndPage2IsTriedAfterPage1Failed) {
    // The printer file cannot be created: a folder has its name.
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/LPTB.TXT"));
    Trainer().record.typedLineIndex = 1;
    PrintProtocol();
    // Page 2's message is written over page 1's, which shows past its end.
    const std::string first = " Druckerdatei kann nicht erstellt werden! ";
    const std::string second = " Drucker nicht betriebsbereit! ";
    std::string expected = second + first.substr(second.size());
    expected.pop_back(); // the row's trailing blanks are not kept
    EXPECT_EQ(CellRowText(4).substr(29), expected);
    EXPECT_EQ(CellAt(30, 4).background, 4) << "page 2 writes on red";
    EXPECT_NE(Trainer().lastKey, 'n');
    EXPECT_FALSE(QFile::exists(pages + "/page-1.pdf"));
}

// On a printer, through a scheduler of the test's own: both pages become jobs of the queue. A
// queue that refuses them, or a print service that is not there, is said until a key is pressed.
TEST_F(ProtocolPrintTest, PagesAreJobsOfTheQueueOrTheReasonIsShownUntilAKey) {
    PrivateCupsScheduler cups;
    START_PRIVATE_CUPS(cups);
    PrinterFileRecord().keepPagesIn.clear();
    Trainer().record.typedLineIndex = 1;
    PrintProtocol();
    EXPECT_EQ(CellRowText(4), "");
    EXPECT_EQ(Trainer().lastKey, 'n');
    EXPECT_EQ(cups.Jobs().size(), 2u);
    // The printer file keeps the last page for a look.
    EXPECT_NE(ReadFileBytes(PrinterFilePath()).value_or("").find("Analyse"), std::string::npos);

    struct Case {
        const char* name;
        std::function<void()> breakIt;
        QString said; // in the message beside the opening words
    };
    const Case cases[] = {
        {"refused", [&] { ASSERT_TRUE(cups.Reject()); }, "Zelvorin"},
        {"not running", [&] { cups.PointAtNothing(); }, "nicht erreichbar"},
    };
    for (const Case& c : cases) {
        c.breakIt();
        ClrScr();
        Trainer().lastKey = 0;
        KeyBuffer() = "x";
        PrintProtocol();
        std::string shown;
        for (int row = 4; row <= 7; ++row)
            shown += CellRowText(row) + "|";
        EXPECT_EQ(CellRowText(4).rfind(" Der Ausdruck ist fehlgeschlagen: ", 0), 0u)
            << c.name << ": " << shown;
        EXPECT_TRUE(FromWindows1252(shown).remove('|').contains(c.said)) << c.name << ": " << shown;
        EXPECT_NE(shown.find("Weiter mit einer Taste"), std::string::npos) << c.name;
        EXPECT_TRUE(KeyBuffer().empty()) << c.name << ": the key was waited for";
        EXPECT_NE(Trainer().lastKey, 'n') << c.name;
    }
}

} // namespace
