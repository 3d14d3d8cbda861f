/*
 * Maps slider positions to factors in three ranges: 0 to 20 in tenths up to 2, 21 to 28 in whole
 * steps up to 10, and 29 to 50 in steps of twenty up to 440.
 */
#include "SpeedMapping.h"

#include <algorithm>
#include <cmath>

double SpeedFactorForPosition(int p) {
    p = std::clamp(p, 0, 50);
    if (p <= 20)
        return p / 10.0;
    if (p <= 28)
        return p - 18;
    return (p - 28) * 20.0;
}

int PositionForSpeedFactor(double f) {
    int p;
    if (f > 10)
        p = static_cast<int>(std::lround(f / 20 + 28));
    else if (f > 2)
        p = static_cast<int>(std::lround(f)) + 18;
    else
        p = static_cast<int>(std::lround(f * 10));
    return std::clamp(p, 0, 50);
}
