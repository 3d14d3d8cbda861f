#include "ClickRegions.h"

#include "KeyInput.h"
#include "ScreenState.h"
#include "common/ProgramPaths.h"
#include "common/TextList.h"

#include <array>
#include <cmath>

namespace {
std::array<ClickRegion, MaxClickRegions> regions;
std::array<int, MaxRegionLevel + 1> levels{};
int count = 0;
int depth = 0;
int activeFrom = 0;
int lastRegion = -1;
int clickedRow = -1;
int clickedItem = -1;
int clickedFromEnd = -1;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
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
int& LastRegion() {
    return lastRegion;
}
int& ClickedRow() {
    return clickedRow;
}
int& ClickedItem() {
    return clickedItem;
}
int& ClickedFromEnd() {
    return clickedFromEnd;
}
int RegionDepth() {
    return depth;
}

bool ParseClickRegion(const std::string& line, ClickRegion& region) {
    if (line.empty())
        return false;
    int numbers[5] = {0, 0, 0, 0, 0};
    int found = 0;
    size_t i = 0;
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
        for (size_t k = start; k < i && value < 100000; ++k)
            value = value * 10 + (line[k] - '0');
        numbers[found++] = static_cast<int>(value);
    }
    region.Left = numbers[0];
    region.Right = numbers[1];
    region.Top = numbers[2];
    region.Bottom = numbers[3];
    region.Code = found < 5 ? static_cast<unsigned char>(line.back())
                            : static_cast<unsigned char>(numbers[4] & 0xFF);
    return true;
}

void LoadMouseMenu(const std::string& folder, const std::string& fileName) {
    if (depth < MaxRegionLevel)
        ++depth;
    levels[static_cast<size_t>(depth)] = count;
    const std::string base = folder.empty() ? ProgramFolder() + "maustxt\\" : folder;
    if (auto lines = ReadTextLines(ResolveProgramPath(base + fileName), ClickRegionFileLimit)) {
        for (const std::string& line : *lines) {
            if (count >= MaxClickRegions)
                break;
            ClickRegion r;
            if (ParseClickRegion(line, r))
                regions[static_cast<size_t>(count++)] = r;
        }
    }
    clickedFromEnd = -1;
}

void PopMouseMenu() {
    count = levels[static_cast<size_t>(depth)];
    if (depth > 0)
        --depth;
}

int MouseToKey(int x, int y) {
    const auto& s = Screen();
    int col, row;
    if (s.GraphicsMode && s.PlaneWidth > 0 && s.PlaneHeight > 0) {
        // An 80 x 60 grid of 8 x 8 logical units on the 640 x 480 plane.
        const long lx = std::lrint((x - s.PlaneLeft) * 640.0 / s.PlaneWidth);
        const long ly = std::lrint((y - s.PlaneTop) * 480.0 / s.PlaneHeight);
        col = static_cast<int>(std::floor(lx / 8.0)) + 1;
        row = static_cast<int>(std::floor(ly / 8.0)) + 1;
    } else {
        col = x / std::max(1, s.CellWidth) + 1;
        row = y / std::max(1, s.CellHeight) + 1;
    }
    const int previousRegion = lastRegion;
    const int previousRow = clickedRow;
    clickedRow = clickedItem = clickedFromEnd = -1;
    ExtendedKey() = false;
    int code = 0;
    int hit = -1;
    for (int i = count - 1; i >= std::max(0, activeFrom); --i) {
        const ClickRegion& r = regions[static_cast<size_t>(i)];
        if (col < r.Left || col > r.Right || row < r.Top || row > r.Bottom)
            continue;
        code = r.Code;
        hit = i;
        lastRegion = i;
        ExtendedKey() = true;
        // A second click on the region hit last steps on to a region below it.
        const bool repeated = i == previousRegion && (r.Code != 199 || row - r.Top == previousRow);
        if (!repeated)
            break;
    }
    if (hit < 0) {
        if (col >= 80 && row < 2)
            return 27;
        return 0;
    }
    const ClickRegion& r = regions[static_cast<size_t>(hit)];
    if (code == 199) {
        clickedRow = row - r.Top;
    } else if (code >= 200 && code <= 220) {
        clickedRow = code - 200;
    } else if (code >= 230 && code <= 241) {
        clickedItem = code - 230;
        lastRegion = previousRegion;
    } else if (code == 75 || code == 77) {
        lastRegion = previousRegion;
    } else if (code == 255) {
        clickedFromEnd = count - lastRegion - 1;
    }
    return code;
}

namespace {
// Hands a value left by the last click to the trainer once.
bool TakeClicked(int& clicked, int& v, int base, int max) {
    if (clicked < 0)
        return false;
    v = std::min(max, base + clicked);
    clicked = -1;
    return true;
}
} // namespace

bool TakeClickedRow(int& v, int base, int max) {
    return TakeClicked(clickedRow, v, base, max);
}

bool TakeClickedItem(int& v, int base, int max) {
    return TakeClicked(clickedItem, v, base, max);
}

void InitClickRegions(const std::string& programName) {
    count = 0;
    depth = 0;
    activeFrom = 0;
    lastRegion = clickedRow = clickedItem = clickedFromEnd = -1;
    LoadMouseMenu("", programName + ".mtb");
}
