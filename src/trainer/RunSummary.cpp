/*
 * Works out the result-screen figures from a typing record and formats them as two text lines;
 * RunSummaryLines only reads what SummarizeRun has filled in.
 */
#include "RunSummary.h"

#include <algorithm>
#include <cmath>

RunSummary SummarizeRun(const TypingRecord& record) {
    RunSummary s;
    s.keys = record.keysJudged;
    s.right = std::min(record.rightKeys, s.keys);
    s.wrong = s.keys - s.right;
    // 47 right out of 50 gives lround(94.0) = 94, which earns the middle praise.
    s.accuracyPercent = s.keys > 0 ? static_cast<int>(std::lround(100.0 * s.right / s.keys)) : 0;
    // A negative firstKeyMs means no key was timed, so the run counts as zero ms.
    const double ms = record.firstKeyMs >= 0 ? record.lastKeyMs - record.firstKeyMs : 0;
    s.seconds = static_cast<int>(std::lround(ms / 1000));
    // Right characters per minute; a run of one key has no speed yet.
    if (ms >= 1000)
        s.charactersPerMinute = static_cast<int>(std::lround(s.right * 60000.0 / ms));
    s.praise = s.accuracyPercent >= 95   ? "Super!"
               : s.accuracyPercent >= 85 ? "Gut gemacht!"
                                         : "Weiter \xFC"
                                           "ben!";
    return s;
}

std::vector<std::string> RunSummaryLines(const RunSummary& s) {
    // 125 seconds give "2", ":", "0" and "5", which makes "2:05".
    const auto time = std::to_string(s.seconds / 60) + ":" + (s.seconds % 60 < 10 ? "0" : "") +
                      std::to_string(s.seconds % 60);
    return {" " + s.praise + "  " + std::to_string(s.keys) + " Anschl\xE4ge, " +
                std::to_string(s.right) + " richtig, " + std::to_string(s.wrong) + " falsch (" +
                std::to_string(s.accuracyPercent) + " % richtig)",
            " " + std::to_string(s.charactersPerMinute) + " Anschl\xE4ge pro Minute in " + time +
                " Minuten"};
}
