// What a run leaves for the learner history: one row per training mode typed, with the figures
// of the result screen, each letter's counts and the time its right keys took.
#include "trainer/RunRows.h"
#include "trainer/RunSummary.h"

#include <gtest/gtest.h>

namespace {

KeyContext Expecting(unsigned char expected, ExerciseKind kind) {
    KeyContext c;
    c.kind = kind;
    c.expected = expected;
    return c;
}

// A key judged at `ms`, as the engine notes the time of every right or wrong key.
void Type(TypingRecord& r, unsigned char key, unsigned char expected, double ms,
          ExerciseKind kind = ExerciseKind::Letters1) {
    r.Judge(key, false, Expecting(expected, kind));
    r.NoteKeyTime(ms);
}

const CharCount* Letter(const RunRow& row, const QString& c) {
    for (const auto& count : row.chars)
        if (count.character == c)
            return &count;
    return nullptr;
}

const RunContext Anna{QStringLiteral("Anna"), QStringLiteral("finger"),
                      QDateTime(QDate(2026, 3, 2), QTime(9, 15))};

TEST(RunRows, OneModeGivesTheResultScreensFiguresAndEachLettersTime) {
    TypingRecord r;
    r.StartRun();
    r.StartModePart(ExerciseKind::Letters1, "");
    Type(r, 'A', 'A', 1000); // the first key: no key before it, no time
    Type(r, 'S', 'S', 1400); // 400 ms
    Type(r, 'X', 'D', 2000); // wrong
    Type(r, 'D', 'D', 2600); // 600 ms from the wrong key
    Type(r, 'S', 'S', 3100); // 500 ms
    const auto rows = RunRowsOf(r, Anna);
    ASSERT_EQ(rows.size(), 1u);
    const RunRow& row = rows[0];
    const RunSummary summary = SummarizeRun(r);
    EXPECT_EQ(row.learner, "Anna");
    EXPECT_EQ(row.trainer, "finger");
    EXPECT_EQ(row.mode, "1");
    EXPECT_EQ(row.file, "");
    EXPECT_EQ(row.started, Anna.started);
    EXPECT_EQ(row.keys, summary.keys);
    EXPECT_EQ(row.wrong, summary.wrong);
    EXPECT_EQ(row.seconds, summary.seconds);
    EXPECT_EQ(row.charactersPerMinute, summary.charactersPerMinute);
    EXPECT_EQ(row.keys, 5);
    EXPECT_EQ(row.wrong, 1);
    ASSERT_EQ(row.chars.size(), 3u); // only letters typed
    EXPECT_EQ(Letter(row, "A")->rightMs, 0);
    EXPECT_EQ(Letter(row, "S")->right, 2);
    EXPECT_EQ(Letter(row, "S")->rightMs, 900);
    EXPECT_EQ(Letter(row, "D")->right, 1);
    EXPECT_EQ(Letter(row, "D")->wrong, 1);
    EXPECT_EQ(Letter(row, "D")->rightMs, 600);
    // The run's own counts carry the same times.
    EXPECT_EQ(r.charStats[static_cast<size_t>(CharStatRow('S'))].rightMs, 900);
}

// The mode menu comes back after Escape: each mode typed is a row of its own, a mode chosen again
// with the same file continues its row, and the time in the menu counts for none.
TEST(RunRows, SeveralModesOfOneRunGiveOneRowEach) {
    TypingRecord r;
    r.StartRun();
    r.StartModePart(ExerciseKind::Letters2, "");
    Type(r, 'Q', 'Q', 0, ExerciseKind::Letters2);
    Type(r, 'W', 'W', 1000, ExerciseKind::Letters2);
    r.StartModePart(ExerciseKind::Words, "Diktate\\Tiere.txt");
    Type(r, 0xE4, 0xE4, 50000, ExerciseKind::Words);
    Type(r, 'x', 'u', 52000, ExerciseKind::Words);
    Type(r, 'u', 'u', 53000, ExerciseKind::Words);
    r.StartModePart(ExerciseKind::Letters2, "");
    Type(r, 'E', 'E', 90000, ExerciseKind::Letters2);
    Type(r, 'Q', 'Q', 91000, ExerciseKind::Letters2);
    r.StartModePart(ExerciseKind::Sentences, "Diktate\\S\xE4tze.txt"); // nothing typed
    const auto rows = RunRowsOf(r, Anna);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].mode, "2");
    EXPECT_EQ(rows[0].keys, 4);
    EXPECT_EQ(rows[0].seconds, 2); // 0 to 1 s and 90 to 91 s
    EXPECT_EQ(rows[0].charactersPerMinute, 120);
    EXPECT_EQ(Letter(rows[0], "Q")->right, 2);
    EXPECT_EQ(Letter(rows[0], "Q")->rightMs, 1000);
    EXPECT_EQ(rows[1].mode, "5");
    EXPECT_EQ(rows[1].file, QString::fromUtf8("Diktate\\Tiere.txt"));
    EXPECT_EQ(rows[1].keys, 3);
    EXPECT_EQ(rows[1].wrong, 1);
    EXPECT_EQ(rows[1].seconds, 3);
    EXPECT_EQ(Letter(rows[1], QString::fromUtf8("ä"))->right, 1);
    EXPECT_EQ(Letter(rows[1], "u")->wrong, 1);
    EXPECT_EQ(Letter(rows[1], "u")->rightMs, 1000);
    // A new run forgets the modes of the last.
    r.StartRun();
    EXPECT_TRUE(RunRowsOf(r, Anna).empty());
}

TEST(RunRows, TrainerAndModeNames) {
    EXPECT_EQ(TrainerName(1, false), "finger");
    EXPECT_EQ(TrainerName(2, false), "tastatur");
    EXPECT_EQ(TrainerName(2, true), "diktat");
    const std::pair<ExerciseKind, const char*> modes[] = {{ExerciseKind::Letters1, "1"},
                                                          {ExerciseKind::Letters4, "4"},
                                                          {ExerciseKind::Finger, "5"},
                                                          {ExerciseKind::Words, "5"},
                                                          {ExerciseKind::Sentences, "6"}};
    for (const auto& [kind, mode] : modes)
        EXPECT_EQ(HistoryMode(kind), mode) << KindNumber(kind);
}

} // namespace
