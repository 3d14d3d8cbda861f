// The training run's end: the difficult words taken from the protocol, the result screen with its
// box and the choice that follows, and a run ended before anything was typed.
#include "ModesFixture.h"
#include "dialogs/DialogInstances.h"
#include "dialogs/TForm_abfrage.h"
#include "screen/PrinterFileState.h"
#include "screen/ScreenSnapshots.h"
#include "screen/TextScreen.h"
#include "trainer/DifficultWords.h"
#include "trainer/RunSummary.h"
#include "trainer/RunTraining.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

using Lines = std::vector<std::string>;

// Only slot 0 is filled; the other slots stay value-initialized.
std::array<Segment, SegmentSlots> OneSegment(int first, int last, ExerciseKind kind) {
    std::array<Segment, SegmentSlots> s{};
    s[0] = {first, last, kind};
    return s;
}

// A protocol line as the engine writes it, from a notation in which "[x]" is the wrong key x
// (and "[x=y]" in a drill): the record holds the line with "(x)" and where each mark stands.
struct NotedLine {
    std::string text;
    LineNotes notes;
};
NotedLine Noted(const std::string& notation, bool endsInsideWord = false) {
    NotedLine l;
    for (std::size_t i = 0; i < notation.size(); ++i) {
        if (notation[i] != '[') {
            l.text += notation[i];
            continue;
        }
        // Searching from i + 2 lets the wrong key itself be a closing bracket, as in "[]]".
        const auto close = notation.find(']', i + 2);
        const int at = static_cast<int>(l.text.size());
        // "Ha[s]us" becomes "Ha(s)us" with the mark {2, 3}: it starts at the '(' and covers the
        // three characters up to ')'.
        l.text += "(" + notation.substr(i + 1, close - i - 1) + ")";
        l.notes.marks.push_back({at, static_cast<int>(l.text.size()) - at});
        // Jumping to the closing bracket lets the loop's increment continue after it.
        i = close;
    }
    l.notes.endsInsideWord = endsInsideWord;
    return l;
}

// text and notes are parallel: entry i of each belongs to protocol line i.
struct NotedLines {
    Lines text;
    std::vector<LineNotes> notes;
    void Add(const NotedLine& l) {
        text.push_back(l.text);
        notes.push_back(l.notes);
    }
};

NotedLines Protocol(std::initializer_list<NotedLine> lines) {
    NotedLines p;
    for (const auto& l : lines)
        p.Add(l);
    return p;
}

// count is how many leading segment slots are taken as closed; slots from count on are ignored, so
// 0 collects nothing.
Lines Collect(const NotedLines& p, const std::array<Segment, SegmentSlots>& s, int count) {
    return CollectDifficultWords(p.text, p.notes, s, count);
}

TEST(DifficultWords, FromSentenceAndWordLines) {
    constexpr auto Sentences = ExerciseKind::Sentences, Words = ExerciseKind::Words;
    struct {
        const char* name;
        NotedLine line;
        ExerciseKind kind;
        Lines words;
    } cases[] = {
        {"sentence", Noted("Der H[u]und bellt"), Sentences, {"Hund"}},
        {"word", Noted("Ha[s]us"), Words, {"Haus"}},
        {"finger exercise", Noted("as[x]df jk"), ExerciseKind::Finger, {"asdf jk"}},
        {"word with its blank", Noted("Ma[n]us "), Words, {"Maus"}},
        {"no error", Noted("Der Hund bellt."), Sentences, {}},
        {"no error in a word", Noted("Haus "), Words, {}},
        {"error at the start of a word", Noted("Der [x]Hund bellt"), Sentences, {"Hund"}},
        {"two errors in one word", Noted("Die K[a]at[x]ze"), Sentences, {"Katze"}},
        {"two words", Noted("[d]Der Hund b[r]ellt."), Sentences, {"Der", "bellt"}},
        {"punctuation ends the word", Noted("Er lief[.]t. Dann"), Sentences, {"lieft"}},
        {"a quote in front", Noted("Er rief \"H[a]allo\""), Sentences, {"Hallo"}},
        {"a typed bracket as the error", Noted("Ein B[(]aum"), Sentences, {"Baum"}},
        {"umlauts belong to the word", Noted("Die B[a]\xE4ume"), Sentences, {"B\xE4ume"}},
        {"drill lines are not read", Noted("asd[f=D]"), ExerciseKind::Letters1, {}},
        // Brackets and digits the child typed right are text, not marks.
        {"brackets typed right", Noted("Der Hund (Bello) bellt."), Sentences, {}},
        {"an error inside brackets", Noted("Tag (M[x]ontag)"), Sentences, {"Montag"}},
        {"an error before brackets", Noted("T[x]ag (Montag)"), Sentences, {"Tag"}},
        {"an error in a number", Noted("Er ist 1[x]0 Jahre alt."), Sentences, {}},
        {"a word cut by the end of the run", Noted("Es ri[x]ech", true), Sentences, {}},
        {"an earlier word of a cut line", Noted("D[x]er Hund ri", true), Sentences, {"Der"}},
        {"a cut word exercise", Noted("m[x]ac", true), Words, {}},
    };
    for (const auto& c : cases) {
        NotedLines p;
        p.Add(Noted("Kopf"));
        p.Add(c.line);
        EXPECT_EQ(Collect(p, OneSegment(1, 1, c.kind), 1), c.words) << c.name;
    }
}

TEST(DifficultWords, OnlyClosedSegmentsWithinTheProtocol) {
    const auto lines = Protocol({Noted("6. Trainingsmodus = S\xE4tze"), Noted("Der H[u]und"),
                                 Noted("Ein B[a]all"), Noted("Ha[s]us")});
    std::array<Segment, SegmentSlots> s{};
    s[0] = {1, 1, ExerciseKind::Sentences};
    s[1] = {3, 250, ExerciseKind::Words};   // a last line past the protocol is cut
    s[2] = {2, 2, ExerciseKind::Sentences}; // not closed
    EXPECT_EQ(Collect(lines, s, 2), (Lines{"Hund", "Haus"}));
    EXPECT_EQ(Collect(lines, s, 0), Lines{});
}

TEST(DifficultWords, TheHundredAndEightyThirdErrorIsNotCollected) {
    // Word i is "W" + two letters that number it; ten errors per line.
    const auto name = [](int i) {
        // Two letters number the word: i = 0 gives "Waa", i = 181 gives "Wgz" (181 / 26 = 6, 181 %
        // 26 = 25).
        return std::string("W") + static_cast<char>('a' + i / 26) + static_cast<char>('a' + i % 26);
    };
    Lines notation(201);
    for (int i = 0; i < 190; ++i)
        notation[static_cast<size_t>(i / 10)] += name(i).insert(1, "[x]") + " ";
    NotedLines lines;
    for (const auto& n : notation)
        lines.Add(Noted(n));
    const auto words = Collect(lines, OneSegment(0, 200, ExerciseKind::Sentences), 1);
    // Of 190 words with an error, collection stops after 182, in protocol order.
    ASSERT_EQ(words.size(), 182u);
    EXPECT_EQ(words.front(), name(0));
    EXPECT_EQ(words.back(), name(181));
    // A later word segment adds nothing either.
    std::array<Segment, SegmentSlots> s = OneSegment(0, 200, ExerciseKind::Sentences);
    const auto haus = Noted("Ha[s]us");
    lines.text[30] = haus.text;
    lines.notes[30] = haus.notes;
    s[1] = {30, 30, ExerciseKind::Words};
    EXPECT_EQ(Collect(lines, s, 2).size(), 182u);
}

class TrainingRunTest : public ModesFixture {
  protected:
    // Dialogs are destroyed before the base teardown resets the program state.
    void TearDown() override {
        DestroyDialogs();
        ModesFixture::TearDown();
    }
    // Answers the query dialog with button index once it is open; look runs before the answer.
    // The timer belongs to the test: one whose dialog never came must not answer the next test's.
    void AnswerDialog(int index, std::function<void()> look) {
        // Parented to timers, the timer dies with the fixture, so one still waiting cannot fire
        // into a later test.
        auto* timer = new QTimer(&timers);
        timer->setInterval(5);
        // Polls every 5 ms until a TForm_abfrage is the active modal widget; ticks before that
        // return without doing anything.
        QObject::connect(timer, &QTimer::timeout, [this, timer, index, look] {
            auto* dialog = qobject_cast<TForm_abfrage*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ++dialogs;
            dialogItems = dialog->items;
            if (look)
                look();
            // Clicking the button ends the dialog; stopping and deleting the timer makes it answer
            // only once.
            dialog->buttons[static_cast<size_t>(index)]->click();
            timer->stop();
            timer->deleteLater();
        });
        timer->start();
    }
    QObject timers;
    // How many query dialogs the timer answered.
    int dialogs = 0;
    QStringList dialogItems;
};

TEST_F(TrainingRunTest, ARunEndedBeforeTypingShowsNoResults) {
    auto& t = Trainer();
    t.wordList[1] = "Apfel";
    t.wordCount = 2;
    // A run that ends early must clear menuKey; starting it at 'x' shows that it was cleared.
    t.menuKey = 'x';
    // A dialog is answered if one opens, so an unwanted one cannot hang the test; dialogs must
    // stay 0 anyway.
    AnswerDialog(0, nullptr);
    Type({Ch(27)}); // Escape in the mode menu
    try {
        RunTraining();
    } catch (const AbortError&) {
        FAIL() << "the run waited for more keys";
    }
    // Lets a waiting timer fire, so a dialog still open afterwards would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(t.menuKey, 0);
    EXPECT_EQ(t.lastKey, Key::Escape);
    EXPECT_EQ(t.wordList[1], "Apfel");
    EXPECT_EQ(t.wordCount, 2);
    EXPECT_FALSE(Screen().GraphicsMode);
    EXPECT_EQ(CellAt(1, 1).background, 0); // no blue result screen
}

// However short the drill, what was typed gives a result and the protocol can be printed.
TEST_F(TrainingRunTest, AShortDrillShowsItsResult) {
    int letters = 0;
    // Each time the script runs dry, the drill's expected letter is typed, five times, then Escape
    // twice.
    onWait = [&] {
        if (!script.empty())
            return;
        if (letters++ < 5)
            Type({Ch(static_cast<char>(Trainer().unit.expected))});
        else
            Type({Ch(27), Ch(27)}); // Escape in the drill, then in the mode menu
    };
    Type({Ch('1'), Ch('1')});
    AnswerDialog(0, nullptr);
    try {
        RunTraining();
    } catch (const AbortError&) {
        FAIL() << "the run waited for more keys";
    }
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Trainer().record.keysJudged, 5);
    EXPECT_EQ(Trainer().record.typedLines[0].size(),
              std::string("1. Trainingsmodus = ").size() + 10 + 5);
}

TEST_F(TrainingRunTest, ResultScreenWithTheDifficultWords) {
    auto& t = Trainer();
    const NotedLine protocol[] = {Noted("1. Trainingsmodus = ASDFGHJKL\xD6"),
                                  Noted("asd[f=D]dj"),
                                  Noted("5. Trainingsmodus = W\xF6rter / Finger\xFC"
                                        "bungen"),
                                  Noted("Ha[s]us "),
                                  Noted("Hund "),
                                  Noted("6. Trainingsmodus = S\xE4tze"),
                                  Noted("Der H[u]und bellt. ")};
    for (int i = 0; i < 7; ++i)
        t.record.SetLine(i, protocol[i].text, protocol[i].notes.marks);
    // typedLineIndex 9 past the seven lines set; the empty entries at the end are dropped to 6, as
    // checked below.
    t.record.typedLineIndex = 9;
    // 27 of 30 is 90 %, the accuracy that earns "Gut gemacht!" in the summary test.
    t.record.keysJudged = 30;
    t.record.rightKeys = 27;
    t.record.segments[0] = {3, 4, ExerciseKind::Words};
    t.record.segments[1] = {6, 7, ExerciseKind::Sentences};
    t.record.segmentCount = 2;
    t.exerciseFileName = "Diktate\\Klasse 2\\Mein Hund.txt";
    SaveScreen(3);
    CloseGraph();
    ClrScr();
    std::vector<std::string> rows;
    CellRecord first, box;
    // Button 1 is "Protokoll drucken"; rows are padded to 80 blanks so each substr below stays in
    // range.
    AnswerDialog(1, [&] {
        for (int r = 1; r <= 25; ++r)
            rows.push_back(CellRowText(r) + std::string(80, ' '));
        // The typed lines are color 14 on background 1, the box's inside color 0 on 7.
        first = CellAt(1, 4); // the first typed line
        box = CellAt(40, 15);
        Screenshot("training-run-results");
    });
    // The protocol chosen in the dialog goes into PDFs here, never to the machine's printer.
    PrinterFileRecord().keepPagesIn = dir.path();
    ShowRunResults();
    EXPECT_TRUE(QFile::exists(dir.path() + "/page-2.pdf"));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(dialogItems, (QStringList{"Hauptmen\u00fc", "Protokoll drucken"}));
    ASSERT_EQ(rows.size(), 25u);
    // How the run went on top, the typed lines from row 4.
    const std::string summary =
        " Gut gemacht!  30 Anschl\xE4ge, 27 richtig, 3 falsch (90 % richtig)";
    EXPECT_EQ(rows[0].substr(0, summary.size()), summary);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(rows[i + 3].substr(0, t.record.typedLines[i].size()), t.record.typedLines[i])
            << i;
    EXPECT_EQ(first.color, 14);
    EXPECT_EQ(first.background, 1);
    EXPECT_EQ(box.color, 0);
    EXPECT_EQ(box.background, 7);
    const auto& lines = DifficultWordsBox();
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(rows[13 + i].substr(33, lines[i].size()), lines[i]) << "box line " << i;
    // The top and bottom lines are a frame of 37 inner characters between corners, with a blank on
    // each side: 41 columns in all.
    EXPECT_EQ(lines[0], " \xDA" + std::string(37, '\xD0') + "\xBF ");
    EXPECT_EQ(lines[4], " \xC0" + std::string(37, '\xD0') + "\xD9 ");
    EXPECT_EQ(t.record.typedLineIndex, 6); // empty entries at the end are dropped
    // Slot 0 stays empty and the words start at 1; wordCount 3 is one past the last word.
    EXPECT_EQ((Lines{t.wordList.begin(), t.wordList.begin() + 4}), (Lines{"", "Haus", "Hund", ""}));
    // The protocol printed after this still names the exercise.
    EXPECT_EQ(t.exerciseFileName, "Diktate\\Klasse 2\\Mein Hund.txt");
    EXPECT_EQ(t.wordCount, 3);
}

// The question after a run never covers the difficult-words box: beside it on a wide screen,
// above it where the two do not fit side by side.
TEST_F(TrainingRunTest, TheQuestionLeavesTheDifficultWordsBoxFree) {
    for (QSize size : {QSize(1920, 1080), QSize(1280, 1024)}) {
        SCOPED_TRACE(size.width());
        // The screen is set up again at each size, so the cell sizes used for the box follow it.
        host.SetSize(size.width(), size.height());
        InitScreen(&host, nullptr);
        // owner covers the whole screen and is the dialogs' parent; they are destroyed before it
        // goes out of scope.
        QWidget owner;
        owner.setGeometry(0, 0, size.width(), size.height());
        CreateDialogs(&owner);
        auto& t = Trainer();
        t.record.StartRun();
        t.record.SetLine(0, "6. Trainingsmodus = S\xE4tze");
        // The mark {5, 3} covers "(u)" in "Der H(u)und".
        t.record.SetLine(1, "Der H(u)und bellt. ", {{5, 3}});
        t.record.typedLineIndex = 1;
        t.record.keysJudged = 19;
        t.record.segments[0] = {1, 1, ExerciseKind::Sentences};
        t.record.segmentCount = 1;
        QRect question;
        AnswerDialog(0, [&] {
            if (auto* d = QApplication::activeModalWidget())
                question = d->geometry();
        });
        ShowRunResults();
        const auto& s = Screen();
        // Columns 34..74 and rows 14..18 in pixels, the 41 by 5 cells the box takes.
        const QRect box((34 - 1) * s.CellWidth, (14 - 1) * s.CellHeight, 41 * s.CellWidth,
                        5 * s.CellHeight);
        ASSERT_FALSE(question.isEmpty());
        EXPECT_FALSE(question.intersects(box))
            << question.x() << "," << question.y() << " " << question.width() << "x"
            << question.height() << " over the box at " << box.x() << "," << box.y();
        EXPECT_TRUE(QRect(0, 0, size.width(), size.height()).contains(question));
        DestroyDialogs();
    }
}

// The summary of a run: counts, accuracy, right characters per minute, time and praise.
TEST(RunSummary, CountsSpeedAndPraise) {
    struct {
        int keys, right;
        double ms;
        int accuracy, perMinute, seconds;
        const char* praise;
    } cases[] = {
        {100, 100, 60000, 100, 100, 60, "Super!"},
        {100, 95, 30000, 95, 190, 30, "Super!"},
        {100, 90, 120000, 90, 45, 120, "Gut gemacht!"},
        {100, 84, 60000, 84, 84, 60,
         "Weiter \xFC"
         "ben!"},
        {1, 1, 0, 100, 0, 0, "Super!"}, // one key: no speed yet
        {0, 0, 0, 0, 0, 0,
         "Weiter \xFC"
         "ben!"},
    };
    for (const auto& c : cases) {
        TypingRecord r;
        r.keysJudged = c.keys;
        r.rightKeys = c.right;
        // Without keys the times stay unset, as in a run with nothing typed.
        if (c.keys > 0) {
            r.firstKeyMs = 1000;
            r.lastKeyMs = 1000 + c.ms;
        }
        const RunSummary s = SummarizeRun(r);
        // Right characters per minute: 95 in 30 s gives 190, 90 in 120 s gives 45; with one key
        // and no time between keys it is 0.
        EXPECT_EQ(s.wrong, c.keys - c.right) << c.keys << "/" << c.right;
        EXPECT_EQ(s.accuracyPercent, c.accuracy) << c.keys << "/" << c.right;
        EXPECT_EQ(s.charactersPerMinute, c.perMinute) << c.keys << "/" << c.right;
        EXPECT_EQ(s.seconds, c.seconds) << c.keys << "/" << c.right;
        EXPECT_EQ(s.praise, c.praise) << c.keys << "/" << c.right;
        // Every summary line must fit the 80 columns of the text screen.
        for (const auto& line : RunSummaryLines(s))
            EXPECT_LE(line.size(), 80u) << line;
    }
    RunSummary s;
    s.keys = 120;
    s.right = 114;
    s.wrong = 6;
    s.accuracyPercent = 95;
    s.charactersPerMinute = 57;
    // 125 seconds are shown as 2:05.
    s.seconds = 125;
    s.praise = "Super!";
    EXPECT_EQ(
        RunSummaryLines(s),
        (std::vector<std::string>{" Super!  120 Anschl\xE4ge, 114 richtig, 6 falsch (95 % richtig)",
                                  " 57 Anschl\xE4ge pro Minute in 2:05 Minuten"}));
}

// A protocol line longer than the screen goes on in the next row instead of running off.
TEST_F(TrainingRunTest, LongTypedLinesWrapOntoTheNextRow) {
    auto& t = Trainer();
    // 85 characters: the first 80 fill row 5, the last 5 go on in row 6, and the next line moves
    // down to row 7.
    const std::string longLine = std::string(80, 'a') + "bbbbb";
    t.record.SetLine(0, "1. Trainingsmodus = ASDFGHJKL\xD6");
    t.record.SetLine(1, longLine);
    t.record.SetLine(2, "danach");
    t.record.typedLineIndex = 2;
    t.record.keysJudged = 85;
    std::vector<std::string> rows;
    AnswerDialog(0, [&] {
        for (int r = 4; r <= 8; ++r)
            rows.push_back(CellRowText(r));
    });
    CloseGraph();
    ShowRunResults();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1], std::string(80, 'a'));
    EXPECT_EQ(rows[2], "bbbbb");
    EXPECT_EQ(rows[3], "danach");
}

TEST_F(TrainingRunTest, LetterDrillsLeaveTheWordListAlone) {
    auto& t = Trainer();
    t.record.typedLines[0] = "1. Trainingsmodus = ASDFGHJKL\xD6";
    // The drill mark {3, 5} covers "(f=D)".
    t.record.SetLine(1, "asd(f=D)djasd", {{3, 5}});
    t.record.typedLines[2] = "2. Trainingsmodus = ASDFGHJKL\xD6QWERTZUIOP";
    t.record.typedLineIndex = 2;
    t.record.keysJudged = 11;
    t.wordList[1] = "Apfel";
    t.wordCount = 2;
    std::string boxRow;
    // Row 15 lies inside the box of the difficult words when there is one.
    AnswerDialog(0, [&] { boxRow = CellRowText(15); });
    CloseGraph();
    ShowRunResults();
    EXPECT_EQ(dialogs, 1);
    // Without segments no words are collected, so neither the box heading nor a changed word list
    // appears.
    EXPECT_EQ(boxRow.find("Schwierige"), std::string::npos);
    EXPECT_EQ(t.wordList[1], "Apfel");
    EXPECT_EQ(t.wordCount, 2);
}

} // namespace
