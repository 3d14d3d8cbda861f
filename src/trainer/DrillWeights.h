#pragma once
// Drill letters weighted by the learner's mistakes: a letter often typed wrong, or slowly, comes
// more often; every letter of the set still comes, never the same one twice in a row.
#include "history/RunRow.h"

#include <random>
#include <string>
#include <vector>

// One weight per letter of the set (Windows-1252 capitals, "ß" as it is), from the learner's
// recent letter totals, both cases of a letter counted together. A letter without errors and at
// the learner's usual speed, or one never typed, weighs 1.
std::vector<double> DrillLetterWeights(const std::string& letterSet,
                                       const std::vector<CharCount>& totals);
// A position 1 to weights.size() drawn by weight; never `previous` while there is another.
int DrawWeightedPosition(std::minstd_rand& random, const std::vector<double>& weights,
                         int previous);
