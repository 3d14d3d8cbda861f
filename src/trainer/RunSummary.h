#pragma once
// What a child reads first after a run: keys, right and wrong, accuracy, speed, time and a word
// of praise graded by accuracy.
#include "TypingRecord.h"

#include <string>
#include <vector>

struct RunSummary {
    int keys = 0, right = 0, wrong = 0;
    int accuracyPercent = 0;
    int charactersPerMinute = 0;
    int seconds = 0;
    std::string praise; // "Super!", "Gut gemacht!" or "Weiter üben!"
};

RunSummary SummarizeRun(const TypingRecord& record);
// The summary as two lines of the result screen, at most 80 columns each.
std::vector<std::string> RunSummaryLines(const RunSummary& summary);
