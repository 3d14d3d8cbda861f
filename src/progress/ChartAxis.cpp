/*
 * Computes axis labels for progress charts. ValueTicks picks a step of 1, 2, 5 or 10 times a power
 * of ten and lists the multiples that cover the range. DayTicks spreads dates over the day span by
 * integer division.
 */
#include "ChartAxis.h"

#include <algorithm>
#include <cmath>

namespace ChartAxis {

std::vector<double> ValueTicks(double low, double high, int most) {
    if (high < low)
        std::swap(low, high);
    if (high - low < 1e-9) {
        low = std::max(0.0, low - 1);
        high = high + 1;
    }
    most = std::max(2, most);
    // Example: low 0, high 37, most 5 gives rough 9.25 and power 1; steps 1, 2 and 5 are too
    // small, so step is 10 and the ticks are 0, 10, 20, 30, 40.
    const double rough = (high - low) / (most - 1);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (double f : {1.0, 2.0, 5.0, 10.0}) {
        step = f * power;
        if (step >= rough)
            break;
    }
    // The 1e-9 nudges keep an end that is already a multiple from moving one step outward through
    // rounding error.
    const double first = std::floor(low / step + 1e-9) * step;
    const double last = std::ceil(high / step - 1e-9) * step;
    std::vector<double> ticks;
    const int count = int(std::lround((last - first) / step));
    for (int i = 0; i <= count; ++i) {
        const double v = first + i * step;
        // Values within a millionth of a step of zero are snapped to exactly 0.
        ticks.push_back(std::abs(v) < step / 1e6 ? 0.0 : v);
    }
    if (ticks.size() < 2)
        ticks.push_back(first + step);
    return ticks;
}

std::vector<QDate> DayTicks(const QDate& first, const QDate& last, int most) {
    if (!first.isValid() || !last.isValid() || most < 1)
        return {};
    const qint64 span = first.daysTo(last);
    if (span <= 0)
        return {first};
    // count never exceeds the number of days in the span, so the divided offsets never repeat a
    // day.
    const qint64 count = std::min<qint64>(span + 1, std::max(2, most));
    std::vector<QDate> ticks;
    for (qint64 i = 0; i < count; ++i) {
        // Example: span 10 with most 4 gives count 4 and offsets 0, 3, 6 and 10, so both ends are
        // included.
        const QDate day = first.addDays(span * i / (count - 1));
        if (ticks.empty() || ticks.back() != day)
            ticks.push_back(day);
    }
    return ticks;
}

} // namespace ChartAxis
