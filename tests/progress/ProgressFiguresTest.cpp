// What the progress window shows, without a window: chart points per day, key error rates, the
// weakest letters, trends, axis values and the heat colours.
#include "progress/ProgressFigures.h"
#include "progress/ChartAxis.h"
#include "progress/ProgressPainting.h"
#include "screen/ReadableColours.h"
#include "trainer/KeyTables.h"

#include <gtest/gtest.h>

using namespace ProgressFigures;

namespace {

// Builds one run with a fixed learner and mode; only the start, seconds, keys, wrong keys, speed
// and trainer vary between cases.
RunRow Row(const char* started, int seconds, int keys, int wrong, int cpm,
           const char* trainer = "finger") {
    RunRow r;
    r.learner = QStringLiteral("Jana");
    r.trainer = QString::fromLatin1(trainer);
    r.mode = QStringLiteral("1");
    // Parsed as ISO date and time; the calendar day of this value decides which chart point the
    // row joins.
    r.started = QDateTime::fromString(QString::fromLatin1(started), Qt::ISODate);
    r.seconds = seconds;
    r.keys = keys;
    r.wrong = wrong;
    r.charactersPerMinute = cpm;
    return r;
}

CharCount Count(const QString& c, int right, int wrong) {
    // The milliseconds are zero; the WeakestLetters test builds its counts with times through its
    // own lambda.
    return {c, right, wrong, 0};
}

TEST(ProgressFigures, ChartPointsAreDays) {
    // Expected speed and accuracy values per day, in day order; no runs give no points at all.
    const struct {
        const char* what;
        std::vector<RunRow> runs;
        std::vector<double> speed, accuracy;
    } cases[] = {
        {"no runs", {}, {}, {}},
        {"one run", {Row("2026-03-02T10:00:00", 60, 100, 10, 80)}, {80}, {90}},
        // Weighted by seconds: (60 * 60 + 120 * 180) / 240; keys summed: 400 keys, 20 wrong.
        {"two runs of a day",
         {Row("2026-03-02T10:00:00", 60, 100, 10, 60),
          Row("2026-03-02T11:00:00", 180, 300, 10, 120)},
         {105},
         {95}},
        {"runs without seconds are averaged plainly",
         {Row("2026-03-02T10:00:00", 0, 10, 0, 40), Row("2026-03-02T10:01:00", 0, 10, 0, 60)},
         {50},
         {100}},
        {"nothing typed is left out",
         {Row("2026-03-02T10:00:00", 30, 0, 0, 0), Row("2026-03-03T10:00:00", 30, 50, 50, 10)},
         {10},
         {0}},
        {"days in order, whatever the order of the rows",
         {Row("2026-03-05T10:00:00", 60, 10, 0, 30), Row("2026-03-01T10:00:00", 60, 10, 5, 20)},
         {20, 30},
         {50, 100}},
        {"more wrong than keys counts as all wrong",
         {Row("2026-03-02T10:00:00", 60, 10, 12, 5)},
         {5},
         {0}},
    };
    // For each case both series have the same length, the same day at each index and strictly
    // rising days, which also means one point per day.
    for (const auto& c : cases) {
        const Charts charts = ChartsOf(c.runs);
        ASSERT_EQ(charts.speed.size(), c.speed.size()) << c.what;
        ASSERT_EQ(charts.accuracy.size(), c.accuracy.size()) << c.what;
        for (std::size_t i = 0; i < c.speed.size(); ++i) {
            EXPECT_DOUBLE_EQ(charts.speed[i].value, c.speed[i]) << c.what << " " << i;
            EXPECT_DOUBLE_EQ(charts.accuracy[i].value, c.accuracy[i]) << c.what << " " << i;
            EXPECT_EQ(charts.speed[i].day, charts.accuracy[i].day) << c.what;
            if (i > 0) {
                EXPECT_LT(charts.speed[i - 1].day, charts.speed[i].day) << c.what;
            }
        }
    }
}

TEST(ProgressFigures, TheTrainerFilterKeepsItsRuns) {
    const std::vector<RunRow> runs = {Row("2026-03-02T10:00:00", 60, 10, 0, 30, "finger"),
                                      Row("2026-03-02T11:00:00", 60, 10, 0, 30, "diktat"),
                                      Row("2026-03-02T12:00:00", 60, 10, 0, 30, "finger")};
    // An empty filter keeps every run; a trainer name with no runs gives none, not all.
    EXPECT_EQ(OfTrainer(runs, {}).size(), 3u);
    EXPECT_EQ(OfTrainer(runs, QStringLiteral("finger")).size(), 2u);
    EXPECT_EQ(OfTrainer(runs, QStringLiteral("tastatur")).size(), 0u);
}

TEST(ProgressFigures, CharactersFindTheirKeys) {
    const struct {
        QString typed;
        int key; // -1: no key
    } cases[] = {{"a", 'A'}, {"A", 'A'},       {"\u00E4", 0xC4}, {"\u00C4", 0xC4}, {"\u00DF", 0xDF},
                 {"?", '?'}, {"\u00A7", 0xA7}, {" ", -1},        {"\u20AC", -1},   {"ab", -1},
                 {"", -1},   {"\u00FC", 0xDC}, {"y", 'Y'}};
    // Letters map to their capital, ä and ü to their capital codes 0xC4 and 0xDC, ß and § to their
    // own codes; a space, the euro sign, two characters or none have no key.
    for (const auto& c : cases) {
        const auto key = KeyCharacter(c.typed);
        if (c.key < 0) {
            EXPECT_FALSE(key.has_value()) << c.typed.toStdString();
        } else {
            EXPECT_EQ(key.value_or(0), c.key) << c.typed.toStdString();
        }
    }
}

TEST(ProgressFigures, KeyRatesJoinTheCharactersOfAKey) {
    // Small and capital letters and both signs of a key are one key; a space has no key here.
    const auto rates = KeyRates({Count("a", 6, 1), Count("A", 2, 1), Count("1", 5, 0),
                                 Count("!", 3, 2), Count(" ", 50, 9), Count("\u00DF", 0, 0)});
    ASSERT_EQ(rates.size(), 3u);
    // Keys are matched by their position keyX, keyY from KeyTables, since the rates carry no
    // character.
    const auto a = *KeyTables::FindKey('A');
    const auto one = *KeyTables::FindKey('1');
    for (const KeyRate& r : rates) {
        if (r.keyX == a.keyX && r.keyY == a.keyY) {
            EXPECT_EQ(r.right, 8);
            EXPECT_EQ(r.wrong, 2);
            EXPECT_DOUBLE_EQ(r.rate(), 0.2);
        } else if (r.keyX == one.keyX && r.keyY == one.keyY) {
            EXPECT_EQ(r.right, 8);
            EXPECT_EQ(r.wrong, 2);
        } else {
            // A key with no keys typed has rate 0 instead of a division by zero.
            EXPECT_EQ(r.right + r.wrong, 0) << "ß, listed but never typed";
            EXPECT_DOUBLE_EQ(r.rate(), 0.0);
        }
    }
    EXPECT_TRUE(KeyRates({}).empty());
}

TEST(ProgressFigures, WeakestLetters) {
    // Counts: right, wrong, milliseconds of the right keys. A letter needs ten keys to count.
    const auto c = [](const QString& ch, int right, int wrong, qint64 ms = 0) {
        return CharCount{ch, right, wrong, ms};
    };
    const struct {
        const char* what;
        std::vector<CharCount> chars;
        std::vector<QString> expected;
    } cases[] = {
        {"nothing typed", {}, {}},
        {"letters never or seldom typed are not listed", {c("a", 0, 0), c("b", 5, 4)}, {}},
        {"highest rate first", {c("a", 9, 1), c("b", 5, 5), c("c", 7, 3)}, {"B", "C", "A"}},
        {"equal rates: the slower letter first",
         {c("a", 9, 1, 9000), c("b", 9, 1, 18000), c("m", 9, 1, 4500)},
         {"B", "A", "M"}},
        {"without errors the slowest come first",
         {c("a", 10, 0, 5000), c("o", 10, 0, 9000)},
         {"O", "A"}},
        {"small and capital letters count together",
         {c("e", 6, 0), c("E", 2, 2), c("d", 9, 1), c("D", 0, 0)},
         {"E", "D"}},
        {"signs and digits are no letters", {c("1", 0, 50), c(".", 0, 50), c("x", 5, 5)}, {"X"}},
        {"\u00DF stays \u00DF", {c("\u00DF", 7, 3)}, {"\u00DF"}},
        {"five at most",
         {c("a", 9, 1), c("b", 8, 2), c("c", 7, 3), c("d", 6, 4), c("e", 5, 5), c("f", 4, 6)},
         {"F", "E", "D", "C", "B"}},
    };
    // Letters come back as capitals, except ß; a letter with fewer than ten keys, such as b with 5
    // + 4, is never listed.
    for (const auto& k : cases) {
        std::vector<QString> got;
        for (const WeakLetter& w : WeakestLetters(k.chars))
            got.push_back(w.letter);
        EXPECT_EQ(got, k.expected) << k.what;
    }
    // The counts of the merged letter come along.
    const auto e = WeakestLetters({c("e", 6, 0, 3000), c("E", 2, 2, 1000)});
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].right, 8);
    EXPECT_EQ(e[0].wrong, 2);
    // The merged letter has 3000 + 1000 ms over 8 right keys, so 0.5 seconds per key; in the tie
    // case a takes 1000, b 2000 and m 500 ms per key.
    EXPECT_DOUBLE_EQ(e[0].secondsPerKey(), 0.5);
}

TEST(ProgressFigures, Trends) {
    const struct {
        double now, before;
        Trend speed, accuracy;
    } cases[] = {
        {50, 0, Trend::None, Trend::None},    // no earlier runs
        {105, 100, Trend::Up, Trend::Up},     // 5 % faster, 5 points more accurate
        {104, 100, Trend::Same, Trend::Up},   // under 5 %
        {95, 100, Trend::Down, Trend::Down},  //
        {10.5, 10, Trend::Same, Trend::Same}, // a character per minute at least
        {11, 10, Trend::Up, Trend::Up},       //
        {90.5, 90, Trend::Same, Trend::Same}, // half a point
    };
    // Speed must rise both by 5 % and by at least one character per minute: 104 from 100 is under
    // 5 %, 10.5 from 10 is 5 % but half a character, so both are Same; accuracy is in points,
    // where 1 is Up and 0.5 is Same.
    for (const auto& c : cases) {
        EXPECT_EQ(SpeedTrend(c.now, c.before), c.speed) << c.now << " " << c.before;
        EXPECT_EQ(AccuracyTrend(c.now, c.before), c.accuracy) << c.now << " " << c.before;
    }
    EXPECT_TRUE(TrendArrow(Trend::None).isEmpty());
    EXPECT_NE(TrendArrow(Trend::Up), TrendArrow(Trend::Down));
}

TEST(ProgressFigures, HeatColoursGoFromGreenToRedAndKeepLettersReadable) {
    // Rates are clamped at both ends: negative rates give the colour of 0, rates of 0.25 and up
    // the same red.
    const QColor none = HeatColour(0), high = HeatColour(0.25);
    EXPECT_GT(none.green(), none.red());
    EXPECT_GT(high.red(), high.green());
    EXPECT_EQ(HeatColour(0.9), high) << "a quarter wrong and more is the same red";
    EXPECT_EQ(HeatColour(-1), none);
    // Black key letters need a contrast ratio of at least 4.5 on every heat colour, checked in
    // steps of 0.01 past the clamp at 0.25.
    for (double rate = 0; rate <= 0.3; rate += 0.01)
        EXPECT_GE(ContrastRatio(Qt::black, HeatColour(rate)), 4.5) << rate;
    EXPECT_GE(ContrastRatio(Qt::black, UntypedKeyColour()), 4.5);
    // An untyped key must never share its colour with any legend step.
    for (double rate : LegendRates())
        EXPECT_NE(HeatColour(rate), UntypedKeyColour()) << rate;
    // Each step of the legend differs from the one before.
    const auto legend = LegendRates();
    for (std::size_t i = 1; i < legend.size(); ++i)
        EXPECT_NE(HeatColour(legend[i]), HeatColour(legend[i - 1])) << legend[i];
}

TEST(ProgressFigures, PictureColoursReadOnWhite) {
    // Text, labels and both chart lines are drawn on white and need a contrast ratio of at least
    // 4.5.
    EXPECT_GE(ContrastRatio(ProgressPainting::TextColour(), Qt::white), 4.5);
    EXPECT_GE(ContrastRatio(ProgressPainting::LabelColour(), Qt::white), 4.5);
    EXPECT_GE(ContrastRatio(ProgressPainting::SpeedColour(), Qt::white), 4.5);
    EXPECT_GE(ContrastRatio(ProgressPainting::AccuracyColour(), Qt::white), 4.5);
}

TEST(ChartAxis, ValueTicksAreRoundAndCoverTheValues) {
    const struct {
        double low, high;
    } cases[] = {{0, 100}, {0, 37}, {0, 10}, {0, 233}, {12, 12}, {0, 0}, {0, 1234}, {0, 0.3}};
    for (const auto& c : cases) {
        // Six ticks are asked for; the checks allow up to eight, since round steps that cover the
        // range can need more.
        const auto ticks = ChartAxis::ValueTicks(c.low, c.high, 6);
        ASSERT_GE(ticks.size(), 2u) << c.high;
        EXPECT_LE(ticks.size(), 8u) << c.high;
        EXPECT_LE(ticks.front(), c.low) << c.high;
        EXPECT_GE(ticks.back(), c.high) << c.high;
        EXPECT_GE(ticks.front(), 0) << "never below zero for values that are not";
        const double step = ticks[1] - ticks[0];
        // Scales the step into [1, 10): for a step of 20, log10 is about 1.3, the floor is 1, and
        // 20 / 10 gives the mantissa 2.
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
        EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                    std::abs(mantissa - 5) < 1e-9)
            << c.high << " step " << step;
    }
    // For 0 to 100 the step is 20, which gives exactly six ticks.
    EXPECT_EQ(ChartAxis::ValueTicks(0, 100, 6), (std::vector<double>{0, 20, 40, 60, 80, 100}));
}

TEST(ChartAxis, DayTicksSpreadFromFirstToLast) {
    const QDate first(2026, 1, 1);
    // One day gives one tick; an invalid first date gives none; two days give both ends.
    EXPECT_EQ(ChartAxis::DayTicks(first, first, 5), std::vector<QDate>{first});
    EXPECT_TRUE(ChartAxis::DayTicks(QDate(), first, 5).empty());
    const auto two = ChartAxis::DayTicks(first, first.addDays(1), 5);
    EXPECT_EQ(two, (std::vector<QDate>{first, first.addDays(1)}));
    // A year in seven ticks keeps both ends exact, with six gaps of about 365 / 6, or 60.8 days,
    // each within a day.
    const auto year = ChartAxis::DayTicks(first, first.addDays(365), 7);
    ASSERT_EQ(year.size(), 7u);
    EXPECT_EQ(year.front(), first);
    EXPECT_EQ(year.back(), first.addDays(365));
    for (std::size_t i = 1; i < year.size(); ++i)
        EXPECT_NEAR(year[i - 1].daysTo(year[i]), 365.0 / 6, 1) << i;
}

} // namespace
