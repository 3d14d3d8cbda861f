#pragma once
// Mouse click regions: rectangles of screen cells that turn a click into the key the screen
// would otherwise read. They come from ".mtb" files, one level per loaded file.
#include <string>

struct ClickRegion {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    unsigned char Code = 0;
};

constexpr int MaxClickRegions = 256;

int RegionCount();
const ClickRegion& RegionAt(int index);
// Regions below this index are ignored (graphics screens hide the text screen's regions).
int& ActiveFrom();
