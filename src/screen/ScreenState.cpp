/*
 * Holds the one screen record and lookups over it. Screen's function-local static is created on
 * the first call and shared by every caller. Both colour tables are built once on first use and
 * live for the program. CellAt and CellRowText read the 80x25 cell record.
 */
#include "ScreenState.h"

ScreenState& Screen() {
    static ScreenState state;
    return state;
}

const std::array<QColor, 257>& ExtendedColourTable(bool readable) {
    static const std::array<QColor, 257> classic = [] {
        std::array<QColor, 257> t;
        // Entries not set below stay black.
        t.fill(QColor(0, 0, 0));
        const unsigned rgb[17] = {0x000000, 0x000080, 0x800000, 0x00C0A0, 0xFF0000, 0x8000F0,
                                  0xFFFF00, 0xA0A0A0, 0x404040, 0x0000FF, 0x00E000, 0x00FFFF,
                                  0xFFA000, 0xFF0080, 0xFFFF40, 0xFFFFFF, 0x000000};
        for (int i = 0; i < 17; ++i)
            t[i] = QColor::fromRgb(rgb[i]);
        t[18] = QColor::fromRgb(0x002040);
        t[19] = QColor::fromRgb(0x8040FF);
        t[20] = QColor::fromRgb(0x303060);
        t[21] = QColor::fromRgb(0x306090);
        t[22] = QColor::fromRgb(0x909080);
        t[64] = QColor::fromRgb(0x804000);
        return t;
    }();
    // Yellow and white on the bright red of frames and question boxes stay below 4.5:1; a
    // darker red of the same hue carries them (text in red is made readable where it is drawn).
    static const std::array<QColor, 257> readableTable = [] {
        // The readable table is the classic one with only entry 4 changed.
        std::array<QColor, 257> t = classic;
        t[4] = QColor::fromRgb(0xD00000);
        return t;
    }();
    return readable ? readableTable : classic;
}

// Column and row are 1-based: column 1, row 2 is index 80. Out-of-range positions return a shared
// blank cell: a space in colour 7 on background 0.
const CellRecord& CellAt(int column, int row) {
    static const CellRecord empty;
    auto& s = Screen();
    if (column < 1 || column > ScreenState::Columns || row < 1 || row > ScreenState::Rows)
        return empty;
    return s.Cells[(row - 1) * ScreenState::Columns + (column - 1)];
}

// Trailing spaces are trimmed, so a blank or out-of-range row gives an empty string.
std::string CellRowText(int row) {
    std::string text;
    for (int c = 1; c <= ScreenState::Columns; ++c)
        text += static_cast<char>(CellAt(c, row).ch);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}
