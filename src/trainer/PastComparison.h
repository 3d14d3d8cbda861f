#pragma once
// How a run compares with the learner's earlier runs of the same trainer and mode: one line of
// the result screen (Windows-1252, at most 80 columns).
#include "history/RunRow.h"

#include <string>
#include <vector>

// earlier: the learner's earlier runs of the run's trainer and mode, oldest first. Empty when
// the run had no key.
std::string PastComparisonLine(const RunRow& now, const std::vector<RunRow>& earlier);
