/*
 * Turns mouse clicks into key codes through a stack of rectangular cell regions read from ".mtb"
 * lines. LoadMouseMenu pushes a level by saving the current region count and then appends the
 * parsed regions. PopMouseMenu cuts the list back to that saved count. MouseToKey maps a pixel to
 * a 1-based cell and searches the regions from the newest down to ActiveFrom. For special codes it
 * leaves a row, item or from-end value in the shared record, and TakeClickedRow and
 * TakeClickedItem hand each value out once.
 */
#include "ClickRegions.h"

#include "KeyCodes.h"
#include "KeyInput.h"
#include "PlaneCoordinates.h"
#include "ScreenState.h"
#include "common/ProgramPaths.h"
#include "common/TextList.h"

#include <algorithm>

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Division that rounds toward minus infinity: points left of or above the plane are outside.
int FloorDiv(int a, int b) {
    // -3 / 8 truncates to 0 with remainder -3, and the signs differ, so the result is 0 - 1 = -1,
    // which puts the point in column 0 after the +1.
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
} // namespace

int RegionCount() {
    return Clicks().Count;
}
// index must lie below MaxClickRegions; entries at or past RegionCount are not part of the loaded
// regions.
const ClickRegion& RegionAt(int index) {
    return Clicks().Regions[static_cast<size_t>(index)];
}
int& ActiveFrom() {
    return Clicks().ActiveFrom;
}
int& LastRegion() {
    return Clicks().LastRegion;
}
int& ClickedRow() {
    return Clicks().ClickedRow;
}
int& ClickedItem() {
    return Clicks().ClickedItem;
}
int& ClickedFromEnd() {
    return Clicks().ClickedFromEnd;
}
int RegionDepth() {
    return Clicks().Depth;
}

bool ParseClickRegion(const std::string& line, ClickRegion& region) {
    if (line.empty())
        return false;
    int numbers[5] = {0, 0, 0, 0, 0};
    int found = 0;
    size_t i = 0;
    // Collects up to five numbers and treats every non-digit character as a separator.
    while (i < line.size() && found < 5) {
        if (!IsDigit(line[i])) {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < line.size() && IsDigit(line[i]))
            ++i;
        // A run of digits is a number only when something follows it on the line.
        if (i >= line.size())
            break;
        long value = 0;
        // Digits stop adding once the value reaches 100000, so a long run cannot overflow;
        // "1234567" stops at 123456.
        for (size_t k = start; k < i && value < 100000; ++k)
            value = value * 10 + (line[k] - '0');
        numbers[found++] = static_cast<int>(value);
    }
    region.Left = numbers[0];
    region.Right = numbers[1];
    region.Top = numbers[2];
    region.Bottom = numbers[3];
    // With fewer than five numbers the code is the line's last character, so "1 10 2 3 q" gives
    // 'q' and the missing numbers stay 0. A fifth number gives its low byte.
    region.Code = found < 5 ? static_cast<unsigned char>(line.back())
                            : static_cast<unsigned char>(numbers[4] & 0xFF);
    return true;
}

void LoadMouseMenu(const std::string& folder, const std::string& fileName) {
    auto& c = Clicks();
    // At MaxRegionLevel the depth stays where it is, and this load's start replaces the count
    // saved for that level.
    if (c.Depth < MaxRegionLevel)
        ++c.Depth;
    // The level saves the count from before this file's regions, and PopMouseMenu restores it.
    c.Levels[static_cast<size_t>(c.Depth)] = c.Count;
    const std::string base = folder.empty() ? ProgramFolder() + "maustxt\\" : folder;
    if (auto lines = ReadTextLines(ResolveProgramPath(base + fileName), ClickRegionFileLimit)) {
        for (const std::string& line : *lines) {
            // Lines beyond the 256-region capacity are dropped; empty lines are skipped because
            // ParseClickRegion rejects them.
            if (c.Count >= MaxClickRegions)
                break;
            ClickRegion r;
            if (ParseClickRegion(line, r))
                c.Regions[static_cast<size_t>(c.Count++)] = r;
        }
    }
    c.ClickedFromEnd = -1;
}

void PopMouseMenu() {
    auto& c = Clicks();
    // Cuts the list back to the count saved by the last load; at depth 0 this is Levels[0], which
    // stays 0 after Reset.
    c.Count = c.Levels[static_cast<size_t>(c.Depth)];
    if (c.Depth > 0)
        --c.Depth;
}

int MouseToKey(int x, int y) {
    const auto& s = Screen();
    auto& c = Clicks();
    int col, row;
    // In graphics mode the point goes through UnscalePoint into plane units. In text mode it is
    // divided by the cell size, which is held at 1 or more so it never divides by zero.
    if (s.GraphicsMode) {
        // An 80 x 60 grid of 8 x 8 logical units on the 640 x 480 plane.
        UnscalePoint(x, y);
        col = FloorDiv(x, 8) + 1;
        row = FloorDiv(y, 8) + 1;
    } else {
        col = FloorDiv(x, std::max(1, s.CellWidth)) + 1;
        row = FloorDiv(y, std::max(1, s.CellHeight)) + 1;
    }
    // The previous hit and row are kept for the repeat check before the clicked values are
    // cleared.
    const int previousRegion = c.LastRegion;
    const int previousRow = c.ClickedRow;
    c.ClickedRow = c.ClickedItem = c.ClickedFromEnd = -1;
    ExtendedKey() = false;
    int code = ClickCode::None;
    int hit = -1;
    // Newest regions are searched first, so a later menu covers earlier ones, and regions below
    // ActiveFrom are never considered.
    for (int i = c.Count - 1; i >= std::max(0, c.ActiveFrom); --i) {
        const ClickRegion& r = c.Regions[static_cast<size_t>(i)];
        if (col < r.Left || col > r.Right || row < r.Top || row > r.Bottom)
            continue;
        code = r.Code;
        hit = i;
        c.LastRegion = i;
        ExtendedKey() = true;
        // A second click on the region hit last steps on to a region below it.
        const bool repeated =
            i == previousRegion && (r.Code != ClickCode::ListRow || row - r.Top == previousRow);
        if (!repeated)
            break;
    }
    // When no region is hit, the only cell that gives a key is at column 80 or beyond in row 1 or
    // above.
    if (hit < 0) {
        if (col >= 80 && row < 2)
            return Key::Escape; // the top right corner cell
        return ClickCode::None;
    }
    const ClickRegion& r = c.Regions[static_cast<size_t>(hit)];
    if (code == ClickCode::ListRow) {
        c.ClickedRow = row - r.Top;
    } else if (code >= ClickCode::RowFirst && code <= ClickCode::RowLast) {
        c.ClickedRow = code - ClickCode::RowFirst;
    } else if (code >= ClickCode::ItemFirst && code <= ClickCode::ItemLast) {
        c.ClickedItem = code - ClickCode::ItemFirst;
        // Item clicks and arrow-key clicks restore the previous LastRegion, so they never become
        // the region that the repeat rule compares against.
        c.LastRegion = previousRegion;
    } else if (code == SpecialKey::Left || code == SpecialKey::Right) {
        c.LastRegion = previousRegion;
    } else if (code == ClickCode::FromEnd) {
        // Counts back from the newest region: with 10 regions and hit 7, ClickedFromEnd is 2.
        c.ClickedFromEnd = c.Count - c.LastRegion - 1;
    }
    return code;
}

namespace {
// Hands a value left by the last click to the trainer once.
bool TakeClicked(int& clicked, int& v, int base, int max) {
    if (clicked < 0)
        return false;
    // The value is clamped to max: base 1, clicked 4 and max 3 give 3. It is then cleared, so a
    // second take returns false.
    v = std::min(max, base + clicked);
    clicked = -1;
    return true;
}
} // namespace

bool TakeClickedRow(int& v, int base, int max) {
    return TakeClicked(Clicks().ClickedRow, v, base, max);
}

bool TakeClickedItem(int& v, int base, int max) {
    return TakeClicked(Clicks().ClickedItem, v, base, max);
}

void InitClickRegions(const std::string& programName) {
    // Reset empties all levels before the program's own menu is loaded as level 1.
    Clicks().Reset();
    LoadMouseMenu("", programName + ".mtb");
}
