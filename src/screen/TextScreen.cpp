/*
 * Emulates an 80x25 text screen on the host's canvas image. Text is drawn at a pixel cursor
 * (CursorX, CursorY) inside a pixel window, and in text mode each character is also kept in the
 * Cells record with its colour numbers. All state is the shared ScreenState from Screen(), which
 * InitScreen must fill before anything else runs. Drawing calls take the XOR cursor line off
 * before touching pixels, put it back afterwards and report the changed rectangle through
 * PresentDamage. Write and WriteLn turn values into strings with ScreenText and hand them to
 * WriteTexts, which draws each one through DrawRun.
 */
#include "TextScreen.h"

#include "ColourScheme.h"
#include "Colours.h"
#include "KeyInput.h"
#include "PictureGlyphs.h"
#include "PlaneCoordinates.h"
#include "PlaneGlyphs.h"
#include "ReadableText.h"
#include "ScreenCanvas.h"
#include "ScreenHost.h"
#include "common/CodePage.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

ScreenState& S() {
    return Screen();
}

int ClientWidth() {
    return ClientRect().width();
}
int ClientHeight() {
    return ClientRect().height();
}

// Cell (1-based) of a pixel position in text mode; 0 when outside the 80x25 record.
CellRecord* RecordAt(int x, int y) {
    auto& s = S();
    // Graphics mode keeps no cell records, and a cell size of zero would divide by zero below.
    if (s.GraphicsMode || s.CellWidth <= 0 || s.CellHeight <= 0 || x < 0 || y < 0)
        return nullptr;
    // With 12x24 cells, pixel (30, 50) falls in column 2, row 2, which is index 2*80+2 of Cells.
    int col = x / s.CellWidth, row = y / s.CellHeight;
    if (col >= ScreenState::Columns || row >= ScreenState::Rows)
        return nullptr;
    return &s.Cells[row * ScreenState::Columns + col];
}

// Samples the rectangle once per cell size and blanks the cell under each sample with a space in
// the current colour numbers, so a rectangle one pixel high still blanks a whole row of cells.
void RecordFill(const QRect& r) {
    auto& s = S();
    if (s.GraphicsMode)
        return;
    for (int y = r.top(); y <= r.bottom(); y += s.CellHeight)
        for (int x = r.left(); x <= r.right(); x += s.CellWidth)
            if (CellRecord* c = RecordAt(x, y))
                *c = CellRecord{' ', s.TextColorNumber, s.BackgroundNumber};
}

void DrawCursorLine(int x, int y) {
    auto& s = S();
    if (!CanvasReady())
        return;
    // The cursor is a one-pixel line two pixels above the cell's bottom, drawn with XOR: drawing
    // it again at the same place restores the pixels, which is how HideCursor removes it.
    QRect line(x, y + s.CellHeight - 2, s.CellWidth, 1);
    {
        QPainter p(&CanvasImage());
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(line, s.FontColor);
    }
    PresentDamage(line);
}

void HideCursor() {
    auto& s = S();
    if (s.CursorDrawnAt.x() >= 0)
        DrawCursorLine(s.CursorDrawnAt.x(), s.CursorDrawnAt.y());
    // An x of -1 marks that no cursor line is on the canvas.
    s.CursorDrawnAt = QPoint(-1, -1);
}

void ShowCursor() {
    auto& s = S();
    if (!s.CursorShown)
        return;
    // The old line is removed first, or its XOR pixels would stay at the old place.
    if (s.CursorDrawnAt.x() >= 0)
        HideCursor();
    DrawCursorLine(s.CursorX, s.CursorY);
    s.CursorDrawnAt = QPoint(s.CursorX, s.CursorY);
}

// Moves the window's rows 2..n up one row and clears the last one.
void ScrollWindow() {
    auto& s = S();
    if (!CanvasReady())
        return;
    // The cursor comes off before the rows move, so its pixels are not carried up with them, and
    // goes back at the new position afterwards.
    const bool shown = s.CursorDrawnAt.x() >= 0;
    if (shown)
        HideCursor();
    QImage& img = CanvasImage();
    const int left = std::max(0, s.WinLeft);
    // WinRight is the left edge of the last column, so one cell width is added to reach its right
    // edge; both edges are clipped to the image.
    const int right = std::min(img.width(), s.WinRight + s.CellWidth);
    // The moved height is the window less one row: with WinTop 0, WinBottom 576 and 24-pixel
    // cells, pixel rows 24..599 move to 0..575.
    int height = s.WinBottom - s.WinTop;
    const int srcTop = s.WinTop + s.CellHeight;
    if (srcTop + height > img.height())
        height = img.height() - srcTop;
    if (right > left && height > 0 && s.WinTop >= 0) {
        // Rows are copied as raw scanline bytes, four per pixel of the 32-bit canvas.
        const size_t bytes = static_cast<size_t>(right - left) * 4;
        for (int y = 0; y < height; ++y)
            std::memmove(img.scanLine(s.WinTop + y) + left * 4,
                         img.constScanLine(srcTop + y) + left * 4, bytes);
    }
    {
        QPainter p(&img);
        p.fillRect(
            QRect(s.WinLeft, s.WinBottom, s.WinRight + s.CellWidth - s.WinLeft, s.CellHeight),
            s.BrushColor);
    }
    // The cell records move up in step with the pixels: each window row takes the row below it,
    // and the bottom row is then blanked.
    if (!s.GraphicsMode && s.CellWidth > 0 && s.CellHeight > 0) {
        int c1 = s.WinLeft / s.CellWidth, c2 = s.WinRight / s.CellWidth;
        int r1 = s.WinTop / s.CellHeight, r2 = s.WinBottom / s.CellHeight;
        for (int r = r1; r < r2 && r + 1 < ScreenState::Rows; ++r)
            for (int c = c1; c <= c2 && c < ScreenState::Columns; ++c)
                s.Cells[r * ScreenState::Columns + c] = s.Cells[(r + 1) * ScreenState::Columns + c];
        RecordFill(QRect(s.WinLeft, s.WinBottom, s.WinRight - s.WinLeft + 1, 1));
    }
    // The cursor stays in the bottom row; CursorX is left as the caller set it.
    s.CursorY = s.WinBottom;
    PresentDamage(QRect(s.WinLeft, s.WinTop, s.WinRight + s.CellWidth - s.WinLeft,
                        s.WinBottom + s.CellHeight - s.WinTop));
    if (shown)
        ShowCursor();
}

bool IsCourierNew() {
    return S().Font.family().compare("Courier New", Qt::CaseInsensitive) == 0;
}

// Draws one value of a Write as a text run; returns the damaged rectangle.
QRect DrawRun(QPainter& p, const std::string& original, int& penX, int& penY) {
    auto& s = S();
    // The conversion works on a copy; the original bytes still choose the picture glyph and go
    // into the cell records, with both strings indexed by the same position.
    std::string text = original;
    DosToWindows(text, s.AnsiTexts);
    QFontMetrics fm(s.Font, &CanvasImage());
    QRect damage;
    QString run;
    int runX = penX;
    // Draws the pending run of ordinary characters from its start on the baseline (penY plus the
    // ascent) and adds its extent, widened by one cell, to the damage.
    auto flush = [&] {
        if (run.isEmpty())
            return;
        p.drawText(QPoint(runX, penY + fm.ascent()), run);
        damage |= QRect(runX, penY, penX - runX + s.CellWidth, s.CellHeight);
        run.clear();
    };
    // glyph is the picture index of the current character or -1 for ordinary text; it is looked up
    // again only when the converted character differs from the one before.
    int glyph = -1;
    int previous = -1;
    int previousCellX = 0, previousCellY = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        const auto orig = static_cast<unsigned char>(original[i]);
        const bool repeat = static_cast<int>(ch) == previous;
        if (!repeat)
            glyph = GlyphIndexFor(orig, ch);
        if (glyph >= 0) {
            // A picture goes at the cursor cell, so the text run before it is drawn first.
            flush();
            QRect cell(s.CursorX, s.CursorY, s.CellWidth, s.CellHeight);
            if (repeat) {
                // A repeated picture is copied from the cell before instead of composed again.
                QImage copy =
                    CanvasImage().copy(previousCellX, previousCellY, s.CellWidth, s.CellHeight);
                p.setCompositionMode(QPainter::CompositionMode_Source);
                p.drawImage(cell.topLeft(), copy);
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            } else {
                // ComposeGlyph writes into the image itself, so the painter is ended around it and
                // begun again, which loses its font and pen; both are set again here.
                p.end();
                ComposeGlyph(CanvasImage(), glyph, s.CursorX, s.CursorY, s.FontColor);
                p.begin(&CanvasImage());
                p.setFont(s.Font);
                p.setPen(s.FontColor);
            }
            damage |= cell;
            previousCellX = s.CursorX;
            previousCellY = s.CursorY;
        } else if (ch == ' ') {
            // A space draws nothing: it only advances the pen one cell and starts a new run, so
            // the background fill from WriteTexts shows through.
            flush();
            penX += s.CellWidth;
            runX = penX;
        } else {
            unsigned char drawn = ch;
            // In Courier New the Windows-1252 en dash 0x96 is drawn as the em dash 0x97.
            if (drawn == 0x96 && IsCourierNew())
                drawn = 0x97;
            if (run.isEmpty())
                runX = penX;
            const QChar qc(static_cast<char16_t>(Windows1252ToUnicode(drawn)));
            run.append(qc);
            // The pen advances by the font's own width for the character, while the cursor always
            // advances by one whole cell.
            penX += fm.horizontalAdvance(qc);
        }
        // The cell record keeps the unconverted byte together with the current colour numbers.
        if (CellRecord* c = RecordAt(s.CursorX, s.CursorY))
            *c = CellRecord{orig, s.TextColorNumber, s.BackgroundNumber};
        previous = ch;
        s.CursorX += s.CellWidth;
        // After a picture, pen and cursor are set equal again so the next text starts at the
        // following cell.
        if (glyph >= 0) {
            flush();
            penX = s.CursorX;
            penY = s.CursorY;
            runX = penX;
        }
        // Past the window's right edge the cursor wraps to the left edge of the next row; no
        // scrolling happens inside one run.
        if (s.CursorX > s.WinRight) {
            s.CursorX = s.WinLeft;
            s.CursorY += s.CellHeight;
        }
    }
    flush();
    return damage;
}

} // namespace

void ComputeFontSizes() {
    auto& s = S();
    UpdatePlaneRect();
    // target is one of 80 cells across the plane: a 960-pixel plane gives 12.
    const int target = s.PlaneWidth / 80;
    QFont f = s.Font;
    f.setBold(true);
    // The smallest point size from 6 whose 'A' is as wide as a cell. Each size measured loads
    // a font, so the search starts where one measurement says and steps from there.
    const auto reaches = [&](int size) {
        f.setPointSize(size);
        return QFontMetrics(f, CanvasReady() ? &CanvasImage() : nullptr)
                   .horizontalAdvance(QLatin1Char('A')) >= target;
    };
    constexpr int kProbe = 40, kSmallest = 6, kLargest = 400;
    f.setPointSize(kProbe);
    const int probeAdvance = QFontMetrics(f, CanvasReady() ? &CanvasImage() : nullptr)
                                 .horizontalAdvance(QLatin1Char('A'));
    // The advance grows about in proportion to the point size, so one measurement at 40 points
    // predicts the start: an 'A' 24 pixels wide at 40 points with target 12 starts the search at
    // 20.
    int size = probeAdvance > 0 ? target * kProbe / probeAdvance : kSmallest;
    size = std::clamp(size, kSmallest, kLargest - 1);
    // From a size that reaches the target the search steps down while the next smaller size still
    // reaches it; otherwise it steps up until a size does, stopping at kLargest.
    if (reaches(size)) {
        while (size > kSmallest && reaches(size - 1))
            --size;
    } else {
        while (size < kLargest && !reaches(size))
            ++size;
    }
    f.setPointSize(std::min(size, kLargest - 1)); // none reached: the largest tried
    s.Font = f;
    // b is one below the size found, and the thirteen table entries after the fixed 10 grow from
    // it: size 13 gives b 12 and entries 10, 10, 12, 18, 28, 34, 42, 48, 56, 80, 92, 104, 116.
    const int b = size - 1;
    s.BaseFontSize = b;
    s.TextSizeTable = {10,         b - 2,     b,          b + 6,     2 * b + 4,
                       2 * b + 10, 3 * b + 6, 3 * b + 12, 4 * b + 8, 6 * b + 8,
                       7 * b + 8,  8 * b + 8, 9 * b + 8};
}

void BuildFontList() {
    auto& s = S();
    const QStringList installed = s.Host ? s.Host->InstalledFontFamilies() : QStringList();
    const QString first = installed.isEmpty() ? QString("Arial") : installed.front();
    // The head of the list has five fixed places: Arial, the first installed family (Arial when
    // none is reported), Courier New, that family again and AvantGarde Bk BT. The other installed
    // families follow from the second one on.
    s.FontList = {"Arial", first, "Courier New", first, "AvantGarde Bk BT"};
    for (int i = 1; i < installed.size(); ++i)
        s.FontList << installed[i];
}

void InitScreen(ScreenHost* host, const PictureList* pictures) {
    auto& s = S();
    ResetMouseButtons();
    s.XorMode = false;
    s.GraphicsTextDrawing = false;
    AbortRequested() = false;
    s.ScreenRunning = false;
    s.Host = host;
    s.Pictures = pictures;
    s.GraphicsMode = false;
    s.OpaqueGraphicsText = false;
    s.ClearPending = false;

    s.CursorX = s.CursorY = 0;
    s.WinLeft = s.WinTop = 0;
    // The back store is resized before the cell sizes are read from the client rectangle below.
    if (host)
        host->ResizeBackStore();
    // Two pixels are taken off the client area before dividing it into 80 columns and 25 rows, and
    // no cell is smaller than 1: a width of 962 gives 12-pixel cells.
    s.CellWidth = std::max(1, RoundEven((ClientWidth() - 2) / 80.0));
    s.CellHeight = std::max(1, RoundEven((ClientHeight() - 2) / 25.0));
    if (CanvasReady())
        s.BackBuffer = TiledImage(CanvasImage().size(), qRgb(0, 0, 0));
    // WinRight and WinBottom hold the top-left pixel of the last column and row, not the far edge;
    // code that needs the far edge adds one cell size.
    s.WinRight = 79 * s.CellWidth;
    s.WinBottom = 24 * s.CellHeight;
    s.JustifyH = 0; // left
    s.JustifyV = 0; // bottom
    s.BrushStyle = Qt::SolidPattern;
    s.PenWidth = 1;
    s.PenDashed = false;
    s.CopyModeXor = false;
    s.PlaneClip = QRect();

    s.Font = QFont("Courier New");
    s.Font.setBold(true);
    s.Font.setKerning(false);
    s.Font.setStyleHint(QFont::Monospace);
    ComputeFontSizes();

    // The first 17 colours of the extended table become the palette, with a copy kept as the
    // default; text starts in colour 7 on colour 0.
    s.ReadableText = !ClassicColoursChosen();
    s.ExtendedColours = ExtendedColourTable(s.ReadableText);
    for (int i = 0; i < 17; ++i)
        s.Palette[i] = s.ExtendedColours[i];
    s.DefaultPalette = s.Palette;
    s.FontColor = s.Palette[7];
    s.TextColorNumber = 7;
    s.BrushColor = s.Palette[0];
    s.BackgroundNumber = 0;

    BuildFontList();
    s.CursorShown = false;
    s.CursorDrawnAt = QPoint(-1, -1);
    BuildGlyphBitmaps();
    ClearPlaneGlyphs();
    std::fill(s.Cells.begin(), s.Cells.end(), CellRecord{});
    // ScreenRunning is set only at the end, once fonts, palette, glyphs and cell records exist.
    s.ScreenRunning = true;
}

void Window(int x1, int y1, int x2, int y2) {
    auto& s = S();
    // Cell sizes are computed again before the window is placed: text mode divides the whole
    // client area into 80x25, graphics mode the plane rectangle into 80x30.
    if (s.GraphicsMode) {
        const QRect plane = PlaneRectFor(ClientWidth(), ClientHeight());
        s.CellWidth = std::max(1, RoundEven(plane.width() / 80.0));
        s.CellHeight = std::max(1, RoundEven(plane.height() / 30.0));
    } else {
        s.CellWidth = std::max(1, RoundEven(ClientWidth() / 80.0));
        s.CellHeight = std::max(1, RoundEven(ClientHeight() / 25.0));
    }
    // With 12x24 cells, Window(1, 1, 80, 25) gives WinLeft 0, WinTop 0, WinRight 948 and WinBottom
    // 576.
    s.WinLeft = (x1 - 1) * s.CellWidth;
    s.WinTop = (y1 - 1) * s.CellHeight;
    s.WinRight = (x2 - 1) * s.CellWidth;
    s.WinBottom = (y2 - 1) * s.CellHeight;
    // In graphics mode the window is moved by the plane's top-left corner.
    if (s.GraphicsMode) {
        s.WinLeft += s.PlaneLeft;
        s.WinRight += s.PlaneLeft;
        s.WinTop += s.PlaneTop;
        s.WinBottom += s.PlaneTop;
    }
    s.CursorX = s.WinLeft;
    s.CursorY = s.WinTop;
    if (s.CursorShown)
        ShowCursor();
    // A pending clear is carried out through TextBackground, which clears the new window in black
    // and resets the flag.
    if (s.ClearPending)
        TextBackground(Colour::Black);
}

void GotoXY(int x, int y) {
    auto& s = S();
    // Positions below 1 are ignored. In a window at pixel (120, 48) with 12x24 cells, GotoXY(3, 2)
    // puts the cursor at (144, 72).
    if (x <= 0 || y <= 0)
        return;
    s.CursorX = (x - 1) * s.CellWidth + s.WinLeft;
    s.CursorY = (y - 1) * s.CellHeight + s.WinTop;
    if (s.CursorShown)
        ShowCursor();
}

void ClrScr() {
    auto& s = S();
    if (!CanvasReady())
        return;
    const bool shown = s.CursorDrawnAt.x() >= 0;
    if (shown)
        HideCursor();
    // The rectangle runs to the far edges of the last column and row.
    QRect r(s.WinLeft, s.WinTop, s.WinRight + s.CellWidth - s.WinLeft,
            s.WinBottom + s.CellHeight - s.WinTop);
    RecordFill(r);
    // The whole screen also takes the few pixels the 80x25 cells leave at the right and bottom
    // edge, or a strip of the previous screen stays there.
    if (!s.GraphicsMode && s.WinLeft == 0 && s.WinTop == 0 &&
        s.WinRight == (ScreenState::Columns - 1) * s.CellWidth &&
        s.WinBottom == (ScreenState::Rows - 1) * s.CellHeight)
        r = r.united(CanvasImage().rect());
    {
        QPainter p(&CanvasImage());
        p.fillRect(r, s.BrushColor);
    }
    PresentDamage(r);
    if (shown)
        ShowCursor();
}

void TextColor(int c) {
    auto& s = S();
    if (c < 0)
        c = 0;
    // Numbers above 15, which the code calls blink, show colour c mod 16 in italic underlined
    // type: 20 shows palette colour 4. TextColorNumber keeps the number as given.
    const bool blink = c > 15;
    s.FontColor = s.Palette[blink ? c % 16 : c];
    s.Font.setItalic(blink);
    s.Font.setUnderline(blink);
    s.TextColorNumber = c;
}

void TextBackground(int c) {
    auto& s = S();
    // Only the low three bits count, so 9 selects palette colour 1.
    s.BrushColor = s.Palette[static_cast<unsigned>(c) & 7];
    s.BackgroundNumber = c & 7;
    // A clear that is pending happens now in the new background colour, once.
    if (s.ClearPending) {
        ClrScr();
        s.ClearPending = false;
    }
}

void CursorOn() {
    S().CursorShown = true;
    ShowCursor();
}

void CursorOff() {
    HideCursor();
    S().CursorShown = false;
}

void ShadeCells(int x1, int y1, int x2, int y2, int c) {
    auto& s = S();
    if (!CanvasReady() || x2 < x1 || y2 < y1)
        return;
    // The rectangle is in screen cells counted from the top-left, not from the window.
    QRect r((x1 - 1) * s.CellWidth, (y1 - 1) * s.CellHeight, (x2 - x1 + 1) * s.CellWidth,
            (y2 - y1 + 1) * s.CellHeight);
    {
        QPainter p(&CanvasImage());
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        // The cells are darkened by ANDing a grey into their pixels: colour 7 uses the darker grey
        // 0x40, any other value the grey 0x77.
        p.fillRect(r, c == 7 ? QColor(0x40, 0x40, 0x40) : QColor(0x77, 0x77, 0x77));
    }
    PresentDamage(r);
}

QFont SaveFont() {
    return S().Font;
}

void RestoreFont(const QFont& font) {
    S().Font = font;
}

int FoldValue(int a, int b) {
    if (b == 0)
        throw std::domain_error("division by zero");
    return a - (a / b) * (a % b);
}

std::string ScreenText(int value) {
    return std::to_string(value);
}
std::string ScreenText(long value) {
    return std::to_string(value);
}
std::string ScreenText(char value) {
    return std::string(1, value);
}
std::string ScreenText(unsigned char value) {
    return std::string(1, static_cast<char>(value));
}
std::string ScreenText(double value) {
    // The locale's decimal separator and up to 15 significant digits are used, then the result is
    // converted to Windows-1252 like the other screen texts.
    return ToWindows1252(QLocale().toString(value, 'g', 15));
}
std::string ScreenText(const std::string& value) {
    return value;
}
std::string ScreenText(const char* value) {
    return value ? std::string(value) : std::string();
}

void WriteTexts(const std::vector<std::string>& values) {
    auto& s = S();
    if (!CanvasReady())
        return;
    const QFont saved = s.Font;
    // Graphics text is drawn at BaseFontSize; the saved font is put back at the end.
    if (s.GraphicsMode)
        s.Font.setPointSize(s.BaseFontSize);
    const bool shown = s.CursorDrawnAt.x() >= 0;
    if (shown)
        HideCursor();
    QRect damage;
    int penX = s.CursorX, penY = s.CursorY;
    for (const std::string& text : values) {
        // "\a" only beeps, and "\b" moves the cursor back one cell with nothing drawn.
        if (text == "\a") {
            QApplication::beep();
            continue;
        }
        if (text == "\b") {
            s.CursorX -= s.CellWidth;
            penX = s.CursorX;
            continue;
        }
        // Even an empty text scrolls a cursor below the window's bottom back into it.
        if (s.CursorY > s.WinBottom) {
            ScrollWindow();
            penY = s.CursorY;
        }
        if (text.empty())
            continue;
        // The area is one cell per byte of the value. In text mode, or for opaque graphics text,
        // it is filled with the background first; otherwise the text goes over the pixels already
        // there.
        const QRect area(s.CursorX, s.CursorY, static_cast<int>(text.size()) * s.CellWidth,
                         s.CellHeight);
        const bool filled = !s.GraphicsMode || s.OpaqueGraphicsText;
        const ReadablePen pen(text, area,
                              filled ? std::optional<QColor>(s.BrushColor) : std::nullopt);
        // A new painter is opened for each value, because DrawRun may end it and begin it again.
        QPainter p(&CanvasImage());
        if (filled) {
            p.fillRect(area, s.BrushColor);
            damage |= area;
        }
        p.setFont(s.Font);
        p.setPen(s.FontColor);
        damage |= DrawRun(p, text, penX, penY);
    }
    s.Font = saved;
    // The cursor is redrawn when it was on the canvas before or is switched on.
    if (shown || s.CursorShown)
        ShowCursor();
    // The damage from all values is gathered so that one present covers them.
    PresentDamage(damage);
}

void WriteLnTexts(const std::vector<std::string>& values) {
    WriteTexts(values);
    auto& s = S();
    // The cursor then goes to the left edge of the next row, and the window scrolls when that row
    // is below its bottom.
    s.CursorX = s.WinLeft;
    s.CursorY += s.CellHeight;
    if (s.CursorY > s.WinBottom)
        ScrollWindow();
}
