/*
 * Turns colour numbers, fill patterns, line styles and text styles into the Qt pen, brush and font
 * kept in the shared screen state, where the shape and text drawing read them later. Colour
 * numbers up to 16 come from the 17-entry palette, whose entry 16 holds the background; higher
 * numbers come from the extended table, both indexed through a clamp to 0..256. The setters only
 * record state, except SetBkColor(0), which also clears the canvas, and SetColor outside graphics
 * mode, which passes the colour on to TextColor.
 */
#include "GraphicsStyles.h"

#include "PlaneCoordinates.h"
#include "ScreenCanvas.h"
#include "ScreenState.h"
#include "TextScreen.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Callers keep colour numbers within 0..256; a stray one must not read outside the tables.
int ColourIndex(int c) {
    return std::clamp(c, 0, 256);
}

QColor Extended(int c) {
    return Screen().ExtendedColours[static_cast<size_t>(ColourIndex(c))];
}

// Sizes up to 12 index the table directly, with negative sizes reading entry 0. Larger sizes take
// twice the value at tableEntry plus 4 points per size, so size 14 gives that value times 2 plus
// 56.
int PointSizeFor(int size, int tableEntry) {
    const auto& table = Screen().TextSizeTable;
    if (size > 12)
        return table[static_cast<size_t>(tableEntry)] * 2 + size * 4;
    return table[static_cast<size_t>(std::max(size, 0))];
}

void SetFamily(int font) {
    auto& s = Screen();
    s.Font.setFamily(s.FontList[font]);
    s.Font.setKerning(false);
}

} // namespace

QColor GraphicsColour(int c) {
    const int i = ColourIndex(c);
    return i <= 16 ? Screen().Palette[static_cast<size_t>(i)] : Extended(i);
}

void SetColor(int c) {
    auto& s = Screen();
    const QColor colour = GraphicsColour(c);
    s.PenColor = colour;
    s.FontColor = colour;
    s.ColorNumber = c;
    if (!s.GraphicsMode)
        TextColor(c);
}

void SetBkColor(int c) {
    auto& s = Screen();
    const int i = ColourIndex(c);
    // The background entry comes from DefaultPalette rather than the current palette, so earlier
    // SetPalette changes do not carry over into it.
    s.Palette[16] = i <= 16 ? s.DefaultPalette[static_cast<size_t>(i)] : Extended(i);
    s.BkColorNumber = c;
    // Only background 0 repaints the canvas; other numbers change entry 16 for later fills with
    // pattern 0 and for the next clear.
    if (c == 0 && CanvasReady()) {
        {
            QPainter p(&CanvasImage());
            p.fillRect(ClientRect(), s.Palette[16]);
        }
        PresentDamage(ClientRect());
    }
}

void SetFillStyle(int pattern, int c) {
    auto& s = Screen();
    s.FillColorNumber = c;
    s.FillPattern = pattern;
    // Pattern 100 means no fill: Bar, FillTextRect and the fill in InitGraph then draw nothing.
    if (pattern == 100) {
        s.BrushStyle = Qt::NoBrush;
        return;
    }
    Qt::BrushStyle style = Qt::SolidPattern;
    // The extended colour stays for pattern 3 and the hatches 5 to 20. Pattern 0 uses the
    // background, pattern 1 the colour number or a fixed RGB colour for 99, and any other pattern
    // the palette entry clamped to 0..16.
    QColor colour = Extended(c);
    switch (pattern) {
    case 0:
        colour = s.Palette[16];
        break;
    case 1:
        colour = c == 99 ? QColor::fromRgb(0x28508C) : GraphicsColour(c);
        break;
    case 3:
        break;
    case 5:
    case 6:
        style = Qt::FDiagPattern;
        break;
    case 7:
    case 8:
        style = Qt::CrossPattern;
        break;
    case 9:
    case 10:
        style = Qt::BDiagPattern;
        break;
    default:
        if (pattern >= 11 && pattern <= 20)
            style = Qt::DiagCrossPattern;
        else
            colour = s.Palette[static_cast<size_t>(std::clamp(c, 0, 16))];
        break;
    }
    s.BrushStyle = style;
    s.BrushColor = colour;
}

void SetLineStyle(int style, int /*pattern*/, int thickness) {
    UpdatePlaneRect();
    auto& s = Screen();
    s.PenDashed = style == 3;
    int width = thickness;
    if (s.PenDashed)
        width = 1;
    else if (thickness >= 2)
        width = static_cast<int>(std::lrint(static_cast<double>(thickness) * s.PlaneWidth / 600.0));
    s.PenWidth = std::max(1, width);
}

void SetWriteMode(int mode) {
    auto& s = Screen();
    if (mode == 0)
        s.XorMode = false;
    else if (mode == 1)
        s.XorMode = true;
    // Modes other than 0 and 1 leave XorMode as it is but still copy it into CopyModeXor.
    s.CopyModeXor = s.XorMode;
}

void SetTextJustify(int horizontal, int vertical) {
    auto& s = Screen();
    s.JustifyH = horizontal;
    s.JustifyV = vertical;
}

void SetTextStyle(int font, int direction, int size) {
    auto& s = Screen();
    // The family is reset only when it differs, ignoring case, while SetTextStyleBold always sets
    // it. An out-of-range font keeps the current family and FontNumber.
    if (font >= 0 && font < s.FontList.size()) {
        if (s.Font.family().compare(s.FontList[font], Qt::CaseInsensitive) != 0)
            SetFamily(font);
        s.FontNumber = font;
    }
    // Uses table entry 10 where SetTextStyleBold uses entry 8. Fonts under 10 points are made
    // bold, and font 3 loses one point at table sizes.
    int points = PointSizeFor(size, 10);
    if (size <= 12 && font == 3)
        points -= 1;
    s.Font.setPointSize(std::max(1, points));
    s.Font.setBold(points < 10);
    s.TextSize = size;
    s.VerticalText = direction == 1;
}

void SetTextStyleBold(int font, int direction, int size, bool bold) {
    auto& s = Screen();
    if (font >= 0 && font < s.FontList.size())
        SetFamily(font);
    int points = PointSizeFor(size, 8);
    if (size <= 12 && font == 3)
        points -= 1;
    s.Font.setPointSize(std::max(1, points));
    s.Font.setBold(bold);
    s.TextSize = size;
    s.VerticalText = direction == 1;
}

void SetAllPalette(const std::array<QColor, 17>& colours) {
    Screen().Palette = colours;
}

void SetPalette(int index, int c) {
    auto& s = Screen();
    // Out-of-range indexes or colours are ignored. The entry gets default colour c, so
    // SetPalette(16, 0) sets the background back to default colour 0.
    if (index < 0 || index > 16 || c < 0 || c > 16)
        return;
    s.Palette[static_cast<size_t>(index)] = s.DefaultPalette[static_cast<size_t>(c)];
}

void GetPalette(std::array<QColor, 17>& buffer) {
    buffer = Screen().Palette;
}
