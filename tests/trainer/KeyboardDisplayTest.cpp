// The keyboard and finger display on an image screen at two window sizes, with the pictures the
// build generates: where keys, fingers, circles and guide lines land, that a finger visit leaves
// the keyboard exactly as drawn, F6, the gauge's decay, and screenshots of both trainers.
#include "trainer/KeyboardDisplay.h"
#include "BitplanePictures.h"
#include "ModeScreen.h"
#include "TrainerFixture.h"
#include "animation/AnimationState.h"
#include "animation/Tfilm.h"
#include "screen/BackBuffer.h"
#include "screen/ColourScheme.h"
#include "screen/GraphicsMode.h"
#include "screen/GraphicsShapes.h"
#include "screen/GraphicsStyles.h"
#include "screen/PlaneCoordinates.h"
#include "screen/ScreenCanvas.h"
#include "trainer/ExerciseEngine.h"
#include "trainer/KeyTables.h"
#include "trainer/TrainerOptions.h"

#include <QPainter>
#include <QSettings>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <Qt>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using namespace KeyTables;

// Names the window size in test output.
void PrintTo(const QSize& size, std::ostream* os) {
    *os << size.width() << "x" << size.height();
}

namespace {

// Colours of the generated pictures and the palette the display uses.
constexpr QRgb RestSkin = 0xF3D2B3, ActiveSkin = 0xF7BE96, CircleRing = 0xFFE600,
               GuideGrey = 0xA0A0A0, HandPurple = 0x8000F0, Teal = 0x00C0A0, DimFace = 0xB9BEC7,
               CaseColour = 0x3A4252;

constexpr unsigned char HomeLetters[] = {'A', 'S', 'D', 'F', 'J', 'K', 'L', 0xD6};

// Counts waits like the script's clock and lets a test look at the screen at each of them.
class WatchingClock : public ScriptClock {
  public:
    using ScriptClock::ScriptClock;
    void Sleep(double ms, bool byKey) override {
        if (onSleep)
            onSleep();
        ScriptClock::Sleep(ms, byKey);
    }
    std::function<void()> onSleep;
};

// The finger animation is run on its own: nobody types meanwhile.
constexpr int NoKeyTyped = std::numeric_limits<int>::max();

class KeyboardDisplayTest : public TrainerFixture, public ::testing::WithParamInterface<QSize> {
  protected:
    void SetUp() override {
        host.SetSize(GetParam().width(), GetParam().height());
        TrainerFixture::SetUp();
        SetClock(&watch);
        ASSERT_TRUE(QFile::copy(QString(ZELVORIN_SOURCE_DIR) + "/data/maustxt/tastatur.mft",
                                dir.path() + "/maustxt/tastatur.mft"));
        for (const auto& f : AllBitplaneFiles())
            ASSERT_TRUE(Write("bitplane/" + f.name, f.svg));
        CreateTrainerLists();
        Options().keyboardVisible = true;
        Options().fingersVisible = true;
        Options().soundMode = SoundMode::Silent;
        Options().advanceMode = 1;
        Trainer().selectedProgram = 2;
        Trainer().letterCaseMode = LetterCase::Capitals;
        InitGraphDefault(0, 0, ProgramFolder() + "bgi7");
    }
    void TearDown() override {
        SetClock(&clock);
        TrainerFixture::TearDown();
    }
    // The screen a mode starts with, as the mode menu leaves it.
    void ModeScreen(int mode) { DrawModeScreen(screen, mode); }
    // Steps that choose the words mode with these words once, then leave the menu.
    static ExerciseSteps WordsOnce(std::vector<std::string> words) {
        auto chosen = std::make_shared<bool>(false);
        ExerciseSteps steps;
        steps.chooseMode = [chosen, words](grundschirm& s) {
            auto& t = Trainer();
            t.lastKey = *chosen ? Key::Escape : Key::Enter;
            if (*chosen)
                return 1;
            *chosen = true;
            DrawModeScreen(s, 5);
            t.exerciseKind = ExerciseKind::Words;
            t.wordList = words;
            t.wordList.resize(TrainerListSize);
            t.wordCount = static_cast<int>(words.size()) - 1;
            t.wordIndex = 0;
            return 5;
        };
        return steps;
    }
    QRgb At(int x, int y) {
        ScalePoint(x, y);
        return host.Pixel(x, y);
    }
    // Inside the finger picture at (x, y), below the nail.
    QRgb FingerAt(int x, int y) { return At(x + 15, y + 35); }
    // The upper right of a key's face, clear of its labels.
    QRgb FaceOf(unsigned char ch) {
        const auto k = *FindKey(ch);
        return At(k.keyX + 24, RowTop(k.keyY) + 8);
    }
    QImage Shot() { return host.BackStore().copy(); }
    void Screenshot(const QString& name) {
        QDir().mkpath("test-output");
        host.BackStore().save(QString("test-output/%1-%2x%3.png")
                                  .arg(name)
                                  .arg(GetParam().width())
                                  .arg(GetParam().height()));
    }

    WatchingClock watch{*this};
    grundschirm screen;
};

TEST_P(KeyboardDisplayTest, TheBellShowsBelowTheTopAndRingsOnceAtIt) {
    const QString from = ZELVORIN_PROGRAM_DIR "/bitplane/Glocke";
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/bitplane/Glocke"));
    for (const QString& f : QDir(from).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from + "/" + f, dir.path() + "/bitplane/Glocke/" + f));
    ModeScreen(1);
    const QRgb before = At(610, 15);
    Trainer().record.speedGauge = 598;
    ShowKeyFor(screen, 'f');
    EXPECT_NE(At(610, 15), before); // the bell's body in the middle of its box
    EXPECT_FALSE(Animation().Thread);

    Options().bellOff = true;
    Trainer().record.speedGauge = 599;
    ShowKeyFor(screen, 'f');
    ASSERT_TRUE(Animation().Thread);
    EXPECT_TRUE(MainFilm()->SoundOff);
    while (Animation().Thread)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(MainFilm()->CurrentRepeat, 3);
    // Once rung, not again in the same run; a dictation run has no bell.
    ShowKeyFor(screen, 'f');
    EXPECT_FALSE(Animation().Thread);
    screen.bellPlayed = false;
    Trainer().dictationMode = true;
    ShowKeyFor(screen, 'f');
    EXPECT_FALSE(Animation().Thread);
}

TEST_P(KeyboardDisplayTest, SharpSShowsTheKeyWithTheFingerComingFromItsHome) {
    watch.typeAfterSleeps = NoKeyTyped;
    ModeScreen(4);
    ASSERT_EQ(FingerAt(467, 352), RestSkin);
    std::vector<QImage> steps;
    watch.onSleep = [&] { steps.push_back(Shot()); };
    ShowKeyFor(screen, 0xDF);
    EXPECT_EQ(Trainer().keyRowCode, 4);
    AnimateFinger(screen, 0xDF);
    ASSERT_GE(steps.size(), 2u);
    // The first wait comes after the finger left home, the second with it on the key.
    int hx = 467 + 15, hy = 352 + 35, kx = 474 + 15, ky = 272 + 35;
    ScalePoint(hx, hy);
    ScalePoint(kx, ky);
    EXPECT_NE(steps[0].pixel(hx, hy) & 0xFFFFFF, RestSkin);
    EXPECT_EQ(steps[1].pixel(kx, ky) & 0xFFFFFF, ActiveSkin);
    EXPECT_NE(steps[1].pixel(hx, hy) & 0xFFFFFF, RestSkin);
    // At the end of the pass the finger is home again.
    EXPECT_EQ(FingerAt(467, 352), RestSkin);
    EXPECT_NE(FingerAt(474, 272), ActiveSkin);
}

// While the gauge stands still the finger wakes the program once per move: on the key for both
// of its waits, at home for the pass's last wait and the rest after it. A sinking gauge keeps its
// steps between the waits. Either way the finger stays as long at each place.
TEST_P(KeyboardDisplayTest, TheFingerWakesTheProgramOncePerMove) {
    watch.typeAfterSleeps = NoKeyTyped;
    ModeScreen(4);
    // Where the finger is during a wait: 'k' on the key, 'h' at home, '-' on its way.
    const struct {
        unsigned char ch;
        int gauge;
        double rest;
        std::vector<std::pair<double, char>> waits;
    } cases[] = {
        {'U', 0, 1000, {{80, 'k'}, {96 + 1000, 'h'}}},
        {'U', 0, 0, {{80, 'k'}, {96, 'h'}}},
        {'U', 300, 1000, {{48, 'k'}, {32, 'k'}, {96, 'h'}, {1000, 'h'}}},
        {'7', 0, 1000, {{1, '-'}, {192, 'k'}, {80 + 1000, 'h'}}},
        {'7', 300, 1000, {{1, '-'}, {192, 'k'}, {80, 'h'}, {1000, 'h'}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ch << " gauge " << c.gauge << " rest " << c.rest);
        const auto key = *FindKey(c.ch);
        Trainer().record.speedGauge = c.gauge;
        std::vector<std::pair<double, char>> waits;
        watch.onSleep = [&] {
            const bool onKey = FingerAt(key.keyX, key.keyY) == ActiveSkin;
            const bool home = FingerAt(key.homeX, HomeRowY) == RestSkin;
            waits.emplace_back(watch.slept, onKey && !home ? 'k' : home && !onKey ? 'h' : '-');
        };
        AnimateFinger(screen, c.ch, c.rest);
        for (std::size_t i = 0; i < waits.size(); ++i)
            waits[i].first =
                (i + 1 < waits.size() ? waits[i + 1].first : watch.slept) - waits[i].first;
        EXPECT_EQ(waits, c.waits);
        EXPECT_EQ(Trainer().record.speedGauge<c.gauge, c.gauge> 0);
    }
}

// The confirmation box reads the row of the last key shown: 4 number row, 1 top row, 2 home and
// bottom rows; a character without a key leaves it.
TEST_P(KeyboardDisplayTest, KeyRowCodeFollowsTheRowOfTheKey) {
    ModeScreen(4);
    const struct {
        unsigned char ch;
        int code;
    } cases[] = {{'1', 4}, {'?', 4}, {'q', 1}, {'+', 1},  {'a', 2}, {'\'', 2},
                 {'y', 2}, {'-', 2}, {'@', 2}, {0xDF, 4}, {'@', 4}};
    for (const auto& c : cases) {
        ShowKeyFor(screen, c.ch);
        EXPECT_EQ(Trainer().keyRowCode, c.code) << c.ch;
        TakeBackKey(screen, c.ch);
    }
}

TEST_P(KeyboardDisplayTest, EveryFingerVisitLeavesTheKeyboardAsDrawn) {
    watch.typeAfterSleeps = NoKeyTyped;
    for (bool coloured : {false, true}) {
        Options().keyColours = coloured;
        ModeScreen(5);
        const QImage before = Shot();
        for (const auto& key : Keys) {
            AnimateFinger(screen, key.ch);
            ASSERT_TRUE(Shot() == before) << "key " << int(key.ch) << " coloured " << coloured;
        }
    }
}

TEST_P(KeyboardDisplayTest, ShiftPicturesForCapitalsInMixedDrills) {
    const struct {
        unsigned char ch;
        int caseMode;
        bool leftShift, rightShift;
    } cases[] = {
        {'J', 3, true, false}, {'j', 3, false, false}, {'F', 3, false, true},
        {'?', 3, true, false}, {'J', 1, false, false}, {'A', 2, false, true},
    };
    for (const auto& c : cases) {
        Trainer().letterCaseMode = static_cast<LetterCase>(c.caseMode);
        ModeScreen(4);
        const QImage before = Shot();
        ShowKeyFor(screen, c.ch);
        SCOPED_TRACE(std::string(1, static_cast<char>(c.ch)) + " mode " +
                     std::to_string(c.caseMode));
        EXPECT_EQ(FingerAt(LeftShiftX, ShiftY) == ActiveSkin, c.leftShift);
        EXPECT_EQ(FingerAt(HomeFingerX(0), HomeRowY) == RestSkin, !c.leftShift);
        EXPECT_EQ(FingerAt(RightShiftX, ShiftY) == ActiveSkin, c.rightShift);
        EXPECT_EQ(FingerAt(HomeFingerX(9), HomeRowY) == RestSkin, !c.rightShift);
        TakeBackKey(screen, c.ch);
        EXPECT_TRUE(Shot() == before);
    }
}

TEST_P(KeyboardDisplayTest, TheThumbTakesTheSpaceBarInWordExercises) {
    Trainer().exerciseKind = ExerciseKind::Words;
    ModeScreen(5);
    const QImage before = Shot();
    ShowKeyFor(screen, ' ');
    EXPECT_EQ(FingerAt(ThumbX, ThumbY), ActiveSkin);
    TakeBackKey(screen, ' ');
    EXPECT_TRUE(Shot() == before);
}

TEST_P(KeyboardDisplayTest, FingerTrainerCircleAndGuideLine) {
    Trainer().selectedProgram = 1;
    Options().guideLine = 1;
    ModeScreen(1);
    const QImage before = Shot();
    ShowKeyFor(screen, 'g');
    EXPECT_EQ(At(267 + 16 + 12, 325 + 16), CircleRing);
    EXPECT_EQ(At(255, 340), GuideGrey);
    EXPECT_EQ(At(245, 340), GuideGrey);
    EXPECT_EQ(Trainer().keyRowCode, 2);
    Screenshot("finger-trainer");
    TakeBackKey(screen, 'g');
    EXPECT_TRUE(Shot() == before);
}

TEST_P(KeyboardDisplayTest, HomeRowLettersGetNoGuideLine) {
    Trainer().selectedProgram = 1;
    Options().guideLine = 1;
    ModeScreen(1);
    const QImage before = Shot();
    for (const unsigned char ch : HomeLetters) {
        ShowKeyFor(screen, ch);
        const auto tip = *FindFingertip(ch);
        int left = tip.circleX, top = tip.circleY, right = left + CircleSize,
            bottom = top + CircleSize;
        ScalePoint(left, top);
        ScalePoint(right, bottom);
        const QRect circle = QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-3, -3, 3, 3);
        const QImage after = Shot();
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y)) {
                    ASSERT_TRUE(circle.contains(x, y)) << "key " << ch << " at " << x << "," << y;
                }
        TakeBackKey(screen, ch);
        ASSERT_TRUE(Shot() == before) << "key " << ch;
    }
}

TEST_P(KeyboardDisplayTest, TheDrawnHandsHaveTheirFingertipsOnTheHomeCircles) {
    Trainer().selectedProgram = 1;
    ModeScreen(1);
    for (const unsigned char ch : HomeLetters) {
        const auto tip = *FindFingertip(ch);
        EXPECT_EQ(At(tip.circleX + 16, tip.circleY + 1), HandPurple) << ch;
    }
}

// Whatever ends a key (a skip, Escape or the right key), the shift pictures and the finger's hint
// go: the next word starts on the screen it would start on without the skipped one.
TEST_P(KeyboardDisplayTest, SkippingAWordTakesBackItsFingerHint) {
    struct {
        int program;
        std::string skipped, next;
    } cases[] = {{2, "Hase", "kam"}, {1, "sand", "k"}, {1, "Hund", "kalt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skipped);
        // The screen below the text (hands or keyboard) when the next word is due.
        const auto lowerScreen = [&](std::vector<std::string> words, std::vector<ScriptKey> keys) {
            Trainer().selectedProgram = c.program;
            Trainer().record.StartRun();
            watch.typeAfterSleeps = 1; // the keyboard trainer's finger has reached the key
            const ExerciseSteps steps = WordsOnce(words);
            QImage shot;
            onWait = [&] {
                const auto& t = Trainer();
                if (shot.isNull() && t.currentText == c.next && t.unit.typed == 0) {
                    int x1 = 0, y1 = 250, x2 = 640, y2 = 454;
                    ScalePoint(x1, y1);
                    ScalePoint(x2, y2);
                    shot = host.BackStore().copy(QRect(QPoint(x1, y1), QPoint(x2, y2)));
                }
            };
            script.assign(keys.begin(), keys.end());
            Type({Ch(Key::Escape)});
            grundschirm run;
            RunExercise(run, steps);
            return shot;
        };
        const QImage afterSkip = lowerScreen({c.skipped, c.next}, {Ch(Key::Enter)});
        const QImage alone = lowerScreen({c.next}, {});
        ASSERT_FALSE(alone.isNull());
        EXPECT_TRUE(afterSkip == alone) << "the skipped word's hint is still on screen";
        if (afterSkip != alone) {
            afterSkip.save(QString::fromStdString("test-output/skipped-" + c.skipped + ".png"));
            alone.save(QString::fromStdString("test-output/alone-" + c.skipped + ".png"));
        }
    }
}

TEST_P(KeyboardDisplayTest, F6CyclesKeyboardAndFingersKeyboardOnlyNothing) {
    struct State {
        bool keyboard, fingers;
        QRgb face, home;
    };
    std::vector<State> seen;
    onWait = [&] {
        if (seen.empty())
            Screenshot("mode-menu");
        else if (seen.size() == 2)
            Screenshot("keyboard-drill");
        seen.push_back({Options().keyboardVisible, Options().fingersVisible, FaceOf('Q'),
                        FingerAt(HomeFingerX(0), HomeRowY)});
    };
    Type({Ch('1'), Ch('1'), Sp(Qt::Key_F6), Sp(Qt::Key_F6), Sp(Qt::Key_F6)});
    LoadPictures(screen);
    try {
        RunExercise(screen);
    } catch (const AbortError&) {
    }
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_TRUE(seen[2].keyboard && seen[2].fingers);
    EXPECT_EQ(seen[2].home, RestSkin);
    EXPECT_TRUE(seen[3].keyboard && !seen[3].fingers);
    EXPECT_EQ(seen[3].face, DimFace);
    EXPECT_NE(seen[3].home, RestSkin);
    EXPECT_TRUE(!seen[4].keyboard && !seen[4].fingers);
    EXPECT_EQ(seen[4].face, Teal);
    EXPECT_EQ(seen[4].home, Teal);
    EXPECT_TRUE(seen[5].keyboard && seen[5].fingers);
    EXPECT_EQ(seen[5].face, DimFace);
    EXPECT_EQ(seen[5].home, RestSkin);
}

TEST_P(KeyboardDisplayTest, ScreenshotOfTheKeyboardTrainer) {
    watch.typeAfterSleeps = NoKeyTyped;
    Options().keyColours = true;
    Trainer().letterCaseMode = LetterCase::Mixed;
    ModeScreen(4);
    Trainer().record.speedGauge = 300;
    Line(0, 15, 300, 15);
    QImage onKey;
    watch.onSleep = [&] {
        if (onKey.isNull())
            onKey = Shot();
    };
    ShowKeyFor(screen, 'P');
    AnimateFinger(screen, 'P');
    host.BackStore() = onKey;
    Screenshot("keyboard-trainer");
}

TEST_P(KeyboardDisplayTest, TheLegendFollowsTheSoundModeAndKeepsTheFingers) {
    ModeScreen(2);
    const QImage soundOff = Shot();
    Options().soundMode = SoundMode::Speech;
    ShowKeyboardPicture(screen, 2);
    EXPECT_EQ(screen.legend, "bitplane\\f-tasten.wmf");
    EXPECT_FALSE(Shot() == soundOff);
    EXPECT_EQ(FingerAt(HomeFingerX(0), HomeRowY), RestSkin);
    Options().soundMode = SoundMode::Silent;
    ShowKeyboardPicture(screen, 2);
    EXPECT_TRUE(Shot() == soundOff);
}

// The screens a child sees first, in the classic colours and in the readable ones: screenshots
// of both, and each text measured from the pixels. Readable, every text reaches its ratio (the
// fixture's watch); classic, the colours are the old ones.
TEST_P(KeyboardDisplayTest, ReadableColoursAgainstTheClassicOnes) {
    QTemporaryDir settings; // the colour switch must not reach tests running beside this one
    ASSERT_TRUE(settings.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    std::map<std::string, double> measured[2];
    for (const bool classic : {true, false}) {
        SCOPED_TRACE(classic ? "klassisch" : "lesbar");
        const QString scheme = classic ? "classic" : "readable";
        StoreClassicColours(classic);
        InitScreen(&host, nullptr);
        InitGraphDefault(0, 0, ProgramFolder() + "bgi7");
        EXPECT_EQ(Screen().ReadableText, !classic);
        WatchTextsAreReadable(&measured[classic ? 0 : 1]);

        // The mode menu, then a drill with a wrong key.
        Trainer().selectedProgram = 2;
        Trainer().fixedSeed = 7;
        watch.typeAfterSleeps = 1;
        int waits = 0;
        script.clear();
        onWait = [&] {
            if (waits++ == 0)
                Screenshot("colours-" + scheme + "-menu");
            // The wrong key is on screen until the next key.
            if (script.size() == 3 && script.front().value == Key::Escape)
                Screenshot("colours-" + scheme + "-drill");
        };
        Type({Ch('1'), Ch('1'), Ch('x'), Ch(Key::Escape), Ch(Key::Escape), Ch(Key::Escape)});
        LoadPictures(screen);
        try {
            RunExercise(screen);
        } catch (const AbortError&) {
        }

        // Words with a wrong key: the letters typed after it take the error colour.
        script.clear();
        const ExerciseSteps steps = WordsOnce({"Hase", "kam"});
        onWait = [&] {
            if (Trainer().unit.typed == 3)
                Screenshot("colours-" + scheme + "-words");
        };
        Type({Ch('H'), Ch('x'), Ch('a'), Ch('s'), Ch(Key::Escape), Ch(Key::Escape)});
        try {
            RunExercise(screen, steps);
        } catch (const AbortError&) {
        }
        onWait = nullptr;

        // The finger trainer's help for the F keys.
        Trainer().selectedProgram = 1;
        ModeScreen(1);
        Screenshot("colours-" + scheme + "-finger");
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       qEnvironmentVariable("XDG_CONFIG_HOME"));

    // Figures for a person: the lowest ratio of each text in both schemes.
    for (const auto& [text, ratio] : measured[1]) {
        const auto before = measured[0].find(text);
        std::printf("%-40s %5.2f -> %5.2f\n",
                    QString::fromLatin1(text.c_str()).toUtf8().constData(),
                    before == measured[0].end() ? 0.0 : before->second, ratio);
    }
    // The texts the complaint named, below their ratio in the classic colours.
    for (const char* text : {"F1: Text ein/aus", "Boxer"}) {
        const auto found = std::find_if(measured[0].begin(), measured[0].end(),
                                        [&](const auto& m) { return m.first.find(text) == 0; });
        ASSERT_NE(found, measured[0].end()) << text;
        EXPECT_LT(found->second, 4.5) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, KeyboardDisplayTest,
                         ::testing::Values(QSize(1920, 1080), QSize(1280, 1024)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

// Every key of the table lies on a key face of the generated keyboard, and the coloured keyboard
// colours it by the finger the table gives it.
TEST(GeneratedKeyboard, EveryTableKeyLiesOnAFaceOfItsFingersColour) {
    QSvgRenderer svg(QByteArray::fromStdString(KeyboardSvg(10)));
    ASSERT_TRUE(svg.isValid());
    constexpr int scale = 3;
    QImage image(KeyboardWidth * scale, KeyboardHeight * scale, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        svg.render(&p);
    }
    const auto at = [&](int x, int y) {
        return image.pixel(x * scale, (y - KeyboardY) * scale) & 0xFFFFFF;
    };
    std::map<int, QRgb> fingerColour;
    std::set<QRgb> colours;
    for (const auto& k : Keys) {
        const QRgb upper = at(k.keyX + 24, RowTop(k.keyY) + 8);
        const QRgb lower = at(k.keyX + 24, RowTop(k.keyY) + KeyHeight - 5);
        const QRgb left = at(k.keyX + 1, RowTop(k.keyY) + 33);
        const QRgb right = at(k.keyX + FingerWidth - 1, RowTop(k.keyY) + KeyHeight / 2);
        EXPECT_EQ(upper, lower) << k.ch;
        EXPECT_EQ(upper, right) << k.ch;
        EXPECT_EQ(upper, left) << int(k.ch);
        EXPECT_NE(upper, CaseColour) << k.ch;
        const int finger = FingerOf(k.homeX);
        const int mirrored = finger < 4 ? finger : 7 - finger;
        auto [it, fresh] = fingerColour.emplace(mirrored, upper);
        EXPECT_EQ(it->second, upper) << "key " << k.ch << " finger " << finger;
        colours.insert(upper);
    }
    EXPECT_EQ(colours.size(), 4u); // one colour per finger, the same on both hands
}

// The legend is drawn over the keyboard: its text stays inside its areas, and these are clear of
// every key face, of the little fingers on the shift keys and of the unit counter.
TEST(GeneratedKeyboard, TheLegendKeepsClearOfKeysFingersAndCounter) {
    const auto inArea = [](double x, double y) {
        for (const auto& a : LegendAreas)
            if (x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h)
                return true;
        return false;
    };
    for (bool soundOn : {true, false}) {
        QSvgRenderer svg(QByteArray::fromStdString(LegendSvg(soundOn)));
        ASSERT_TRUE(svg.isValid());
        constexpr int scale = 3;
        QImage image(KeyboardWidth * scale, KeyboardHeight * scale, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter p(&image);
            svg.render(&p);
        }
        int visible = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0) {
                    ++visible;
                    ASSERT_TRUE(inArea(double(x) / scale, KeyboardY + double(y) / scale))
                        << "sound " << soundOn << " at " << x / scale << ","
                        << KeyboardY + y / scale;
                }
        EXPECT_GT(visible, 1000);
    }
    const auto overlaps = [](int x, int y, int w, int h) {
        for (const auto& a : LegendAreas)
            if (x < a.x + a.w && a.x < x + w && y < a.y + a.h && a.y < y + h)
                return true;
        return false;
    };
    for (const auto& k : Keys)
        EXPECT_FALSE(overlaps(k.keyX - 4, RowTop(k.keyY), KeyWidth, KeyHeight)) << int(k.ch);
    EXPECT_FALSE(overlaps(SpaceLeft, SpaceRowTop, SpaceRight - SpaceLeft, KeyHeight));
    EXPECT_FALSE(overlaps(LeftShiftX, ShiftY, FingerWidth, FingerHeight));
    EXPECT_FALSE(overlaps(RightShiftX, ShiftY, FingerWidth, FingerHeight));
    EXPECT_FALSE(overlaps(ThumbX, ThumbY, FingerWidth, FingerHeight));
    EXPECT_FALSE(overlaps(10, 456, 71, 19)); // the unit counter
}

} // namespace
