#pragma once
// Mouse click regions: rectangles of screen cells that turn a click into the key the screen
// would otherwise read. They come from ".mtb" files, one level per loaded file.
#include "ClickRegionState.h"

#include <string>

// Codes of a region with a meaning of their own; any other code is the key a click gives.
namespace ClickCode {
constexpr int None = 0;
constexpr int ListRow = 199;                   // ClickedRow = clicked row - the region's top
constexpr int RowFirst = 200, RowLast = 220;   // ClickedRow = code - RowFirst
constexpr int ItemFirst = 230, ItemLast = 241; // ClickedItem = code - ItemFirst
constexpr int FromEnd = 255;                   // ClickedFromEnd: counted from the last region
} // namespace ClickCode

int RegionCount();
const ClickRegion& RegionAt(int index);
// Regions below this index are ignored (graphics screens hide the text screen's regions).
int& ActiveFrom();
int& LastRegion();
int& ClickedRow();
int& ClickedItem();
int& ClickedFromEnd();
int RegionDepth();

// Parses one line of a ".mtb" file; false for an empty line.
bool ParseClickRegion(const std::string& line, ClickRegion& region);
// Pushes a level and appends the regions of folder + fileName; an empty folder means
// "maustxt\" of the program folder.
void LoadMouseMenu(const std::string& folder, const std::string& fileName);
void PopMouseMenu();
// A click at window pixel (x, y) as a key byte; 0 is none.
int MouseToKey(int x, int y);
bool TakeClickedRow(int& v, int base, int max);
bool TakeClickedItem(int& v, int base, int max);

// Program start: no regions, then "maustxt\" + programName + ".mtb" as level 1.
void InitClickRegions(const std::string& programName);
