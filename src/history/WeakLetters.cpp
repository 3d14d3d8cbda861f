#include "WeakLetters.h"

#include <algorithm>

std::vector<QString> WeakestLetters(const std::vector<CharCount>& totals, int count,
                                    int minimumKeys) {
    struct Candidate {
        const CharCount* letter;
        double errorRate;
        double msPerKey;
    };
    std::vector<Candidate> candidates;
    for (const CharCount& letter : totals) {
        const int keys = letter.right + letter.wrong;
        if (keys < minimumKeys)
            continue;
        candidates.push_back({&letter, double(letter.wrong) / keys,
                              letter.right > 0 ? double(letter.rightMs) / letter.right : 0.0});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) {
                         if (a.errorRate != b.errorRate)
                             return a.errorRate > b.errorRate;
                         return a.msPerKey > b.msPerKey;
                     });
    std::vector<QString> weakest;
    for (const Candidate& candidate : candidates) {
        if (static_cast<int>(weakest.size()) >= count)
            break;
        weakest.push_back(candidate.letter->character);
    }
    return weakest;
}
