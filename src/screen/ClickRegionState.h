#pragma once
// The one record of the click regions: the loaded regions, their levels and what the last click
// left for the trainer.
#include <array>

struct ClickRegion {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    unsigned char Code = 0;
};

constexpr int MaxClickRegions = 256;
constexpr int MaxRegionLevel = 15;

struct ClickRegionState {
    std::array<ClickRegion, MaxClickRegions> Regions{};
    std::array<int, MaxRegionLevel + 1> Levels{};
    int Count = 0;
    int Depth = 0;
    int ActiveFrom = 0; // regions below it are ignored (graphics screens)
    int LastRegion = -1;
    int ClickedRow = -1;
    int ClickedItem = -1;
    int ClickedFromEnd = -1;

    void Reset() { *this = ClickRegionState(); }
};

ClickRegionState& Clicks();
