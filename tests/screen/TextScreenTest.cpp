// The text screen on pixels: geometry, colours, writing, scrolling, cursor, shading, snapshots
// and picture characters.
#include "screen/TextScreen.h"
#include "TestScreen.h"
#include "common/CodePage.h"
#include "common/ProgramPaths.h"
#include "screen/PictureGlyphs.h"
#include "screen/ScreenSnapshots.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

// Drops the alpha byte so a QColor compares with the 0xRRGGBB values that host.Pixel is checked
// against.
QRgb Rgb(const QColor& c) {
    return c.rgb() & 0xFFFFFF;
}

// Any pixel of the colour inside the rectangle.
bool HasColor(const ImageHost& host, const QRect& r, QRgb color) {
    // QRect's right() and bottom() are inclusive, so the loops use <= and cover every pixel of the
    // rectangle.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (host.Pixel(x, y) == color)
                return true;
    return false;
}

// Columns and rows start at 1, and PlaneLeft is not added. With 24x43 cells, CellRect(3, 2) is
// QRect(48, 43, 24, 43).
QRect CellRect(int col, int row) {
    auto& s = Screen();
    return QRect((col - 1) * s.CellWidth, (row - 1) * s.CellHeight, s.CellWidth, s.CellHeight);
}

class TextScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitScreen(&host, nullptr);
        Screen().AnsiTexts = true;
    }
    // Host is cleared so Screen() does not keep a pointer to the fixture's host after it is
    // destroyed.
    void TearDown() override { Screen().Host = nullptr; }
    ImageHost host{1920, 1080};
};

struct Geometry {
    int w, h;
    int cellW, cellH;
    QRect plane;
};

// At 1920x1080 the cells are 1920/80 = 24 wide and 43 high. The 4:3 plane is 1440 wide, centred at
// (1920 - 1440) / 2 = 240. At 1280x1024 it is 960 high, starting at (1024 - 960) / 2 = 32.
TEST(TextScreenGeometry, CellsPlaneAndFontFollowTheClientSize) {
    const Geometry cases[] = {
        {1920, 1080, 24, 43, QRect(240, 0, 1440, 1080)},
        {1280, 1024, 16, 41, QRect(0, 32, 1280, 960)},
        {800, 600, 10, 24, QRect(0, 0, 800, 600)},
        // The ends of the font search: the smallest size, and sizes far from the first guess.
        {160, 120, 2, 5, QRect(0, 0, 160, 120)},
        {3840, 2160, 48, 86, QRect(480, 0, 2880, 2160)},
    };
    for (const auto& c : cases) {
        ImageHost host(c.w, c.h);
        InitScreen(&host, nullptr);
        auto& s = Screen();
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(s.CellWidth, c.cellW);
        EXPECT_EQ(s.CellHeight, c.cellH);
        // WinRight and WinBottom are the pixel origins of column 80 and row 25, not the far edges.
        EXPECT_EQ(s.WinRight, 79 * c.cellW);
        EXPECT_EQ(s.WinBottom, 24 * c.cellH);
        EXPECT_EQ(QRect(s.PlaneLeft, s.PlaneTop, s.PlaneWidth, s.PlaneHeight), c.plane);
        // The text font is the first size whose "A" is at least a plane column wide.
        const int target = c.plane.width() / 80;
        QFontMetrics fm(s.Font, &host.BackStore());
        EXPECT_GE(fm.horizontalAdvance('A'), target);
        // A font of BaseFontSize points must fall short of the target, so the chosen font is
        // larger. When the search reaches its floor, the point size is 6.
        if (s.BaseFontSize >= 6) {
            QFont smaller = s.Font;
            smaller.setPointSize(s.BaseFontSize);
            EXPECT_LT(QFontMetrics(smaller, &host.BackStore()).horizontalAdvance('A'), target);
        } else {
            EXPECT_EQ(s.Font.pointSize(), 6);
        }
        EXPECT_EQ(s.TextSizeTable[2], s.BaseFontSize);
        // With a base of 10, entry 12 is 98.
        EXPECT_EQ(s.TextSizeTable[12], 9 * s.BaseFontSize + 8);
        EXPECT_TRUE(s.Font.bold());
        EXPECT_TRUE(s.ScreenRunning);
        // The host is cleared before this iteration's local ImageHost is destroyed.
        Screen().Host = nullptr;
    }
}

TEST_F(TextScreenTest, PaletteAndExtendedColours) {
    auto& s = Screen();
    EXPECT_EQ(Rgb(s.Palette[2]), 0x800000u); // dark red, not green
    EXPECT_EQ(Rgb(s.Palette[6]), 0xFFFF00u); // yellow, not brown
    EXPECT_EQ(Rgb(s.Palette[12]), 0xFFA000u);
    EXPECT_EQ(Rgb(s.ExtendedColours[19]), 0x8040FFu);
    EXPECT_EQ(Rgb(s.ExtendedColours[64]), 0x804000u);
    EXPECT_EQ(Rgb(s.ExtendedColours[17]), 0u);
    // After InitScreen the working palette is equal to the default palette.
    EXPECT_EQ(s.DefaultPalette, s.Palette);
}

TEST_F(TextScreenTest, BackgroundUsesOnlyTheDarkColours) {
    // 9 is drawn with the dark colour 0x000080, the same as background 1.
    TextBackground(9);
    ClrScr();
    EXPECT_EQ(host.Pixel(5, 5), 0x000080u);
    EXPECT_EQ(host.Pixel(1919, 1074), 0x000080u); // 25 rows of 43 pixels
}

TEST_F(TextScreenTest, BlinkIsItalicUnderlinedInTheLowColour) {
    // 20 is 16 + 4: the font becomes italic and underlined, drawn in palette colour 4. A plain 4
    // turns both styles off.
    TextColor(20);
    EXPECT_EQ(Screen().FontColor, Screen().Palette[4]);
    EXPECT_TRUE(Screen().Font.italic());
    EXPECT_TRUE(Screen().Font.underline());
    TextColor(4);
    EXPECT_FALSE(Screen().Font.italic());
    EXPECT_FALSE(Screen().Font.underline());
}

TEST_F(TextScreenTest, WriteFillsTheCellsAndDrawsInTheTextColour) {
    TextBackground(1);
    TextColor(14);
    GotoXY(3, 2);
    Write("H\xC4");
    EXPECT_TRUE(HasColor(host, CellRect(3, 2), 0xFFFF40));
    EXPECT_TRUE(HasColor(host, CellRect(4, 2), 0xFFFF40));
    // Column 5 is never written and ClrScr is not called, so it stays black even with background
    // 1.
    EXPECT_EQ(host.Pixel(CellRect(5, 2).left() + 10, CellRect(5, 2).top() + 2), 0u);
    // The untouched columns 1 and 2 read as spaces.
    EXPECT_EQ(CellRowText(2), "  H\xC4");
    EXPECT_EQ(CellAt(3, 2).color, 14);
    EXPECT_EQ(Screen().CursorX, 4 * Screen().CellWidth);
}

TEST_F(TextScreenTest, WriteAcrossTheWindowEdgeWrapsTheCursorButNotTheText) {
    TextBackground(0);
    ClrScr();
    TextColor(15);
    // The window is 11 columns wide. Column 8 of the window is screen column 17, so four letters
    // fit before the cursor wraps.
    Window(10, 5, 20, 10);
    GotoXY(8, 1);
    Write("ABCDEFGH");
    auto& s = Screen();
    // Cursor: four cells on the first row, four on the next.
    EXPECT_EQ(s.CursorX, s.WinLeft + 4 * s.CellWidth);
    EXPECT_EQ(s.CursorY, s.WinTop + s.CellHeight);
    // The drawn text stays on row 5 and runs past the window's right edge.
    EXPECT_TRUE(HasColor(
        host, QRect(20 * s.CellWidth, 4 * s.CellHeight, 6 * s.CellWidth, s.CellHeight), 0xFFFFFF));
    EXPECT_FALSE(HasColor(
        host, QRect(9 * s.CellWidth, 5 * s.CellHeight, 11 * s.CellWidth, s.CellHeight), 0xFFFFFF));
}

TEST_F(TextScreenTest, BackspaceAndBellMoveOrBeepWithoutDrawing) {
    TextColor(15);
    GotoXY(10, 3);
    Write("X");
    const QImage before = host.BackStore().copy();
    // X at column 10 left the cursor at column 11; the backspace moves it back to column 10, which
    // is 9 cell widths.
    Write("\b");
    EXPECT_EQ(Screen().CursorX, 9 * Screen().CellWidth);
    Write("\a");
    EXPECT_EQ(host.BackStore(), before);
    // Column 0 is outside the window, so the cursor does not move.
    GotoXY(0, 5);
    EXPECT_EQ(Screen().CursorX, 9 * Screen().CellWidth);
}

TEST_F(TextScreenTest, WriteLnOnTheLastRowScrollsTheWindow) {
    TextBackground(0);
    ClrScr();
    TextColor(15);
    GotoXY(1, 1);
    // The window scrolls up one row: "oben" is lost and "zweite" moves to row 1. Row 25 is cleared
    // and the cursor goes to its start.
    WriteLn("oben");
    WriteLn("zweite");
    GotoXY(1, 25);
    WriteLn("unten");
    auto& s = Screen();
    EXPECT_EQ(s.CursorY, s.WinBottom);
    EXPECT_EQ(s.CursorX, 0);
    EXPECT_EQ(CellRowText(1), "zweite");
    EXPECT_EQ(CellRowText(24), "unten");
    EXPECT_EQ(CellRowText(25), "");
    EXPECT_TRUE(HasColor(host, CellRect(1, 24), 0xFFFFFF));
    EXPECT_FALSE(HasColor(host, QRect(0, 24 * s.CellHeight, 400, s.CellHeight), 0xFFFFFF));
    // A later Write on the last row does not scroll again.
    Write("x");
    EXPECT_EQ(CellRowText(24), "unten");
}

TEST_F(TextScreenTest, EmptyWriteBelowTheBottomScrollsTheWindow) {
    TextBackground(0);
    ClrScr();
    GotoXY(1, 24);
    Write("vorletzte");
    // Writing into column 80 of row 25 moves the cursor below WinBottom. The next Write, even an
    // empty one, scrolls once and brings it back.
    GotoXY(80, 25);
    Write("z"); // the cell cursor wraps below the window
    auto& s = Screen();
    ASSERT_GT(s.CursorY, s.WinBottom);
    Write("");
    EXPECT_EQ(s.CursorY, s.WinBottom);
    EXPECT_EQ(s.CursorX, 0);
    EXPECT_EQ(CellRowText(23), "vorletzte");
    EXPECT_EQ(CellRowText(24), std::string(79, ' ') + "z");
    EXPECT_EQ(CellRowText(25), "");
}

TEST_F(TextScreenTest, CursorIsDrawnWithXorAndErasedWithoutTrace) {
    TextBackground(1);
    ClrScr();
    TextColor(14);
    GotoXY(5, 5);
    const QImage before = host.BackStore().copy();
    CursorOn();
    const QRect cell = CellRect(5, 5);
    // The cursor bar lies two pixels above the cell's bottom and is one cell wide. XOR gives
    // 0x000080 ^ 0xFFFF40 = 0xFFFFC0.
    const int y = cell.top() + cell.height() - 2;
    EXPECT_EQ(host.Pixel(cell.left(), y), (0x000080u ^ 0xFFFF40u));
    EXPECT_EQ(host.Pixel(cell.right(), y), (0x000080u ^ 0xFFFF40u));
    EXPECT_EQ(host.Pixel(cell.right() + 1, y), 0x000080u);
    // Moving the cursor XORs the old bar again, which restores the pixels.
    GotoXY(6, 5);
    EXPECT_EQ(host.Pixel(cell.left(), y), 0x000080u);
    CursorOff();
    EXPECT_EQ(host.BackStore(), before);
}

TEST_F(TextScreenTest, ShadeCellsDarkensWithAnd) {
    Screen().Palette[7] = QColor(0xF0, 0xE0, 0xD0);
    TextBackground(7);
    ClrScr();
    // Columns 2 to 3 are darkened with 0x404040 and column 5 with 0x777777. 0xF0E0D0 becomes
    // 0x404040 and 0x706050, and column 4 keeps its colour.
    ShadeCells(2, 2, 3, 2, 7);
    ShadeCells(5, 2, 5, 2, 0);
    EXPECT_EQ(host.Pixel(CellRect(2, 2).center().x(), CellRect(2, 2).center().y()),
              0xF0E0D0u & 0x404040u);
    EXPECT_EQ(host.Pixel(CellRect(3, 2).right(), CellRect(3, 2).bottom()), 0xF0E0D0u & 0x404040u);
    EXPECT_EQ(host.Pixel(CellRect(4, 2).center().x(), CellRect(4, 2).center().y()), 0xF0E0D0u);
    EXPECT_EQ(host.Pixel(CellRect(5, 2).left(), CellRect(5, 2).top()), 0xF0E0D0u & 0x777777u);
}

TEST_F(TextScreenTest, SnapshotRestoresTheScreenAndEmptySlotsDoNothing) {
    TextBackground(2);
    ClrScr();
    SaveScreen(2);
    TextBackground(3);
    ClrScr();
    const QImage cleared = host.BackStore().copy();
    // Slot 3 was never saved, so nothing changes.
    RestoreScreen(3, false); // never saved
    EXPECT_EQ(host.BackStore(), cleared);
    // Passing true releases slot 2 after restoring it, so ScreenSaved(2) turns false and a later
    // restore does nothing. Background 2 is 0x800000.
    RestoreScreen(2, true);
    EXPECT_EQ(host.Pixel(100, 100), 0x800000u);
    EXPECT_FALSE(ScreenSaved(2));
    RestoreScreen(2, false); // released: nothing
    EXPECT_EQ(host.Pixel(100, 100), 0x800000u);
}

TEST_F(TextScreenTest, ClearingTheWholeScreenReachesTheEdgesASmallerWindowStaysInside) {
    // 1080 pixels are 25 rows of 43 and 5 pixels more: a full-screen clear takes those too.
    ASSERT_LT(25 * Screen().CellHeight, 1080);
    TextBackground(3);
    ClrScr();
    Window(1, 1, 80, 25);
    TextBackground(1);
    ClrScr();
    // With the full 80x25 window, ClrScr also fills the five pixel rows below row 25 and both
    // corners of the client area.
    EXPECT_EQ(host.Pixel(1919, 1079), Rgb(Screen().Palette[1]));
    EXPECT_EQ(host.Pixel(0, 1079), Rgb(Screen().Palette[1]));
    Window(2, 3, 39, 19);
    TextBackground(4);
    ClrScr();
    EXPECT_EQ(host.Pixel(1919, 1079), Rgb(Screen().Palette[1]));
    EXPECT_EQ(host.Pixel(CellRect(2, 3).center().x(), CellRect(2, 3).center().y()),
              Rgb(Screen().Palette[4]));
}

TEST_F(TextScreenTest, ClearPendingClearsOnceOnTheNextWindow) {
    TextBackground(1);
    ClrScr();
    Screen().ClearPending = true;
    Window(1, 1, 80, 25); // clears with background 0
    EXPECT_FALSE(Screen().ClearPending);
    EXPECT_EQ(host.Pixel(10, 10), 0x000000u);
    // TextBackground alone does not clear; only Window consumed the flag.
    TextBackground(4); // no second clear
    EXPECT_EQ(host.Pixel(10, 10), 0x000000u);
}

TEST(FoldValue, TruncatesTowardZero) {
    struct {
        int a, b, expected;
    } cases[] = {{17, 5, 17 - 3 * 2}, {-17, 5, -17 - (-3) * (-2)}, {4, 7, 4}, {0, 3, 0}};
    for (auto c : cases)
        EXPECT_EQ(FoldValue(c.a, c.b), c.expected) << c.a << ", " << c.b;
    EXPECT_THROW(FoldValue(1, 0), std::domain_error);
}

class PictureGlyphTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pictures are named by decimal character code: 179 is 0xB3 and 208 is 0xD0. They get
        // glyph indices 0 and 1 in loading order.
        for (const char* code : {"179", "208"}) {
            auto p = std::make_shared<Picture>();
            ASSERT_TRUE(p->Load(QString(ZELVORIN_SOURCE_DIR) + "/data/emfs/" + code + ".emf"));
            pictures.push_back(NamedPicture{code, p});
        }
        InitScreen(&host, &pictures);
        Screen().AnsiTexts = true;
    }
    void TearDown() override { Screen().Host = nullptr; }
    ImageHost host{1920, 1080};
    PictureList pictures;
};

TEST_F(PictureGlyphTest, GlyphTakesTheTextColourAndKeepsWhatWasUnderIt) {
    // A striped screen under the cell: the picture's empty part must keep it.
    QImage& img = host.BackStore();
    // The stripes fill the first 200 columns. Pixel (0,0) has an even sum and gets 0x445566; pixel
    // (1,0) gets 0x112233.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < 200; ++x)
            img.setPixel(x, y, (x + y) % 2 ? 0xFF112233 : 0xFF445566);
    // Glyph 0 is the vertical line from 179.emf. The returned rectangle is the one cell at column
    // 0, row 0.
    const QRect touched = ComposeGlyph(img, 0, 0, 0, QColor(0xFF, 0xA0, 0x00));
    EXPECT_EQ(touched, CellRect(1, 1));
    const QRect cell = CellRect(1, 1);
    // The vertical line runs through the middle in the colour; the left edge keeps the stripes.
    EXPECT_EQ(host.Pixel(cell.center().x() + 1, 0), 0xFFA000u);
    EXPECT_EQ(host.Pixel(cell.center().x() + 1, cell.bottom()), 0xFFA000u);
    EXPECT_EQ(host.Pixel(0, 0), 0x445566u);
    EXPECT_EQ(host.Pixel(1, 0), 0x112233u);
}

TEST_F(PictureGlyphTest, FrameLinesJoinFromCellToCell) {
    TextBackground(1);
    TextColor(15);
    GotoXY(1, 1);
    Write("\xD0\xD0\xD0");
    const auto& s = Screen();
    // The horizontal line reaches both edges of every cell, and repeated cells are identical.
    const QImage first = host.BackStore().copy(CellRect(1, 1));
    EXPECT_EQ(host.BackStore().copy(CellRect(2, 1)), first);
    EXPECT_EQ(host.BackStore().copy(CellRect(3, 1)), first);
    // Finds the row of the horizontal line in cell 1. It must then run to the last pixel of cell 1
    // and the first pixel of cell 2.
    int lineY = -1;
    for (int y = 0; y < s.CellHeight && lineY < 0; ++y)
        if (host.Pixel(0, y) == 0xFFFFFF)
            lineY = y;
    ASSERT_GE(lineY, 0);
    EXPECT_EQ(host.Pixel(s.CellWidth - 1, lineY), 0xFFFFFFu);
    EXPECT_EQ(host.Pixel(s.CellWidth, lineY), 0xFFFFFFu);
    // The vertical picture under it in column 2 meets the horizontal line.
    GotoXY(2, 2);
    Write("\xB3");
    // Finds the vertical line's column on the top pixel row of row 2. It must still be there on
    // that row's last pixel row.
    int x = -1;
    for (int i = 0; i < s.CellWidth && x < 0; ++i)
        if (host.Pixel(s.CellWidth + i, s.CellHeight) == 0xFFFFFF)
            x = s.CellWidth + i;
    ASSERT_GE(x, 0);
    EXPECT_EQ(host.Pixel(x, 2 * s.CellHeight - 1), 0xFFFFFFu);
    EXPECT_EQ(CellRowText(1), "\xD0\xD0\xD0");
}

TEST_F(PictureGlyphTest, ConvertedCharactersAreNotPictures) {
    // 0xD0 is a DOS letter that the conversion changes: drawn as text, not as the line.
    Screen().AnsiTexts = false;
    unsigned char converted = 0xD0;
    EXPECT_EQ(GlyphIndexFor(0xD0, DosToWindowsChar(converted)), -1);
    EXPECT_EQ(GlyphIndexFor(0xB3, 0xB3), 0);
}

} // namespace
