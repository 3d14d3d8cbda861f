// The exercise engine driven by scripted keys: comparison, Enter, protocol marks, statistics,
// lists, F-keys, bursts of keys and the values a dictation run gives back.
#include "trainer/ExerciseEngine.h"
#include "../speech/TestWaves.h"
#include "TrainerFixture.h"
#include "screen/GraphicsText.h"
#include "screen/InputState.h"
#include "screen/PlaneCoordinates.h"
#include "screen/SoundCalls.h"
#include "speech/SoundSequence.h"
#include "speech/SpeechState.h"
#include "speech/twav6.h"
#include "trainer/DifficultWords.h"
#include "trainer/ProtocolPrint.h"
#include "trainer/TrainerOptions.h"

#include <QDirIterator>
#include <Qt>

namespace {

// The pixels of a plane rectangle (left, top, right, bottom in plane units) that match.
int PlanePixels(ImageHost& host, PlaneRect r, const std::function<bool(QRgb)>& match) {
    ScalePoint(r.Left, r.Top);
    ScalePoint(r.Right, r.Bottom);
    const QImage& image = host.BackStore();
    int n = 0;
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, image.height()); ++y)
        for (int x = std::max(r.Left, 0); x < std::min(r.Right, image.width()); ++x)
            n += match(host.Pixel(x, y));
    return n;
}

class ExerciseEngineTest : public TrainerFixture {
  protected:
    void SetUp() override {
        TrainerFixture::SetUp();
        Fresh();
    }
    // The engine's records as a trainer start leaves them (also between cases of a table).
    void Fresh() {
        Trainer() = TrainerState();
        modes.clear();
        onWait = nullptr;
        loadFiles = nullptr;
        Options() = TrainerOptions();
        Options().soundMode = SoundMode::Silent; // silent: no waits for speech
        Options().advanceMode = 1;
        CreateTrainerLists();
        Trainer().selectedProgram = 1;
    }
    // A dictation run whose chooser gives these sentences.
    void Dictation(std::vector<std::string> sentences) {
        Trainer().dictationMode = true;
        loadFiles = [sentences] {
            auto& t = Trainer();
            for (std::size_t i = 0; i < sentences.size(); ++i)
                t.sentenceList[i] = sentences[i];
            t.sentenceCount = static_cast<int>(sentences.size()) - 1;
            t.wordIndex = 0;
        };
    }
    void Dictation(const std::string& sentence) { Dictation(std::vector<std::string>{sentence}); }
    // The mode menu stand-in: each call takes the next mode; none left is Escape in the menu.
    void AddMode(std::function<void()> mode) { modes.push_back(std::move(mode)); }
    void AddDrill(int caseMode, const std::string& letters) {
        AddMode([=] {
            auto& t = Trainer();
            t.exerciseKind = ExerciseKind::Letters1;
            t.letterCaseMode = static_cast<LetterCase>(caseMode);
            t.currentText = letters;
            t.record.Line() = "1. Trainingsmodus = " + letters;
        });
    }
    void AddWords(std::vector<std::string> words, ExerciseKind kind = ExerciseKind::Words) {
        AddMode([=] {
            auto& t = Trainer();
            t.exerciseKind = kind;
            t.currentText.clear();
            for (std::size_t i = 0; i < words.size(); ++i)
                t.wordList[i] = words[i];
            t.wordCount = static_cast<int>(words.size()) - 1;
            t.wordIndex = 0;
            if (IsWordsOrSentences(kind))
                t.record.OpenSegment(kind);
            t.record.Line() = "5. Trainingsmodus = W\xF6rter / Finger\xFC"
                              "bungen";
        });
    }
    void AddSentences(std::vector<std::string> sentences) {
        AddMode([=] {
            auto& t = Trainer();
            t.exerciseKind = ExerciseKind::Sentences;
            t.currentText.clear();
            for (std::size_t i = 0; i < sentences.size(); ++i)
                t.sentenceList[i] = sentences[i];
            t.sentenceCount = static_cast<int>(sentences.size()) - 1;
            t.wordIndex = 0;
            t.record.OpenSegment(ExerciseKind::Sentences);
            t.record.Line() = "6. Trainingsmodus = S\xE4tze";
        });
    }
    ExerciseSteps Steps() {
        ExerciseSteps s;
        s.chooseMode = [this](grundschirm&) {
            auto& t = Trainer();
            t.unitCounter = 0;
            t.record.speedGauge = 0;
            t.previousLetter = 0;
            if (modes.empty()) {
                t.lastKey = Key::Escape;
                return 1;
            }
            t.lastKey = Key::Enter;
            auto mode = modes.front();
            modes.erase(modes.begin());
            mode();
            return std::min(KindNumber(t.exerciseKind), 5);
        };
        s.loadFiles = [this](grundschirm&, const std::string&, const std::string&) {
            if (loadFiles)
                loadFiles();
            return true;
        };
        return s;
    }
    // Runs the engine; false when the script ran out before the run ended.
    bool Run() {
        grundschirm screen;
        try {
            RunExercise(screen, Steps());
        } catch (const AbortError&) {
            return false;
        }
        return true;
    }
    void TypeText(const std::string& text) {
        for (char c : text)
            script.push_back(Ch(c));
    }
    const std::string& Line(int i) { return Trainer().record.typedLines[i]; }

    std::vector<std::function<void()>> modes;
    std::function<void()> loadFiles;
};

TEST_F(ExerciseEngineTest, DrillComparesByCaseMode) {
    struct Case {
        int caseMode;
        char typed;
        std::string protocol; // after the header
        int correctA, correctSmallA, wrongSmallA;
    } cases[] = {
        {1, 'a', "A", 1, 0, 0},      // capitals accept the small letter
        {1, 'A', "A", 1, 0, 0},      //
        {2, 'a', "a", 0, 1, 0},      //
        {2, 'A', "(A=a)a", 0, 1, 1}, // small letters reject the capital, then "a"
        {4, 'A', "(A=a)a", 0, 1, 1}, // capital and small shown, small expected
        {2, ' ', "a", 0, 1, 0},      // a blank records nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.caseMode << " typed '" << c.typed << "'");
        Fresh();
        AddDrill(c.caseMode, "A");
        Type({Ch(c.typed)});
        if (c.protocol.size() > 1)
            Type({Ch('a')});
        if (c.typed == ' ')
            Type({Ch('a')});
        Type({Ch(Key::Escape)});
        EXPECT_TRUE(Run());
        EXPECT_EQ(Line(0), "1. Trainingsmodus = A" + c.protocol);
        EXPECT_EQ(Trainer().record.charStats[0].correct, c.correctA);
        EXPECT_EQ(Trainer().record.charStats[29].correct, c.correctSmallA);
        EXPECT_EQ(Trainer().record.charStats[29].wrong, c.wrongSmallA);
        EXPECT_EQ(Trainer().record.charStats[29].wrongKeys, c.wrongSmallA ? "A" : "");
        EXPECT_EQ(Trainer().lastKey, Key::Escape);
    }
}

TEST_F(ExerciseEngineTest, DrillLettersNeverRepeatAndLongLinesMoveOn) {
    AddDrill(1, "ASDFGHJKL\xD6");
    std::vector<unsigned char> shown;
    onWait = [&] {
        const unsigned char e = Trainer().unit.expected;
        shown.push_back(e);
        script.push_back(shown.size() <= 70 ? Ch(static_cast<char>(e)) : Ch(Key::Escape));
    };
    EXPECT_TRUE(Run());
    for (std::size_t i = 1; i < shown.size() - 1; ++i)
        EXPECT_NE(shown[i], shown[i - 1]) << i;
    // 70 letters after a 30-character header: entry 0 fills past 56, entry 1 takes the rest.
    EXPECT_GT(Line(0).size(), 56u);
    EXPECT_FALSE(Line(1).empty());
    EXPECT_EQ(Line(0).size() - 30 + Line(1).size(), 70u);
}

TEST_F(ExerciseEngineTest, EnterSkipsAnUntouchedWordAndIsIgnoredInside) {
    AddWords({"ab", "cd"});
    std::vector<std::string> words;
    onWait = [&] { words.push_back(Trainer().currentText); };
    Type({Ch(Key::Enter), Ch('c'), Ch(Key::Enter), Ch('d'), Ch('a'), Ch(Key::Escape)});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Line(1), "");   // the skipped word
    EXPECT_EQ(Line(2), "cd"); // Enter in the middle changed nothing
    EXPECT_EQ(Line(3), "a");  // the list started again at entry 0
    EXPECT_EQ((std::vector<std::string>{"ab", "cd", "cd", "cd", "ab", "ab"}), words);
    ASSERT_EQ(Trainer().record.segmentCount, 1);
    EXPECT_EQ(Trainer().record.segments[0].firstLine, 1);
    EXPECT_EQ(Trainer().record.segments[0].kind, ExerciseKind::Words);
}

TEST_F(ExerciseEngineTest, WrongKeysInWordsAreMarkedWithoutTheExpectedCharacter) {
    AddWords({"\xE4h"});
    Type({Ch('x'), Ch('\xE4'), Ch(' '), Ch('h'), Ch(Key::Escape)});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Line(1), "(x)\xE4h");
    EXPECT_EQ(Trainer().record.charStats[55].correct, 1); // "ä"
    EXPECT_EQ(Trainer().record.charStats[55].wrong, 1);
    EXPECT_EQ(Trainer().record.charStats[55].wrongKeys, "x");
    EXPECT_EQ(Trainer().record.charStats[36].wrong, 0); // the blank before "h" is not recorded
    EXPECT_EQ(Trainer().record.charStats[36].correct, 1);
}

TEST_F(ExerciseEngineTest, ArticleRuleKeepsShortEntries) {
    struct {
        std::string entry;
        int articleMode;
        std::string shown;
    } cases[] = {
        {"der Hund", 1, "Hund"},     {"die Katze", 1, "Katze"}, {"das Reh", 1, "Reh"},
        {"der Hund", 0, "der Hund"}, {"der ", 1, "der "},       {"das", 1, "das"},
        {"dieb", 1, "dieb"},         {"d_er Ast", 1, "Ast"},    {"Der Hund", 1, "Der Hund"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Fresh();
        Options().articleMode = c.articleMode;
        AddWords({c.entry});
        std::string shown;
        onWait = [&] { shown = Trainer().currentText; };
        Type({Ch(Key::Escape)});
        EXPECT_TRUE(Run());
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(ExerciseEngineTest, SentenceWithoutFinalPunctuationIsTypedWithTheNext) {
    AddSentences({"Der Hund ", "bellt. ", "Ende"});
    std::vector<int> parts, offsets;
    onWait = [&] {
        parts.push_back(Trainer().unit.part);
        offsets.push_back(Trainer().sentenceLineOffset);
    };
    TypeText("Der Hund bellt. ");
    // The last entry lacks punctuation but has nothing to join; Enter at its end is not a blank.
    TypeText("End");
    Type({Ch('e'), Ch(Key::Escape)});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Line(1), "Der Hund bellt. ");
    EXPECT_EQ(Line(2), "Ende");
    EXPECT_EQ(parts[0], 2);
    EXPECT_EQ(offsets[0], 0);
    EXPECT_EQ(parts[9], 3); // "b" of the second part
    EXPECT_EQ(offsets[9], 40);
    EXPECT_EQ(Trainer().wordIndex, 0); // after the last entry back to 0
    ASSERT_EQ(Trainer().record.segmentCount, 1);
    EXPECT_EQ(Trainer().record.segments[0].kind, ExerciseKind::Sentences);
}

TEST_F(ExerciseEngineTest, EnterAtTheEndOfASentenceTypesTheBlank) {
    AddSentences({"Ja. ", "Nein. "});
    TypeText("Ja.");
    Type({Ch(Key::Enter), Ch(Key::Enter), Ch(Key::Escape)});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Line(1), "Ja. ");
    EXPECT_EQ(Line(2), ""); // the second Enter skipped "Nein. "
}

TEST_F(ExerciseEngineTest, FunctionKeysDuringAUnit) {
    Options().fingersVisible = true;
    AddWords({"ab"});
    struct Seen {
        bool textHidden, keyboard, fingers;
        SoundMode soundMode;
    };
    std::vector<Seen> seen;
    onWait = [&] {
        seen.push_back({Trainer().textHidden, Options().keyboardVisible, Options().fingersVisible,
                        Options().soundMode});
    };
    Options().soundMode = SoundMode::Tones;
    Type({Sp(Qt::Key_F1), Sp(Qt::Key_F1), Sp(Qt::Key_F5), Sp(Qt::Key_F5), Sp(Qt::Key_F6),
          Sp(Qt::Key_F6), Sp(Qt::Key_F6), Ch('a'), Ch(Key::Escape)});
    EXPECT_TRUE(Run());
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_TRUE(seen[1].textHidden);                 // F1
    EXPECT_FALSE(seen[2].textHidden);                // F1 again
    EXPECT_EQ(seen[3].soundMode, SoundMode::Silent); // F5
    EXPECT_EQ(seen[4].soundMode, SoundMode::Silent); // F5 stops there
    EXPECT_TRUE(seen[5].keyboard);                   // F6: keyboard only
    EXPECT_FALSE(seen[5].fingers);
    EXPECT_FALSE(seen[6].keyboard); // F6: nothing
    EXPECT_TRUE(seen[7].keyboard);  // F6: keyboard and fingers again
    EXPECT_TRUE(seen[7].fingers);
    EXPECT_TRUE(seen[7].textHidden); // silent with fingers shown: the text goes
    EXPECT_EQ(Line(1), "a");         // F-keys typed nothing
}

TEST_F(ExerciseEngineTest, BurstOfKeysIsTakenInOrderOnce) {
    const std::string word = "abcdefghijklmnopqrst";
    for (int program : {1, 2}) { // finger trainer, keyboard trainer with its finger animation
        SCOPED_TRACE(program);
        Fresh();
        Trainer().selectedProgram = program;
        Options().fingersVisible = true;
        AddWords({word});
        // Twenty key presses arrive before the engine reads the first one.
        for (char c : word)
            QueueMessage(PendingMessage::KeyDownOf(Qt::Key_A + (c - 'a'), QString(QChar(c))));
        Type({Ch(Key::Escape)});
        EXPECT_TRUE(Run());
        EXPECT_EQ(Line(1), word);
        int correct = 0, wrong = 0;
        for (const auto& s : Trainer().record.charStats) {
            correct += s.correct;
            wrong += s.wrong;
        }
        EXPECT_EQ(correct, 20);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(ExerciseEngineTest, DictationRunGivesItsOptionsBack) {
    for (bool abort : {false, true}) {
        SCOPED_TRACE(abort ? "aborted" : "Escape");
        Fresh();
        auto& t = Trainer();
        Dictation("Wir lesen. ");
        t.selectedProgram = 2;
        Options().soundMode = SoundMode::Tones;
        Options().fingersVisible = true;
        t.textHidden = false;
        bool hiddenWhileTyping = false;
        SoundMode soundWhileTyping = SoundMode::Silent;
        onWait = [&] {
            hiddenWhileTyping = Trainer().textHidden;
            soundWhileTyping = Options().soundMode;
        };
        TypeText("Wir");
        if (!abort)
            Type({Ch(Key::Escape)});
        EXPECT_EQ(Run(), !abort);
        EXPECT_EQ(soundWhileTyping, SoundMode::Speech);
        EXPECT_TRUE(t.textHidden == false);
        EXPECT_EQ(Options().soundMode, SoundMode::Tones);
        EXPECT_TRUE(Options().fingersVisible);
        EXPECT_FALSE(hiddenWhileTyping); // no sound folder: the text is shown
        EXPECT_EQ(Line(1), "Wir");
        EXPECT_EQ(t.record.segmentCount, abort ? 0 : 1);
    }
}

TEST_F(ExerciseEngineTest, ProtocolStopsAtEntry200AndOneWordListWraps) {
    AddWords({"a"});
    TypeText(std::string(205, 'a'));
    Type({Ch(Key::Escape)});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Trainer().record.typedLineIndex, LastTypedLine);
    EXPECT_EQ(Trainer().record.typedLines.size(), static_cast<std::size_t>(TrainerListSize));
    EXPECT_EQ(Line(199), "a");
    EXPECT_EQ(Line(200), std::string(6, 'a'));
    EXPECT_EQ(Trainer().record.segments[0].lastLine, LastTypedLine);
}

TEST_F(ExerciseEngineTest, VeryLongEntriesDoNotHang) {
    const std::string longLine(10000, 'w');
    AddWords({longLine});
    AddSentences({longLine});
    std::vector<int> sizes;
    onWait = [&] {
        sizes.push_back(Trainer().unit.fontSize);
        script.push_back(Ch(Key::Escape));
    };
    EXPECT_TRUE(Run());
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0], 1); // shrunk to the smallest size, and no further
    EXPECT_EQ(sizes[1], 1);
}

TEST_F(ExerciseEngineTest, ControlBytesInAnEntryAreNotWaitedFor) {
    AddWords({std::string("a\0b\r", 4)});
    AddSentences({std::string("J\0a. ", 5)});
    Type({Ch('a'), Ch('b'), Ch(Key::Escape), Ch('J'), Ch('a'), Ch('.'), Ch(' '), Ch(Key::Escape)});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Line(1), "ab");
    EXPECT_EQ(Line(4), "Ja. ");
}

TEST_F(ExerciseEngineTest, SpeedGaugeRisesByKind) {
    struct {
        std::function<void()> mode;
        std::string keys;
        std::vector<int> gauge; // before each key after the first
    } cases[] = {
        {[this] { AddDrill(1, "A"); }, "AAA", {40, 79}},
        {[this] { AddDrill(1, "A"); }, "AxA", {40, 40}}, // a wrong key and its character: none
        {[this] { AddWords({"abc"}); }, "abc", {30, 59}},
        {[this] { AddSentences({"abc"}); }, "abc", {25, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Fresh();
        c.mode();
        std::vector<int> seen;
        onWait = [&] { seen.push_back(Trainer().record.speedGauge); };
        TypeText(c.keys);
        Type({Ch(Key::Escape)});
        EXPECT_TRUE(Run());
        ASSERT_GE(seen.size(), 3u);
        EXPECT_EQ(seen[1], c.gauge[0]);
        EXPECT_EQ(seen[2], c.gauge[1]);
    }
}

TEST_F(ExerciseEngineTest, EmptyListEndsTheRun) {
    AddWords({""});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Trainer().lastKey, Key::Escape);
    EXPECT_EQ(Trainer().record.segmentCount, 1);
}

TEST_F(ExerciseEngineTest, SpokenRunLeavesNoTemporarySoundFiles) {
    for (const char* f : {"sounds/Zeichen/a.wav", "sounds/Zeichen/b.wav", "wavs/tippton.wav",
                          "wavs/fehlerton.wav", "wavs/return.wav"})
        ASSERT_TRUE(WriteWave(ProgramFolder() + f, Tone(441)));
    twav6 sounds;
    SoundSequence sequence(sounds);
    SetSoundComponent(&sounds, &sequence);
    Options().soundMode = SoundMode::Speech;
    AddWords({"ab", "ba"});
    AddDrill(2, "AB");
    TypeText("axbba");
    Type({Ch(Key::Escape)});
    int n = 0;
    bool sawJoinedFile = false;
    onWait = [&] {
        if (!QDir(dir.path() + "/tempwav").entryList(QDir::Files).isEmpty())
            sawJoinedFile = true;
        // In the drill, the letter that is due, once with a wrong key before it.
        if (IsDrill(Trainer().exerciseKind) && script.empty()) {
            const char due = static_cast<char>(Trainer().unit.expected);
            if (n++ < 6)
                Type({Ch(n % 3 == 0 ? 'x' : due)});
            else
                Type({Ch(Key::Escape)});
        }
    };
    EXPECT_TRUE(Run());
    EXPECT_EQ(Line(1), "a(x)b");
    EXPECT_TRUE(sawJoinedFile); // words and letters were joined and spoken
    SetSoundComponent(nullptr, nullptr);
    std::vector<std::string> left;
    for (const std::string& f : sounds.TempFiles)
        if (FileExistsSafe(f))
            left.push_back(f);
    EXPECT_TRUE(left.empty()) << left.front();
    QDirIterator it(dir.path() + "/tempwav", QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext()) << it.next().toStdString();
}

TEST_F(ExerciseEngineTest, CharStatRows) {
    struct {
        unsigned char c;
        int row;
    } cases[] = {{'A', 0},  {'Z', 25},  {0xC4, 26}, {0xD6, 27}, {0xDC, 28}, {'a', 29},
                 {'z', 54}, {0xE4, 55}, {0xF6, 56}, {0xFC, 57}, {0xDF, 58}, {' ', -1},
                 {'1', -1}, {0xE9, -1}, {'@', -1},  {'[', -1}};
    for (const auto& c : cases)
        EXPECT_EQ(CharStatRow(c.c), c.row) << int(c.c);
}

// Skipping a sentence typed over two lines skips both of its entries.
TEST_F(ExerciseEngineTest, SkippingAJoinedSentenceSkipsBothParts) {
    AddSentences({"Der Hund ", "bellt. ", "Ende. "});
    std::vector<std::string> units;
    onWait = [&] {
        if (units.empty() || units.back() != Trainer().currentText)
            units.push_back(Trainer().currentText);
    };
    Type({Ch(Key::Enter), Ch(Key::Escape)});
    EXPECT_TRUE(Run());
    EXPECT_EQ(units, (std::vector<std::string>{"Der Hund ", "Ende. "}));
}

// The words offered for practice: no fragment of a word the run ended in, and brackets the child
// typed right are text, not error marks.
TEST_F(ExerciseEngineTest, DifficultWordsAreFinishedWordsWithRealErrors) {
    struct {
        std::string sentence;
        std::vector<ScriptKey> keys;
        std::vector<std::string> words;
    } cases[] = {
        {"Es riecht gut. ", {Ch('E'), Ch('s'), Ch(' '), Ch('r'), Ch('i'), Ch('x'), Ch('e')}, {}},
        {"Tag (Montag) ",
         {Ch('T'), Ch('x'), Ch('a'), Ch('g'), Ch(' '), Ch('('), Ch('M'), Ch('o'), Ch('n'), Ch('t'),
          Ch('a'), Ch('g'), Ch(')'), Ch(' ')},
         {"Tag"}},
        {"Er ist 10 Jahre. ",
         {Ch('E'), Ch('r'), Ch(' '), Ch('i'), Ch('s'), Ch('t'), Ch(' '), Ch('1'), Ch('x'), Ch('0'),
          Ch(' ')},
         {}},
        {"Ein Hund bellt. ",
         {Ch('E'), Ch('i'), Ch('x'), Ch('n'), Ch(' '), Ch('H'), Ch('u'), Ch('n'), Ch('d'), Ch(' '),
          Ch('b')},
         {"Ein"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        Fresh();
        AddSentences({c.sentence});
        script.assign(c.keys.begin(), c.keys.end());
        Type({Ch(Key::Escape)});
        EXPECT_TRUE(Run());
        const auto& r = Trainer().record;
        EXPECT_EQ(CollectDifficultWords(r.typedLines, r.lineNotes, r.segments, r.segmentCount),
                  c.words);
    }
}

// The protocol names the file of this run; a drill after a word exercise names none.
TEST_F(ExerciseEngineTest, TheProtocolNamesNoFileOfAnEarlierRun) {
    Trainer().exerciseFileName = "Diktate\\Klasse 2\\hund.txt";
    AddDrill(1, "A");
    Type({Ch('A'), Ch(Key::Escape)});
    EXPECT_TRUE(Run());
    Trainer().dateText = "01.01.2026";
    EXPECT_EQ(ProtocolPageLines()[4], std::string(9, ' ') + "Datum: 01.01.2026  Datei: ");
}

// In drills and words the keyboard trainer's finger keeps pointing at the key for as long as the
// child searches, however low the gauge, waking the program twice a pass; a dictation run lets it
// rest.
TEST_F(ExerciseEngineTest, TheKeyboardTrainersFingerMovesUntilTheKeyComes) {
    for (bool dictation : {false, true}) {
        SCOPED_TRACE(dictation ? "dictation" : "drill");
        Fresh();
        Trainer().selectedProgram = 2;
        Options().fingersVisible = true;
        clock.typeAfterSleeps = 2000;
        if (dictation) {
            Dictation("Ja. ");
        } else {
            AddDrill(1, "A");
        }
        int sleepsAtKey = -1, blockedAtKey = -1;
        double sleptAtKey = 0;
        onWait = [&] {
            if (sleepsAtKey < 0) {
                sleepsAtKey = clock.sleeps;
                sleptAtKey = clock.slept;
                blockedAtKey = blockedWaits;
            }
        };
        Type({Ch(dictation ? 'J' : 'A'), Ch(Key::Escape)});
        Run();
        if (dictation) {
            EXPECT_EQ(blockedAtKey, 1);
        } else {
            EXPECT_GE(sleepsAtKey, 2000) << "the finger stopped";
            // Two wake-ups per pass, one per move of the finger, the rest taken in.
            EXPECT_LT(sleepsAtKey / (sleptAtKey / 1000), 2.0) << "wake-ups per second";
            EXPECT_EQ(blockedAtKey, 0);
        }
    }
}

// A wrong key changes the screen at once: the character that is due turns red until the right
// key comes, in drills, words and sentences of both trainers.
TEST_F(ExerciseEngineTest, AWrongKeyShowsOnScreenUntilTheRightOne) {
    // Dark red pixels of the exercise text above the keyboard or the hands.
    const auto redPixels = [this] {
        return PlanePixels(host, {0, 0, 640, 240}, [](QRgb c) {
            return qRed(c) >= 100 && qGreen(c) < 60 && qBlue(c) < 60;
        });
    };
    for (int program : {1, 2}) {
        for (int kind : {1, 6, 7}) {
            SCOPED_TRACE(testing::Message() << "program " << program << " kind " << kind);
            Fresh();
            Trainer().selectedProgram = program;
            clock.typeAfterSleeps = 1;
            if (kind == 1)
                AddDrill(2, "A");
            else if (kind == 6)
                AddWords({"ab"});
            else
                AddSentences({"ab. "});
            std::vector<int> red;
            onWait = [&] {
                red.push_back(redPixels());
                if (red.size() == 2) {
                    QDir().mkpath("test-output");
                    host.BackStore().save(
                        QString("test-output/wrong-key-%1-%2.png").arg(program).arg(kind));
                }
            };
            Type({Ch('x'), Ch('x'), Ch('a'), Ch(Key::Escape)});
            EXPECT_TRUE(Run());
            ASSERT_EQ(red.size(), 4u);
            EXPECT_EQ(red[0], 0) << "nothing red before a wrong key";
            EXPECT_GT(red[1], 20) << "the due character is red after the wrong key";
            EXPECT_GT(red[2], 20) << "and stays red after another";
            EXPECT_EQ(red[3], 0) << "the right key takes it away";
            EXPECT_EQ(Trainer().record.keysJudged, 3); // counts stay as they were
        }
    }
}

// Black pixels of the prompt line at the foot of the text area.
int PromptPixels(ImageHost& host) {
    return PlanePixels(host, {0, 200, 640, 232}, [](QRgb c) { return c == 0; });
}

// Between words a prompt says what to do; the key that ends the wait starts the next word when
// it is that word's first letter, so a fast child loses no key. Any other key only goes on.
TEST_F(ExerciseEngineTest, TheWaitBetweenWordsPromptsAndKeepsATypedFirstLetter) {
    struct {
        std::vector<ScriptKey> atTheWait;
        std::string second; // the protocol line of the second word
    } cases[] = {
        {{Ch('d')}, "die"},
        {{TypedAhead("eid")}, "die"},  // "d", "i", "e" typed at once (read last in, first out)
        {{TypedAhead("eidx")}, "die"}, // a slip ends the wait, the word typed with it stays
        {{Ch(' ')}, ""},               // a blank only goes on
        {{Ch('x')}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second.empty() ? "another key" : "first letter");
        Fresh();
        Options().advanceMode = 0;
        AddWords({"ab", "die"});
        std::vector<int> prompt;
        onWait = [&] {
            prompt.push_back(PromptPixels(host));
            if (prompt.size() == 3) {
                QDir().mkpath("test-output");
                host.BackStore().save("test-output/wait-between-words.png");
            }
        };
        TypeText("ab");
        script.insert(script.end(), c.atTheWait.begin(), c.atTheWait.end());
        if (c.second == "die" && c.atTheWait.size() == 1 && c.atTheWait[0].kind == ScriptKey::Char)
            TypeText("ie");
        Type({Ch(Key::Escape)});
        EXPECT_TRUE(Run());
        EXPECT_EQ(Line(2), c.second);
        ASSERT_GE(prompt.size(), 3u);
        EXPECT_EQ(prompt[1], 0) << "no prompt while a word is typed";
        EXPECT_GT(prompt[2], 0) << "the prompt at the wait";
        if (c.atTheWait[0].kind == ScriptKey::Char) { // the next word's keys come one by one
            ASSERT_GE(prompt.size(), 4u);
            EXPECT_EQ(prompt[3], 0) << "gone once the next word is due";
        }
    }
}

// With "weiter automatisch" the next sentence comes at once. Keys typed together with a sentence's
// last character (a habitual blank, a doubled period, a slip) belong to neither sentence: no mark
// and no error in the next one, no skip by Enter; the next sentence's own keys in that burst are
// typed in order. A key typed once the next sentence is due is judged as ever.
TEST_F(ExerciseEngineTest, KeysTypedOnAfterASentenceAreNoErrorsOfTheNext) {
    struct {
        const char* name;
        std::string withThePeriod; // typed at once with the final "."
        std::string then;          // typed one by one afterwards
        std::string next;          // the protocol line of the next sentence
    } cases[] = {
        {"a slip", "x", "Dort", "Dort"},
        {"a doubled period and a slip", ".x", "Dort", "Dort"},
        {"a blank", " ", "Dort", "Dort"},
        {"Enter", "\r", "Dort", "Dort"},
        {"a slip and the next sentence", "xDort", "", "Dort"},
        {"a key once the next is due", "", "xDort", "(x)Dort"},
    };
    struct {
        const char* name;
        int program;
        bool dictation;
    } trainers[] = {
        {"finger trainer", 1, false}, {"keyboard trainer", 2, false}, {"dictation", 2, true}};
    for (const auto& trainer : trainers)
        for (bool joined : {false, true})
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(trainer.name) + (joined ? ", joined: " : ": ") + c.name);
                Fresh();
                Trainer().selectedProgram = trainer.program;
                Options().advanceMode = 1;
                // As a file with paragraph marks gives them: no blank after the final punctuation.
                std::vector<std::string> sentences = {"Wir gehen.\xB6", "Dort ist es gut.\xB6",
                                                      "Ende.\xB6"};
                if (joined)
                    sentences = {"Wir ", "gehen.\xB6", "Dort ist es gut.\xB6", "Ende.\xB6"};
                if (trainer.dictation)
                    Dictation(sentences);
                else
                    AddSentences(sentences);
                TypeText("Wir gehen");
                const std::string burst = "." + c.withThePeriod;
                Type({TypedAhead(std::string(burst.rbegin(), burst.rend()))});
                TypeText(c.then);
                Type({Ch(Key::Escape)});
                EXPECT_TRUE(Run());
                EXPECT_EQ(Line(1), "Wir gehen.");
                EXPECT_EQ(Line(2), c.next);
                const auto& r = Trainer().record;
                EXPECT_EQ(r.keysJudged - r.rightKeys, c.next == "Dort" ? 0 : 1);
            }
}

// A dictation says at its start what to do, until the first key.
TEST_F(ExerciseEngineTest, ADictationStartsWithWhatToDo) {
    Dictation("Ja. ");
    std::vector<int> prompt;
    onWait = [&] {
        prompt.push_back(PromptPixels(host));
        QDir().mkpath("test-output");
        if (prompt.size() == 1)
            host.BackStore().save("test-output/dictation-start.png");
    };
    Type({Ch('J'), Ch('a'), Ch(Key::Escape)});
    EXPECT_TRUE(Run());
    ASSERT_EQ(prompt.size(), 3u);
    EXPECT_GT(prompt[0], 0);
    EXPECT_EQ(prompt[1], 0);
}

// A sentence is drawn small enough that it ends inside the plane, and the child's echo with it:
// the longest shipped sentence and one of 70 characters, at both window sizes.
TEST_F(ExerciseEngineTest, LongSentencesAndTheirEchoFitThePlane) {
    const std::string shipped = "Der Vater lacht und sagt: \"Ja, aber nur mit Taschenlampe!\"";
    const std::string seventy =
        "Am Montag fahren wir mit dem Bus zum See und baden bis zum Abend dort.";
    ASSERT_EQ(seventy.size(), 70u);
    for (QSize size : {QSize(1920, 1080), QSize(1280, 1024)}) {
        for (const std::string& sentence : {shipped, seventy}) {
            SCOPED_TRACE(testing::Message() << size.width() << " " << sentence);
            Fresh();
            host.SetSize(size.width(), size.height());
            InitScreen(&host, nullptr);
            AddSentences({sentence});
            int rightEdge = 0, echoEnd = 0;
            onWait = [&] {
                const auto& u = Trainer().unit;
                if (u.typed == 0) {
                    rightEdge = 5 + TextWidth640(sentence);
                    QDir().mkpath("test-output");
                    host.BackStore().save(QString("test-output/sentence-%1-%2x%3.png")
                                              .arg(sentence.size())
                                              .arg(size.width())
                                              .arg(size.height()));
                }
                echoEnd = u.x;
            };
            TypeText(sentence);
            Type({Ch(Key::Escape)});
            EXPECT_TRUE(Run());
            EXPECT_EQ(Line(1), sentence);
            EXPECT_GT(rightEdge, 5);
            EXPECT_LE(rightEdge, 640);
            EXPECT_LE(echoEnd, 640);
        }
    }
}

// While a sentence is spoken with its text shown, the word being spoken turns dark blue and the
// word before goes back to white.
TEST_F(ExerciseEngineTest, TheWordBeingSpokenIsHighlighted) {
    AddSentences({"Der Hund bellt. "});
    // Dark blue pixels of the sentence line between plane x1 and x2.
    const auto blue = [this](int x1, int x2) {
        return PlanePixels(host, {x1, 80, x2, 120}, [](QRgb c) { return c == 0x000080; });
    };
    std::vector<std::pair<int, int>> seen; // dark blue in "Hund", in "bellt."
    onWait = [&] {
        if (seen.empty()) {
            Trainer().unit.spokenText = "Der Hund bellt. ";
            Speech().pieceSpoken(1, 5); // "Der " spoken: "Hund" comes
        } else {
            Speech().pieceSpoken(5, 10); // "Hund " spoken: "bellt." comes
        }
        const int hund = 5 + TextWidth640("Der "), bellt = 5 + TextWidth640("Der Hund ");
        seen.emplace_back(blue(hund, bellt - 2), blue(bellt, 640));
        if (seen.size() == 1) {
            QDir().mkpath("test-output");
            host.BackStore().save("test-output/spoken-word.png");
        }
    };
    Type({Ch('D'), Ch(Key::Escape)});
    EXPECT_TRUE(Run());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[0].first, 20);
    EXPECT_EQ(seen[0].second, 0);
    EXPECT_EQ(seen[1].first, 0) << "the word before is white again";
    EXPECT_GT(seen[1].second, 20);
    EXPECT_FALSE(Speech().pieceSpoken) << "the run's hook goes with it";
}

} // namespace
