// The training run's end: the difficult words taken from the protocol, the result screen with its
// box and the choice that follows, and a run ended before anything was typed.
#include "ModesFixture.h"
#include "dialogs/DialogInstances.h"
#include "dialogs/TForm_abfrage.h"
#include "screen/ScreenSnapshots.h"
#include "screen/TextScreen.h"
#include "trainer/DifficultWords.h"
#include "trainer/RunTraining.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

using Lines = std::vector<std::string>;

std::array<Segment, SegmentSlots> OneSegment(int first, int last, int kind) {
    std::array<Segment, SegmentSlots> s{};
    s[0] = {first, last, kind};
    return s;
}

TEST(DifficultWords, FromSentenceAndWordLines) {
    struct {
        const char* name;
        std::string line;
        int kind;
        Lines words;
    } cases[] = {
        {"sentence", "Der H(u)und bellt", 7, {"Hund"}},
        {"word", "Ha(s)us", 6, {"Haus"}},
        {"finger exercise", "as(x)df jk", 5, {"asdf jk"}},
        {"word with its blank", "Ma(n)us ", 6, {"Maus"}},
        {"no error", "Der Hund bellt.", 7, {}},
        {"no error in a word", "Haus ", 6, {}},
        {"error at the start of a word", "Der (x)Hund bellt", 7, {"Hund"}},
        {"two errors in one word", "Die K(a)at(x)ze", 7, {"Katze"}},
        {"two words", "(d)Der Hund b(r)ellt.", 7, {"Der", "bellt"}},
        {"punctuation ends the word", "Er lief(.)t. Dann", 7, {"lieft"}},
        {"a quote in front", "Er rief \"H(a)allo\"", 7, {"Hallo"}},
        {"a typed bracket as the error", "Ein B(()aum", 7, {"Baum"}},
        {"umlauts belong to the word", "Die B(a)\xE4ume", 7, {"B\xE4ume"}},
        {"drill lines are not read", "asd(f=D)", 1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CollectDifficultWords({"Kopf", c.line}, OneSegment(1, 1, c.kind), 1), c.words)
            << c.name;
}

TEST(DifficultWords, OnlyClosedSegmentsWithinTheProtocol) {
    const Lines lines = {"6. Trainingsmodus = S\xE4tze", "Der H(u)und", "Ein B(a)all", "Ha(s)us"};
    std::array<Segment, SegmentSlots> s{};
    s[0] = {1, 1, 7};
    s[1] = {3, 250, 6}; // a last line past the protocol is cut
    s[2] = {2, 2, 7};   // not closed
    EXPECT_EQ(CollectDifficultWords(lines, s, 2), (Lines{"Hund", "Haus"}));
    EXPECT_EQ(CollectDifficultWords(lines, s, 0), Lines{});
}

TEST(DifficultWords, TheHundredAndEightyThirdErrorIsNotCollected) {
    // Word i is "W" + two letters that number it; ten errors per line.
    const auto name = [](int i) {
        return std::string("W") + static_cast<char>('a' + i / 26) + static_cast<char>('a' + i % 26);
    };
    Lines lines(201);
    for (int i = 0; i < 190; ++i)
        lines[static_cast<size_t>(i / 10)] += name(i).insert(1, "(x)") + " ";
    const auto words = CollectDifficultWords(lines, OneSegment(0, 200, 7), 1);
    ASSERT_EQ(words.size(), 182u);
    EXPECT_EQ(words.front(), name(0));
    EXPECT_EQ(words.back(), name(181));
    // A later word segment adds nothing either.
    std::array<Segment, SegmentSlots> s = OneSegment(0, 200, 7);
    lines[30] = "Ha(s)us";
    s[1] = {30, 30, 6};
    EXPECT_EQ(CollectDifficultWords(lines, s, 2).size(), 182u);
}

class TrainingRunTest : public ModesFixture {
  protected:
    void TearDown() override {
        DestroyDialogs();
        ModesFixture::TearDown();
    }
    // Answers the query dialog with button index once it is open; look runs before the answer.
    void AnswerDialog(int index, std::function<void()> look) {
        auto* timer = new QTimer(qApp);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [this, timer, index, look] {
            auto* dialog = qobject_cast<TForm_abfrage*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ++dialogs;
            dialogItems = dialog->items;
            if (look)
                look();
            dialog->buttons[static_cast<size_t>(index)]->click();
            timer->stop();
            timer->deleteLater();
        });
        timer->start();
    }
    int dialogs = 0;
    QStringList dialogItems;
};

TEST_F(TrainingRunTest, ARunEndedBeforeTypingShowsNoResults) {
    auto& t = Trainer();
    t.wordList[1] = "Apfel";
    t.wordCount = 2;
    t.menuKey = 'x';
    AnswerDialog(0, nullptr);
    Type({Ch(27)}); // Escape in the mode menu
    try {
        RunTraining();
    } catch (const AbortError&) {
        FAIL() << "the run waited for more keys";
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(t.menuKey, 0);
    EXPECT_EQ(t.lastKey, Key::Escape);
    EXPECT_EQ(t.wordList[1], "Apfel");
    EXPECT_EQ(t.wordCount, 2);
    EXPECT_FALSE(Screen().GraphicsMode);
    EXPECT_EQ(CellAt(1, 1).background, 0); // no blue result screen
}

TEST_F(TrainingRunTest, ResultScreenWithTheDifficultWords) {
    auto& t = Trainer();
    t.typedLines[0] = "1. Trainingsmodus = ASDFGHJKL\xD6";
    t.typedLines[1] = "asd(f=D)dj";
    t.typedLines[2] = "5. Trainingsmodus = W\xF6rter / Finger\xFC"
                      "bungen";
    t.typedLines[3] = "Ha(s)us ";
    t.typedLines[4] = "Hund ";
    t.typedLines[5] = "6. Trainingsmodus = S\xE4tze";
    t.typedLines[6] = "Der H(u)und bellt. ";
    t.typedLineIndex = 9;
    t.segments[0] = {3, 4, 6};
    t.segments[1] = {6, 7, 7};
    t.segmentCount = 2;
    t.exerciseFileName = "Diktate\\Klasse 2\\Mein Hund.txt";
    SaveScreen(3);
    CloseGraph();
    ClrScr();
    std::vector<std::string> rows;
    CellRecord first, box;
    AnswerDialog(1, [&] {
        for (int r = 1; r <= 25; ++r)
            rows.push_back(CellRowText(r) + std::string(80, ' '));
        first = CellAt(1, 1);
        box = CellAt(40, 15);
        Screenshot("training-run-results");
    });
    ShowRunResults();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(dialogItems, (QStringList{"Hauptmen\u00fc", "Protokoll drucken"}));
    ASSERT_EQ(rows.size(), 25u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(rows[i].substr(0, t.typedLines[i].size()), t.typedLines[i]) << i;
    EXPECT_EQ(first.color, 14);
    EXPECT_EQ(first.background, 1);
    EXPECT_EQ(box.color, 0);
    EXPECT_EQ(box.background, 7);
    const auto& lines = DifficultWordsBox();
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(rows[13 + i].substr(33, lines[i].size()), lines[i]) << "box line " << i;
    EXPECT_EQ(lines[0], " \xDA" + std::string(37, '\xD0') + "\xBF ");
    EXPECT_EQ(lines[4], " \xC0" + std::string(37, '\xD0') + "\xD9 ");
    EXPECT_EQ(t.typedLineIndex, 6); // empty entries at the end are dropped
    EXPECT_EQ((Lines{t.wordList.begin(), t.wordList.begin() + 4}), (Lines{"", "Haus", "Hund", ""}));
    // The protocol printed after this still names the exercise.
    EXPECT_EQ(t.exerciseFileName, "Diktate\\Klasse 2\\Mein Hund.txt");
    EXPECT_EQ(t.wordCount, 3);
}

TEST_F(TrainingRunTest, LetterDrillsLeaveTheWordListAlone) {
    auto& t = Trainer();
    t.typedLines[0] = "1. Trainingsmodus = ASDFGHJKL\xD6";
    t.typedLines[1] = "asd(f=D)djasd";
    t.typedLines[2] = "2. Trainingsmodus = ASDFGHJKL\xD6QWERTZUIOP";
    t.typedLineIndex = 2;
    t.wordList[1] = "Apfel";
    t.wordCount = 2;
    std::string boxRow;
    AnswerDialog(0, [&] { boxRow = CellRowText(15); });
    CloseGraph();
    ShowRunResults();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(boxRow.find("Schwierige"), std::string::npos);
    EXPECT_EQ(t.wordList[1], "Apfel");
    EXPECT_EQ(t.wordCount, 2);
}

} // namespace
