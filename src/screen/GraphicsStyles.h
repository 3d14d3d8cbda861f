#pragma once
// Colours, fill and line styles, write mode, text justification and text style of the graphics
// plane. Colours are colour numbers 0..256 (0..16 from the palette, above from the extended
// table).
#include <QColor>
#include <array>

void SetColor(int c);
void SetBkColor(int c);
void SetFillStyle(int pattern, int c);
void SetLineStyle(int style, int pattern, int thickness);
void SetWriteMode(int mode);
void SetTextJustify(int horizontal, int vertical);
void SetTextStyle(int font, int direction, int size);
void SetTextStyleBold(int font, int direction, int size, bool bold);

void SetAllPalette(const std::array<QColor, 17>& colours);
void SetPalette(int index, int c);
void GetPalette(std::array<QColor, 17>& buffer);

constexpr int GetMaxX() {
    return 639;
}
constexpr int GetMaxY() {
    return 479;
}
// Drawing never fails.
constexpr int GraphResult() {
    return 0;
}

// The colour of a colour number: the palette up to 16, the extended table above.
QColor GraphicsColour(int c);
