// The judgement of keys without a window: comparison by exercise kind and letter case, Enter as
// skip or blank, blanks and control keys, the protocol's marks, the counts and the gauge.
#include "trainer/TypingRecord.h"

#include "screen/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

// Builds a context for one expected character. Kind defaults to Words and case to capitals. Every
// other field keeps KeyContext's own default until a test sets it, as the Enter and gauge tests do
// with unitUntouched, unitDone and dictation.
KeyContext Expecting(unsigned char expected, ExerciseKind kind = ExerciseKind::Words,
                     LetterCase letterCase = LetterCase::Capitals) {
    KeyContext c;
    c.kind = kind;
    c.letterCase = letterCase;
    c.expected = expected;
    return c;
}

// Each case starts from a fresh record, so the counts checked after one key are 0 or 1 and the
// line holds only what this key wrote.
TEST(TypingRecord, JudgesKeysByKindAndCase) {
    constexpr auto Drill = ExerciseKind::Letters1;
    struct {
        const char* name;
        KeyContext context;
        unsigned char key;
        bool extended;
        KeyOutcome outcome;
        unsigned char judged;
        std::string line; // what the protocol line holds afterwards
    } cases[] = {
        {"capital drill takes the small letter", Expecting('A', Drill), 'a', false,
         KeyOutcome::Right, 'A', "A"},
        {"small drill rejects the capital", Expecting('a', Drill, LetterCase::Small), 'A', false,
         KeyOutcome::Wrong, 'A', "(A=a)"},
        {"words compare exactly", Expecting('h'), 'H', false, KeyOutcome::Wrong, 'H', "(H)"},
        {"umlaut", Expecting(0xE4), 0xE4, false, KeyOutcome::Right, 0xE4, "\xE4"},
        {"blank for a letter: nothing recorded", Expecting('a'), ' ', false, KeyOutcome::WrongBlank,
         ' ', ""},
        {"letter for a blank: no mark", Expecting(' '), 'x', false, KeyOutcome::Wrong, 'x', ""},
        {"Backspace leaves a visible mark", Expecting('a'), Key::Backspace, false,
         KeyOutcome::Wrong, Key::Backspace, "(\xAB)"},
        {"Tab in a drill", Expecting('A', Drill), Key::Tab, false, KeyOutcome::Wrong, Key::Tab,
         "(\xBB=A)"},
        {"Ctrl+letter", Expecting('a'), 1, false, KeyOutcome::Wrong, 1, "(\xAC)"},
        {"Escape", Expecting('a'), Key::Escape, false, KeyOutcome::Escape, Key::Escape, ""},
        {"F1", Expecting('a'), SpecialKey::F1, true, KeyOutcome::FunctionKey, SpecialKey::F1, ""},
        {"cursor key", Expecting('a'), SpecialKey::Down, true, KeyOutcome::Ignored,
         SpecialKey::Down, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TypingRecord r;
        // The judged key can differ from the pressed one: in a capital drill the small 'a' is
        // judged as 'A' and recorded as "A".
        const KeyJudgement j = r.Judge(c.key, c.extended, c.context);
        EXPECT_EQ(j.outcome, c.outcome);
        EXPECT_EQ(j.key, c.judged);
        EXPECT_EQ(r.Line(), c.line);
        // Only the three typed outcomes count as a judged key; Escape, F1 and a cursor key leave
        // keysJudged at 0.
        const bool typed = c.outcome == KeyOutcome::Right || c.outcome == KeyOutcome::Wrong ||
                           c.outcome == KeyOutcome::WrongBlank;
        EXPECT_EQ(r.keysJudged, typed ? 1 : 0);
        // The flag goes with both wrong outcomes, so a blank typed for a letter is flagged
        // although it writes nothing.
        EXPECT_EQ(r.charErrorFlag,
                  c.outcome == KeyOutcome::Wrong || c.outcome == KeyOutcome::WrongBlank);
        // A line starting with '(' must carry exactly one mark spanning all of it, e.g. "(A=a)"
        // gives a mark at 0 of length 5; other lines, empty ones included, carry none.
        if (!c.line.empty() && c.line.front() == '(') {
            ASSERT_EQ(r.Notes().marks.size(), 1u);
            EXPECT_EQ(r.Notes().marks[0].at, 0);
            EXPECT_EQ(r.Notes().marks[0].length, static_cast<int>(c.line.size()));
        } else {
            EXPECT_TRUE(r.Notes().marks.empty());
        }
    }
}

TEST(TypingRecord, EnterSkipsAnUntouchedUnitTypesTheLastBlankOrIsIgnored) {
    struct {
        const char* name;
        ExerciseKind kind;
        bool untouched, unitDone;
        KeyOutcome outcome;
    } cases[] = {
        {"untouched word", ExerciseKind::Words, true, false, KeyOutcome::Skip},
        {"untouched sentence", ExerciseKind::Sentences, true, false, KeyOutcome::Skip},
        {"inside a word", ExerciseKind::Words, false, false, KeyOutcome::Ignored},
        {"end of a sentence: the blank", ExerciseKind::Sentences, false, true, KeyOutcome::Right},
        {"drill", ExerciseKind::Letters2, true, false, KeyOutcome::Ignored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TypingRecord r;
        // The expected character is the blank only when the unit is done, the one case where Enter
        // types that blank.
        KeyContext context = Expecting(c.unitDone ? ' ' : 'H', c.kind);
        context.unitUntouched = c.untouched;
        context.unitDone = c.unitDone;
        EXPECT_EQ(r.Judge(Key::Enter, false, context).outcome, c.outcome);
        // Only the sentence end writes a character; a skip or an ignored Enter leaves the line
        // empty.
        EXPECT_EQ(r.Line(), c.unitDone ? " " : "");
    }
}

// Nothing below a blank reaches the protocol or the counts: the page printer would take it as a
// command.
TEST(TypingRecord, NoControlByteIsEverRecorded) {
    TypingRecord r;
    for (int key = 1; key < ' '; ++key) {
        if (key == Key::Enter || key == Key::Escape)
            continue;
        r.Judge(static_cast<unsigned char>(key), false, Expecting('A', ExerciseKind::Letters1));
    }
    // DEL lies above the blank but is a control byte too, so it is judged against the same capital
    // drill.
    r.Judge(0x7F, false, Expecting('A', ExerciseKind::Letters1));
    for (const auto& line : r.typedLines)
        for (char c : line)
            EXPECT_GE(static_cast<unsigned char>(c), ' ') << line;
    // The test expects 30 wrong keys from these presses, yet only 20 entries in wrongKeys, so not
    // every wrong key is listed there; those that are must still be printable.
    EXPECT_EQ(r.charStats[0].wrong, 30);
    EXPECT_EQ(r.charStats[0].wrongKeys.size(), 20u);
    for (char c : r.charStats[0].wrongKeys)
        EXPECT_GE(static_cast<unsigned char>(c), ' ');
}

// The rise depends on kind and height: Letters1 goes from 0 to 40 but from 40 only to 79, and
// Words from 30 to 59. An error at this character, a dictation run or a gauge of 800 leaves it
// unchanged.
TEST(TypingRecord, GaugeRisesByKindOnlyForAnUnspoiledRightKey) {
    struct {
        ExerciseKind kind;
        int before;
        bool error, dictation;
        int after;
    } cases[] = {
        {ExerciseKind::Letters1, 0, false, false, 40},
        {ExerciseKind::Letters1, 40, false, false, 79},
        {ExerciseKind::Words, 30, false, false, 59},
        {ExerciseKind::Finger, 0, false, false, 30},
        {ExerciseKind::Sentences, 25, false, false, 50},
        {ExerciseKind::Words, 30, true, false, 30},       // after a wrong key at this character
        {ExerciseKind::Sentences, 25, false, true, 25},   // never in a dictation run
        {ExerciseKind::Letters1, 800, false, false, 800}, // full
    };
    for (const auto& c : cases) {
        TypingRecord r;
        r.speedGauge = c.before;
        r.charErrorFlag = c.error;
        KeyContext context = Expecting('a', c.kind, LetterCase::Small);
        context.dictation = c.dictation;
        const auto j = r.Judge('a', false, context);
        EXPECT_EQ(r.speedGauge, c.after) << KindNumber(c.kind) << " from " << c.before;
        // gaugeRaised tells exactly whether the value moved, and a raise also sets gaugeMark to
        // the new height.
        EXPECT_EQ(j.gaugeRaised, c.after != c.before);
        if (j.gaugeRaised) {
            EXPECT_EQ(r.gaugeMark, r.speedGauge);
        }
    }
}

// The gauge sinks by steps that grow with its height, doubled after a wrong key; with keys
// coming it sinks by 1, or 10 after a wrong key, and never from -5 or below.
TEST(TypingRecord, GaugeSinksByHeightErrorsAndWaitingKeys) {
    // Worked steps: 100 sinks by 1, 250 by 2, 350 by 3, 450 by 4 and 550 by 6, each doubled after
    // an error. With a key waiting and an error, -4 drops by 10 to -14.
    const struct {
        int gauge;
        bool error, keyWaiting;
        int after;
    } cases[] = {
        {100, false, false, 99},  {100, true, false, 98},   {250, false, false, 248},
        {250, true, false, 246},  {350, false, false, 347}, {450, false, false, 446},
        {550, false, false, 544}, {550, true, false, 538},  {0, false, false, 0},
        {-3, false, false, -3},   {100, false, true, 99},   {100, true, true, 90},
        {-4, true, true, -14},    {-5, true, true, -5},     {-6, false, true, -6},
    };
    for (const auto& c : cases) {
        TypingRecord r;
        r.speedGauge = c.gauge;
        r.charErrorFlag = c.error;
        r.SinkGauge(c.keyWaiting);
        EXPECT_EQ(r.speedGauge, c.after)
            << c.gauge << " error " << c.error << " key " << c.keyWaiting;
        // A sink with no key waiting, from a positive gauge, leaves gaugeMark at the height before
        // the sink.
        if (!c.keyWaiting && c.gauge > 0) {
            EXPECT_EQ(r.gaugeMark, c.gauge);
        }
    }
}

// A mode ended with a letter due inside a word leaves that word unfinished.
TEST(TypingRecord, AnEndInsideAWordIsNoted) {
    // A letter due after a letter, or after a marked error such as "(x)", counts as inside a word.
    // A trailing blank, a '.' due next, an unmarked '(' and a digit due after a digit do not.
    struct {
        std::string typed;
        unsigned char next;
        bool inside;
    } cases[] = {
        {"riech", 't', true}, {"Hund ", 'b', false}, {"Hund", '.', false},     {"Hu(x)", 'n', true},
        {"", 'H', false},     {"Der (", 'B', false}, {"Er ist 1", '0', false},
    };
    for (const auto& c : cases) {
        TypingRecord r;
        r.Line() = c.typed;
        // A trailing "(x)" gets the mark a wrong key would have left; the '(' of "Der (" stays
        // unmarked and is plain text.
        if (c.typed.size() >= 3 && c.typed.substr(c.typed.size() - 3) == "(x)")
            r.Notes().marks.push_back({static_cast<int>(c.typed.size()) - 3, 3});
        r.EndedBefore(c.next);
        EXPECT_EQ(r.Notes().endsInsideWord, c.inside) << c.typed << " before " << c.next;
    }
}

} // namespace
