/*
 * Finds the loud span of a recording by scanning from each end for a sample above the threshold,
 * then widening that span by the margin.
 */
#include "SilenceTrim.h"

#include <algorithm>
#include <cstdlib>

SoundRange FindSoundRange(const std::vector<std::int16_t>& samples, int threshold,
                          std::size_t margin) {
    const auto loud = [threshold](std::int16_t s) { return std::abs(int{s}) > threshold; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end())
        return {};
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
    const std::size_t firstAt = static_cast<std::size_t>(first - samples.begin());
    // last is a reverse iterator, so endAt is one past the last loud sample; 10 samples with the
    // last loud one at index 7 give 10 - 2 = 8.
    const std::size_t endAt = samples.size() - static_cast<std::size_t>(last - samples.rbegin());
    // The begin is clamped at 0 without wrapping the unsigned value, and the end is clamped at the
    // sample count.
    return {firstAt > margin ? firstAt - margin : 0, std::min(samples.size(), endAt + margin)};
}
