// Key buffer order, special keys, the abort error and the scaled waits (with a clock that
// counts instead of sleeping).
#include "TestScreen.h"
#include "screen/AbortError.h"
#include "screen/KeyInput.h"
#include "screen/ScreenState.h"
#include "screen/Waits.h"
#include "shell/ResetProgramState.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class KeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProgramState();
        SetClock(&clock);
        Screen().AnsiTexts = true;
    }
    void TearDown() override { ResetProgramState(); }
    CountingClock clock;
};

TEST_F(KeysTest, BufferIsReadLastInFirstOutAndSkipsZeroBytes) {
    AppendTypedText("ab");
    KeyBuffer().push_back('\0');
    EXPECT_EQ(ReadKey(), 'b');
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_FALSE(KeyPressed());
}

TEST_F(KeysTest, SpecialKeyBeforeABufferedLetter) {
    AppendTypedText("x");
    ExtendedKey() = false;
    TranslateSpecialKey(Qt::Key_Up);
    EXPECT_EQ(ReadKey(), 'H');
    EXPECT_TRUE(ExtendedKey());
    EXPECT_EQ(ReadKey(), 'x');
    EXPECT_TRUE(ExtendedKey()); // stays until the next key-down
}

// Pushes a key the first time ReadKey would block.
struct TypistAtWait : KeyWaitListener {
    void BeforeKeyWait() override {
        ++waits;
        if (waits == 1)
            QueueMessage(PendingMessage::KeyDownOf(Qt::Key_Q, "q"));
    }
    void KeyRead(unsigned char key, bool) override { read += static_cast<char>(key); }
    int waits = 0;
    std::string read;
};

TEST_F(KeysTest, ReadKeyBlocksOnlyWhenNothingIsLeftToTranslate) {
    TypistAtWait typist;
    AddKeyWaitListener(&typist);
    // A message that gives nothing is translated without blocking; then ReadKey waits once.
    QueueMessage(PendingMessage::KeyDownOf(Qt::Key_Shift));
    EXPECT_EQ(ReadKey(), 'q');
    EXPECT_EQ(typist.waits, 1);
    EXPECT_EQ(clock.waits, 0); // the listener's key was there before the wait
    EXPECT_EQ(typist.read, "q");
    RemoveKeyWaitListener(&typist);
}

TEST_F(KeysTest, PumpWithoutAlwaysLeavesKeysForKeyPressed) {
    QueueMessage(PendingMessage::MouseOf(PendingMessage::MouseDown, {5, 5}, 2));
    QueueMessage(PendingMessage::KeyDownOf(Qt::Key_A, "a"));
    PumpMessages(false); // a key is pending: nothing is taken
    EXPECT_EQ(Input().Pending.size(), 2u);
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 'a'); // the mouse-down went first, then the key
    EXPECT_TRUE(Input().Pending.empty());
    EXPECT_EQ(MouseButtons(), 2);
}

TEST_F(KeysTest, SpecialKeyTable) {
    struct {
        int key;
        int expected; // -1: nothing reaches the buffer
    } cases[] = {{Qt::Key_Home, 'G'},     {Qt::Key_PageUp, 'I'}, {Qt::Key_Left, 'K'},
                 {Qt::Key_Right, 'M'},    {Qt::Key_End, 'O'},    {Qt::Key_Down, 'P'},
                 {Qt::Key_PageDown, 'Q'}, {Qt::Key_Insert, 'R'}, {Qt::Key_Delete, 'S'},
                 {Qt::Key_F1, ';'},       {Qt::Key_F9, 'C'},     {Qt::Key_F11, 0x85},
                 {Qt::Key_F12, 0x86},     {Qt::Key_F10, -1},     {Qt::Key_Shift, -1},
                 {Qt::Key_A, -1}};
    for (auto c : cases) {
        KeyBuffer().clear();
        TranslateSpecialKey(c.key);
        if (c.expected < 0) {
            EXPECT_TRUE(KeyBuffer().empty()) << c.key;
            EXPECT_FALSE(ExtendedKey()) << c.key;
        } else {
            ASSERT_EQ(KeyBuffer().size(), 1u) << c.key;
            EXPECT_EQ(static_cast<unsigned char>(KeyBuffer()[0]), c.expected) << c.key;
            EXPECT_TRUE(ExtendedKey()) << c.key;
        }
    }
}

TEST_F(KeysTest, TypedTextBecomesOneWindowsByte) {
    AppendTypedText(QString::fromUtf8("äß€"));
    ASSERT_EQ(KeyBuffer(), std::string("\xE4\xDF\x80"));
    KeyBuffer().clear();
    Screen().AnsiTexts = false; // old texts: the DOS code page
    AppendTypedText(QString::fromUtf8("ä"));
    EXPECT_EQ(KeyBuffer(), std::string("\x84"));
    KeyBuffer().clear();
    AppendTypedText(QString::fromUtf8("\u4e2d")); // no byte for it
    EXPECT_TRUE(KeyBuffer().empty());
}

// What a message gives with Alt down or not before it; KeyPressed and the translation both go by
// this one decision.
TEST(KeyTranslationTest, AltStopsOnlyTheSpecialKeysAndF10GivesNoByte) {
    using M = PendingMessage;
    const std::string up(1, static_cast<char>(SpecialKey::Up));
    const struct {
        const char* name;
        PendingMessage message;
        bool altBefore;
        std::string bytes;
        std::optional<bool> extended;
        bool altAfter, speedKey;
    } cases[] = {
        {"arrow", M::KeyDownOf(Qt::Key_Up), false, up, true, false, false},
        {"arrow with Alt", M::KeyDownOf(Qt::Key_Up, {}, false, true), true, "", {}, true, false},
        {"arrow, Alt let go unseen", M::KeyDownOf(Qt::Key_Up), true, up, true, false, false},
        {"letter with Alt", M::KeyDownOf(Qt::Key_A, "a", false, true), true, "a", false, true,
         false},
        {"Shift", M::KeyDownOf(Qt::Key_Shift), false, "", false, false, false},
        {"F10", M::KeyDownOf(Qt::Key_F10), false, "", {}, false, true},
        {"F10 repeated", M::KeyDownOf(Qt::Key_F10, {}, true), false, "", {}, false, false},
        {"Alt pressed", M::KeyDownOf(Qt::Key_Alt), false, "", {}, true, false},
        {"Alt released", M::Of(M::KeyUp, Qt::Key_Alt), true, "", {}, false, false},
        {"focus change", M::Of(M::AltReset), true, "", {}, false, false},
        {"composed text", M::TextOf(QString::fromUtf8("ä")), false, "\xE4", false, false, false},
        {"text without a byte",
         M::TextOf(QString::fromUtf8("\u4e2d")),
         false,
         "",
         {},
         false,
         false},
        {"mouse", M::MouseOf(M::MouseDown, {3, 4}, 1), true, "", {}, true, false},
    };
    for (const auto& c : cases) {
        const KeyTranslation t = TranslateKey(c.message, c.altBefore, true);
        EXPECT_EQ(t.bytes, c.bytes) << c.name;
        EXPECT_EQ(t.extended, c.extended) << c.name;
        EXPECT_EQ(t.altDown, c.altAfter) << c.name;
        EXPECT_EQ(t.speedKey, c.speedKey) << c.name;
    }
}

TEST_F(KeysTest, AbortRaisesFromReadKeyAndLosesTheByte) {
    AppendTypedText("q");
    AbortRequested() = true;
    EXPECT_TRUE(KeyPressed());
    EXPECT_THROW(ReadKey(), AbortError);
    EXPECT_TRUE(KeyBuffer().empty());
}

struct DelayCase {
    double ms;
    double factor;
    bool active;
    double expectedSleep;
};

class WaitsTest : public KeysTest {
  protected:
    void SetUp() override {
        KeysTest::SetUp();
        ResetShortDelays();
    }
    void TearDown() override {
        SpeedFactor() = 1;
        SpeedActive() = false;
        KeysTest::TearDown();
    }
};

TEST_F(WaitsTest, DelaysAreScaledAndSliced) {
    const DelayCase cases[] = {
        {5, 2, true, 10},                               // short: scaled, one wait
        {5, 2, false, 5},                               // speed not active
        {50, 1, true, 4 * 6},                           // 10..100: four slices of r/8
        {20, 3, true, 4 * 7},                           // 60 ms in four slices
        {60, 15, true, 8 * 37},                         // factor above 10 counts as 10
        {60, 2, true, 8 * 7},    {95, 4, true, 4 * 11}, // above 90: not scaled
        {150, 1, true, 8 * 18},                         // doubled, eight slices of r/16
        {500, 1, true, 50 * 10},                        // doubled to 1000: fifty slices of r/100
        {1, 1, true, 1},
    };
    for (const auto& c : cases) {
        SpeedFactor() = c.factor;
        SpeedActive() = c.active;
        clock.slept = 0;
        DelayMs(c.ms);
        EXPECT_DOUBLE_EQ(clock.slept, c.expectedSleep)
            << "DelayMs(" << c.ms << ") factor " << c.factor << (c.active ? "" : " inactive");
    }
}

TEST_F(WaitsTest, LongWaitsEndOnAKeyShortOnesDoNot) {
    AppendTypedText("k");
    DelayMs(500);
    EXPECT_EQ(clock.slept, 0);
    DelayMs(5);
    EXPECT_EQ(clock.slept, 5);
    EXPECT_EQ(KeyBuffer(), "k"); // waits never take keys
}

TEST_F(WaitsTest, ZeroDelaySleepsOnceInAHundredCalls) {
    for (int i = 0; i < 300; ++i)
        DelayMs(0);
    EXPECT_EQ(clock.slept, 3);
}

TEST_F(WaitsTest, WaitsOfAMillisecondOrMoreRestartTheIdlePolls) {
    const struct {
        double ms;
        int idlePollsAfter;
    } cases[] = {{5, 0}, {50, 0}, {1, 0}, {0.5, 150}, {0, 150}};
    for (const auto& c : cases) {
        Input().IdlePolls = 150;
        DelayMs(c.ms);
        EXPECT_EQ(Input().IdlePolls, c.idlePollsAfter) << "DelayMs(" << c.ms << ")";
    }
}

TEST_F(WaitsTest, DelayByKeyPicksTheWaitByThePendingKey) {
    DelayByKey(2, 7);
    EXPECT_EQ(clock.slept, 7);
    AppendTypedText("k");
    clock.slept = 0;
    DelayByKey(2, 7);
    EXPECT_EQ(clock.slept, 2);
}

// Two waits joined: one sleep of both spans, and the answer tells whether a key ended the first.
TEST_F(WaitsTest, JoinedWaitsSleepOnceAndTellWhetherAKeyEndedTheFirst) {
    EXPECT_FALSE(DelayMsUntilKeyThen(6, 20, 1, 1000));
    EXPECT_EQ(clock.sleeps, 1);
    EXPECT_DOUBLE_EQ(clock.slept, 6 * 8 + 1000);
    AppendTypedText("k");
    EXPECT_TRUE(DelayMsUntilKeyThen(6, 20, 1, 1000));
    EXPECT_EQ(clock.sleeps, 1);
    EXPECT_EQ(KeyBuffer(), "k");
}

// With the real clock: a key ends the joined wait at once, and it is told apart by when it came.
TEST_F(WaitsTest, AKeyEndsAJoinedWaitAtOnce) {
    EventLoopClock real;
    SetClock(&real);
    const struct {
        int keyAfterMs;
        bool inFirst;
    } cases[] = {{15, true}, {700, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyAfterMs);
        KeyBuffer().clear();
        if (c.keyAfterMs >= 0)
            QTimer::singleShot(c.keyAfterMs, [] { AppendTypedText("k"); });
        QElapsedTimer waited;
        waited.start();
        // 480 ms, then 960 ms: long enough that a busy machine's late timer still lands in the
        // part it is meant for, and that a wait ended by the key is far shorter than the whole.
        EXPECT_EQ(DelayMsUntilKeyThen(60, 20, 120, 20), c.inFirst);
        const qint64 ms = waited.elapsed();
        if (c.keyAfterMs >= 0) {
            EXPECT_GE(ms, c.keyAfterMs - 1);
            EXPECT_LT(ms, c.keyAfterMs + 300) << "the key did not end the wait";
        } else {
            EXPECT_GE(ms, 480 + 960 - 1);
        }
    }
    SetClock(&clock);
}

} // namespace
