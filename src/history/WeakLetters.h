#pragma once
// The learner's weakest letters from summed per-letter counts.
#include "RunRow.h"

#include <QString>
#include <vector>

// Letters typed at least minimumKeys times, by error rate (wrong of all keys), equal rates by the
// longer time per right key (so without errors the slowest come first); up to `count`, weakest
// first.
std::vector<QString> WeakestLetters(const std::vector<CharCount>& totals, int count,
                                    int minimumKeys = 10);
