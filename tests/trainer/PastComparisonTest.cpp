// The result screen's line comparing a run with the learner's earlier runs of the same trainer
// and mode.
#include "trainer/PastComparison.h"

#include <gtest/gtest.h>

namespace {

// Sets only the three figures the comparison reads; every other field keeps RunRow's defaults.
RunRow Past(int keys, int wrong, int charactersPerMinute) {
    RunRow r;
    r.keys = keys;
    r.wrong = wrong;
    r.charactersPerMinute = charactersPerMinute;
    return r;
}

// Speed is compared with the last of `earlier` only (92 against 80 gives 12, the 200 before it is
// ignored); a record needs a lower wrong-key share than every earlier run, and a run with no speed
// gets no speed part.
TEST(PastComparison, ComparesWithTheLastRunAndTheBestAccuracy) {
    struct {
        const char* name;
        RunRow now;
        std::vector<RunRow> earlier; // oldest first
        std::string line;
    } cases[] = {
        {"first run", Past(50, 5, 80), {}, " Dein erster Lauf in diesem Trainingsmodus"},
        {"faster than the last, not the first",
         Past(100, 10, 92),
         {Past(100, 10, 200), Past(100, 10, 80)},
         " 12 Anschl\xE4ge pro Minute mehr als beim letzten Mal"},
        {"slower by one",
         Past(100, 10, 79),
         {Past(100, 10, 80)},
         " 1 Anschlag pro Minute weniger als beim letzten Mal"},
        {"as fast",
         Past(100, 10, 80),
         {Past(100, 10, 80)},
         " Genauso schnell wie beim letzten Mal"},
        // One wrong key in 101 beats one in 100, though both round to 99 %.
        {"best accuracy ever, by a little",
         Past(101, 1, 90),
         {Past(100, 1, 95), Past(100, 3, 95)},
         " 5 Anschl\xE4ge pro Minute weniger als beim letzten Mal, so genau wie noch nie!"},
        {"as accurate as the best is no record",
         Past(100, 1, 95),
         {Past(100, 1, 95)},
         " Genauso schnell wie beim letzten Mal"},
        {"too short for a speed, but the most accurate",
         Past(1, 0, 0),
         {Past(100, 1, 95)},
         " So genau wie noch nie!"},
        {"too short and nothing better", Past(1, 1, 0), {Past(100, 1, 95)}, ""},
        {"nothing typed", Past(0, 0, 0), {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PastComparisonLine(c.now, c.earlier), c.line);
    }
}

TEST(PastComparison, TheLongestLineFitsTheScreen) {
    // 9999 minus 1 gives the widest difference, 9998, and no wrong key beats 50 in 100, so both
    // parts are written.
    const std::string line = PastComparisonLine(Past(10000, 0, 9999), {Past(100, 50, 1)});
    EXPECT_EQ(line,
              " 9998 Anschl\xE4ge pro Minute mehr als beim letzten Mal, so genau wie noch nie!");
    // The line must fit the 80 columns of the text screen.
    EXPECT_LE(line.size(), 80u);
}

} // namespace
