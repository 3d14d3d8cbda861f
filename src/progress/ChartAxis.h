#pragma once
// The labelled values of a chart's axes: round steps for values, days spread along the time axis.
#include <QDate>
#include <vector>

namespace ChartAxis {

// Round values (1, 2 or 5 times a power of ten apart) from at or below `low` to at or above
// `high`, at most about `most` of them; at least two. Equal ends get room around them.
std::vector<double> ValueTicks(double low, double high, int most);

// Days to label between first and last (both included when they differ), at most `most`,
// evenly spread over the days.
std::vector<QDate> DayTicks(const QDate& first, const QDate& last, int most);

} // namespace ChartAxis
