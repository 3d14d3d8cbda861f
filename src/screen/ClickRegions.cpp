#include "ClickRegions.h"

#include <array>

namespace {
std::array<ClickRegion, MaxClickRegions> regions;
int count = 0;
int activeFrom = 0;
} // namespace

int RegionCount() {
    return count;
}

const ClickRegion& RegionAt(int index) {
    return regions[static_cast<size_t>(index)];
}

int& ActiveFrom() {
    return activeFrom;
}
