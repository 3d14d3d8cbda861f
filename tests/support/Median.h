#pragma once
// The median of a benchmark's samples (the upper one of an even count); -1 without samples.
#include <algorithm>
#include <vector>

inline double Median(std::vector<double> v) {
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
