/*
 * Turns a learner's per-character totals into drill weights and draws positions by them.
 * DrillLetterWeights sums right and wrong counts and right-key time per letter of the set,
 * measures slowness against the median time per right key, and caps each weight;
 * DrawWeightedPosition then picks a 1-based position, leaving out the previous one.
 */
#include "DrillWeights.h"

#include "common/CodePage.h"

#include <algorithm>

namespace {

// How much an error rate of 100 % and a letter twice as slow as the usual add to the weight of 1.
constexpr double ErrorWeight = 8, SlownessWeight = 3, MostWeight = 10;

struct LetterFigures {
    int right = 0, wrong = 0;
    double rightMs = 0;
};

double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    // For an even count this is the upper of the two middle values: {100, 300} gives 300.
    return v[v.size() / 2];
}

} // namespace

std::vector<double> DrillLetterWeights(const std::string& letterSet,
                                       const std::vector<CharCount>& totals) {
    std::vector<LetterFigures> figures(letterSet.size());
    for (std::size_t i = 0; i < letterSet.size(); ++i) {
        const QString letter = FromWindows1252(letterSet.substr(i, 1));
        for (const CharCount& c : totals) {
            if (c.character.compare(letter, Qt::CaseInsensitive) != 0)
                continue;
            figures[i].right += c.right;
            figures[i].wrong += c.wrong;
            figures[i].rightMs += static_cast<double>(c.rightMs);
        }
    }
    // Slow is slower than the learner's usual letter of this set.
    std::vector<double> times;
    for (const LetterFigures& f : figures)
        if (f.right > 0 && f.rightMs > 0)
            times.push_back(f.rightMs / f.right);
    const double usual = Median(times);
    std::vector<double> weights;
    for (const LetterFigures& f : figures) {
        // Example with a usual time of 200 ms: 3 right in 900 ms and 1 wrong give 1 + 8 × 1/4 = 3,
        // plus 3 × (300/200 − 1) = 1.5, so 4.5.
        double w = 1;
        if (f.right + f.wrong > 0)
            w += ErrorWeight * f.wrong / (f.right + f.wrong);
        if (usual > 0 && f.right > 0 && f.rightMs > 0)
            w += SlownessWeight * std::max(0.0, f.rightMs / f.right / usual - 1);
        weights.push_back(std::min(w, MostWeight));
    }
    return weights;
}

int DrawWeightedPosition(std::minstd_rand& random, const std::vector<double>& weights,
                         int previous) {
    const int n = static_cast<int>(weights.size());
    // An empty list also gives 1.
    if (n <= 1)
        return 1;
    double total = 0;
    for (int p = 1; p <= n; ++p)
        if (p != previous)
            total += weights[static_cast<std::size_t>(p - 1)];
    const double range = static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min()) + 1;
    // at lies in [0, total); subtracting weights in order finds the position whose share holds it,
    // so weights {1, 3, 1} with previous 2 and at 1.2 leave 0.2 after position 1 and end at
    // position 3.
    double at = static_cast<double>(random() - std::minstd_rand::min()) / range * total;
    int last = 0;
    for (int p = 1; p <= n; ++p) {
        if (p == previous)
            continue;
        last = p;
        at -= weights[static_cast<std::size_t>(p - 1)];
        if (at < 0)
            return p;
    }
    return last; // rounding at the very end
}
