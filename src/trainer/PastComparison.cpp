/*
 * Builds the result-screen sentence that compares a run with the learner's earlier runs. Speed is
 * compared with the latest earlier run, and accuracy with the best earlier accuracy. The parts are
 * joined with a comma and the first letter is made a capital. An exclamation mark ends the line
 * only when the accuracy is a new best.
 */
#include "PastComparison.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// Right keys against all keys; exact, so that a run one key better counts.
double Accuracy(const RunRow& r) {
    // Example: 50 keys with 2 wrong give 0.96. A run with no keys counts as 0.
    return r.keys > 0 ? static_cast<double>(r.keys - r.wrong) / r.keys : 0;
}

std::string SpeedAgainst(const RunRow& now, const RunRow& last) {
    // A run of one key has no speed: nothing to compare.
    if (now.charactersPerMinute <= 0 || last.charactersPerMinute <= 0)
        return {};
    const int difference = now.charactersPerMinute - last.charactersPerMinute;
    // Example: 120 against 118 gives a difference of 2, the plural word and "mehr"; a difference
    // of exactly 1 takes the singular.
    if (difference == 0)
        return "genauso schnell wie beim letzten Mal";
    const int amount = std::abs(difference);
    return std::to_string(amount) + (amount == 1 ? " Anschlag" : " Anschl\xE4ge") + " pro Minute " +
           (difference > 0 ? "mehr" : "weniger") + " als beim letzten Mal";
}

} // namespace

std::string PastComparisonLine(const RunRow& now, const std::vector<RunRow>& earlier) {
    if (now.keys <= 0)
        return {};
    if (earlier.empty())
        return " Dein erster Lauf in diesem Trainingsmodus";
    std::string line = SpeedAgainst(now, earlier.back());
    const double best = Accuracy(
        *std::max_element(earlier.begin(), earlier.end(), [](const RunRow& a, const RunRow& b) {
            return Accuracy(a) < Accuracy(b);
        }));
    // The test is strictly greater, so an accuracy that only equals the best earlier one is no
    // record.
    if (Accuracy(now) > best) {
        if (!line.empty())
            line += ", ";
        line += "so genau wie noch nie";
    }
    if (line.empty())
        return {};
    // Capitalises the first byte, so "genauso ..." becomes "Genauso ...".
    line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    return " " + line + (Accuracy(now) > best ? "!" : "");
}
