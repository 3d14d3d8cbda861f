// The graphics plane on pixels: the plane rectangle and conversions, modes, fills and hatches,
// shapes in XOR, text placement and spacing, pictures and the back buffer.
#include "TestScreen.h"
#include "common/CodePage.h"
#include "common/ProgramPaths.h"
#include "screen/BackBuffer.h"
#include "screen/ClickRegions.h"
#include "screen/GraphicsMode.h"
#include "screen/GraphicsShapes.h"
#include "screen/GraphicsStyles.h"
#include "screen/GraphicsText.h"
#include "screen/PictureBitmap.h"
#include "screen/PlaneCoordinates.h"
#include "screen/TextScreen.h"

#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drops the alpha byte so colours compare as plain 24-bit RGB, the same mask the loops below apply
// to image pixels.
QRgb Rgb(const QColor& c) {
    return c.rgb() & 0xFFFFFF;
}

// Bounding box of the pixels that differ from `background` (empty when none).
QRect InkBox(const QImage& image, QRgb background, const QRect& area = QRect()) {
    // A null area means the whole image. The box grows by uniting one-pixel rectangles, so it
    // stays an empty QRect when every pixel matches the background.
    const QRect r = area.isNull() ? image.rect() : area;
    QRect box;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Counts pixels of exactly `colour`, alpha ignored, over the inclusive rectangle; callers compare
// the count with the area to prove full coverage.
int CountColour(const QImage& image, QRgb colour, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == colour;
    return n;
}

// Every test starts on a 1920x1080 host in graphics mode 0 with ANSI texts. TearDown clears the
// host pointer and both callbacks kept in the global screen, because the host and the tests'
// lambdas die with the test.
class GraphicsPlane : public ::testing::Test {
  protected:
    void SetUp() override { Start(1920, 1080); }
    void TearDown() override {
        Screen().Host = nullptr;
        Screen().StopAnimation = nullptr;
        Screen().RemovePanels = nullptr;
        SetProgramFolder("");
    }
    // The host is resized before InitScreen so the screen reads the new client size. Tests call
    // this again to change size or to hand in a picture list.
    void Start(int w, int h, const PictureList* pictures = nullptr) {
        host.SetSize(w, h);
        InitScreen(&host, pictures);
        Screen().AnsiTexts = true;
        InitGraph(0);
    }
    // The host's back store is the image every drawing call here changes.
    const QImage& Image() { return host.BackStore(); }

    ImageHost host{1920, 1080};
};

} // namespace

// The logical 640x480 plane is scaled by min(w / 640, h / 480) and centred. At 1920x1080 the
// factor is 2.25 and x is offset by (1920 - 1440) / 2 = 240, so 320 becomes 240 + 720 = 960. At
// 1280x1024 the factor is 2 and y is offset by (1024 - 960) / 2 = 32. Halves round to even.
TEST(PlaneCoordinatesTest, ConvertsWithTheCentredPlaneAndEvenRounding) {
    struct Case {
        int w, h;
        int x, y;         // logical
        int wx, wy;       // window pixels
        int backX, backY; // UnscalePoint of (wx, wy)
    };
    const Case cases[] = {
        {1920, 1080, 320, 240, 960, 540, 320, 240},
        {1920, 1080, 0, 0, 240, 0, 0, 0},
        {1920, 1080, 639, 479, 240 + 1438, 1078, 639, 479}, // 639 * 2.25 = 1437.75
        {1920, 1080, 2, 2, 244, 4, 2, 2},                   // 4.5 rounds to 4
        {1920, 1080, 6, 6, 254, 14, 6, 6},                  // 13.5 rounds to 14
        {1280, 1024, 320, 240, 640, 32 + 480, 320, 240},    // plane below a 32-pixel margin
        {1280, 1024, -10, 500, -20, 32 + 1000, -10, 500},   // no clamping
        {800, 600, 1, 1, 1, 1, 1, 1},                       // 1.25 rounds to 1
    };
    for (const Case& c : cases) {
        // Each case gets its own host and InitScreen, and the global screen's pointer is cleared
        // before that host goes out of scope.
        ImageHost host(c.w, c.h);
        InitScreen(&host, nullptr);
        SCOPED_TRACE(::testing::Message()
                     << c.w << "x" << c.h << " (" << c.x << ", " << c.y << ")");
        int x = c.x, y = c.y;
        ScalePoint(x, y);
        EXPECT_EQ(QPoint(x, y), QPoint(c.wx, c.wy));
        UnscalePoint(x, y);
        EXPECT_EQ(QPoint(x, y), QPoint(c.backX, c.backY));
        Screen().Host = nullptr;
    }
    ImageHost host(1920, 1080);
    InitScreen(&host, nullptr);
    int w = 640, h = 232;
    // 640 * 2.25 = 1440 and 232 * 2.25 = 522; sizes get the factor without the plane offset.
    ScaleSize(w, h);
    EXPECT_EQ(QSize(w, h), QSize(1440, 522));
    PlaneRect r;
    // The full plane maps to pixels 240 to 240 + 1440 across and the whole height down.
    ScaleRect(PlaneRect{0, 0, 640, 480}, r);
    EXPECT_EQ(r, (PlaneRect{240, 0, 1680, 1080}));

    // Every conversion takes the client size as it is now.
    host.SetSize(1280, 1024);
    host.ResizeBackStore();
    // At 1280 wide the factor is 2 with no horizontal offset, so 320 * 2 = 640.
    EXPECT_EQ(ScaleX(320), 640);
    Screen().Host = nullptr;
}

TEST_F(GraphicsPlane, InitGraphAndCloseGraphSwitchModes) {
    auto& s = Screen();
    // Opaque text mode fills the whole client area with colour 1, margins included.
    InitGraph(1);
    EXPECT_TRUE(s.GraphicsMode);
    EXPECT_TRUE(s.OpaqueGraphicsText);
    EXPECT_TRUE(s.GraphicsTextDrawing);
    EXPECT_EQ(s.JustifyH, 0);
    EXPECT_EQ(s.JustifyV, 2);
    // The clip is the plane's pixel rectangle: 240 in from the left, 1440 wide.
    EXPECT_EQ(s.PlaneClip, QRect(240, 0, 1440, 1080));
    EXPECT_EQ(s.CellHeight, 36); // 80 x 30 cells of the plane
    // Regions loaded before graphics mode started are made inactive.
    EXPECT_EQ(ActiveFrom(), RegionCount());
    for (QPoint p : {QPoint(0, 0), QPoint(1919, 1079), QPoint(960, 540)})
        EXPECT_EQ(host.Pixel(p.x(), p.y()), Rgb(s.Palette[1])) << p.x() << "," << p.y();

    // The test reads clock.slept to see whether CloseGraph waited.
    CountingClock clock;
    ClockScope scope(&clock);
    int stops = 0, panels = 0;
    // Returning false reports that no animation was playing.
    s.StopAnimation = [&] {
        ++stops;
        return false;
    };
    Screen().RemovePanels = [&] { ++panels; };
    // XOR mode and ActiveFrom get non-default values so CloseGraph's reset of both shows.
    SetWriteMode(1);
    ActiveFrom() = 3;
    CloseGraph();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(clock.slept, 0); // nothing was playing
    EXPECT_FALSE(s.GraphicsMode);
    EXPECT_FALSE(s.XorMode);
    EXPECT_TRUE(s.ClearPending);
    EXPECT_EQ(ActiveFrom(), 0);
    EXPECT_TRUE(s.PlaneClip.isNull());
    EXPECT_EQ(s.Font.family(), "Courier New");
    EXPECT_TRUE(s.Font.bold());
    EXPECT_EQ(s.CellHeight, 43); // 80 x 25 cells of the window
    EXPECT_EQ(Rgb(s.FontColor), Rgb(s.Palette[15]));

    // A playing animation is stopped and given time to end.
    InitGraph(0);
    s.StopAnimation = [] { return true; };
    CloseGraph();
    EXPECT_GT(clock.slept, 0);
}

TEST_F(GraphicsPlane, SetBkColorClearsOnlyForColourZero) {
    auto& s = Screen();
    SetFillStyle(1, 4);
    Bar(0, 0, 639, 479);
    SetBkColor(1);
    // Palette entry 16 holds the background, taken from the default palette.
    EXPECT_EQ(Rgb(s.Palette[16]), Rgb(s.DefaultPalette[1]));
    // Any colour other than 0 only changes the entry; the drawn bar stays.
    EXPECT_EQ(host.Pixel(960, 540), Rgb(s.Palette[4]));
    SetBkColor(0);
    // Colour 0 clears the whole image to black.
    EXPECT_EQ(InkBox(Image(), 0x000000), QRect());
    SetBkColor(20); // above 16: the extended table
    EXPECT_EQ(Rgb(s.Palette[16]), 0x303060u);
}

TEST_F(GraphicsPlane, BarFillsInclusiveCornersAndStretchesToTheWindowEdges) {
    auto& s = Screen();
    SetFillStyle(1, 14);
    const QRgb yellow = Rgb(s.Palette[14]);

    // 5 * 2.25 = 11.25 rounds to 11, and 11 * 2.25 = 24.75 rounds to 25. The inclusive corner 10
    // ends just before logical 11, so the ink runs from 240 + 11 = 251 to 264 across and from 11
    // to 24 down.
    Bar(5, 5, 10, 10); // 5 -> 251, 11 -> 265 (24.75 rounds up)
    EXPECT_EQ(InkBox(Image(), 0), QRect(QPoint(251, 11), QPoint(264, 24)));
    const QImage forward = Image().copy();
    SetBkColor(0);
    // Swapped corners give the same pixels.
    Bar(10, 10, 5, 5);
    EXPECT_EQ(Image(), forward);

    SetBkColor(0);
    Bar(0, 0, 100, 100); // small: stays on the plane
    EXPECT_EQ(InkBox(Image(), 0).left(), 240);

    SetBkColor(0);
    Bar(0, 0, 639, 479);
    // A bar over the whole plane fills the window margins too.
    EXPECT_EQ(CountColour(Image(), yellow, Image().rect()), 1920 * 1080);

    SetBkColor(0);
    Bar(0, 0, 640, 248); // the menu screen's upper part: margins beside it too
    EXPECT_EQ(InkBox(Image(), 0), QRect(0, 0, 1920, ScaleY(249)));

    SetBkColor(0);
    SetFillStyle(1, 99);
    // Colour 99 comes from the extended table, not the 16-entry palette.
    Bar(100, 100, 110, 110);
    EXPECT_EQ(host.Pixel(ScaleX(105), ScaleY(105)), 0x28508Cu);

    SetBkColor(0);
    SetFillStyle(100, 14); // no brush
    Bar(0, 0, 639, 479);
    EXPECT_EQ(InkBox(Image(), 0), QRect());
}

TEST_F(GraphicsPlane, FillStylesPickBrushAndColour) {
    auto& s = Screen();
    struct Case {
        int pattern, colour;
        Qt::BrushStyle style;
        QRgb rgb;
    };
    // The background colour is set first because pattern 0 fills with it.
    SetBkColor(8);
    const Case cases[] = {
        {0, 4, Qt::SolidPattern, 0x404040},          // background colour
        {1, 4, Qt::SolidPattern, Rgb(s.Palette[4])}, // palette
        {1, 64, Qt::SolidPattern, 0x804000},         // extended
        {3, 4, Qt::SolidPattern, Rgb(s.Palette[4])}, // extended table (as the palette below 17)
        {5, 19, Qt::FDiagPattern, 0x8040FF},         //
        {8, 19, Qt::CrossPattern, 0x8040FF},         //
        {9, 19, Qt::BDiagPattern, 0x8040FF},         //
        {20, 19, Qt::DiagCrossPattern, 0x8040FF},
        {2, 9, Qt::SolidPattern, 0x0000FF}, // any other: palette
    };
    for (const Case& c : cases) {
        SetFillStyle(c.pattern, c.colour);
        // Only the chosen brush is checked here; nothing is drawn.
        EXPECT_EQ(s.BrushStyle, c.style) << "pattern " << c.pattern;
        EXPECT_EQ(Rgb(s.BrushColor), c.rgb) << "pattern " << c.pattern;
    }
}

TEST_F(GraphicsPlane, HatchFillsDrawLinesOverWhatIsThere) {
    auto& s = Screen();
    SetFillStyle(1, 1);
    Bar(0, 0, 639, 479);
    const QRgb blue = Rgb(s.Palette[1]);
    SetFillStyle(7, 4); // cross hatch in red
    Bar(100, 100, 200, 200);
    // Bar's corners are inclusive, so the area ends before ScaleX(201) and ScaleY(201).
    const QRect inside(ScaleX(100), ScaleY(100), ScaleX(201) - ScaleX(100),
                       ScaleY(201) - ScaleY(100));
    const int red = CountColour(Image(), Rgb(s.Palette[4]), inside);
    const int kept = CountColour(Image(), blue, inside);
    EXPECT_GT(red, inside.width()); // lines in both directions
    EXPECT_GT(kept, red);           // most of the area shows what was there
    // Every pixel in the area is either hatch red or the old blue, so the hatch adds lines and
    // never clears behind them.
    EXPECT_EQ(red + kept, inside.width() * inside.height());
    // No pixel outside the bar's area changed.
    EXPECT_EQ(InkBox(Image(), blue), inside);
}

TEST_F(GraphicsPlane, XorShapesDrawnTwiceLeaveTheScreenAsBefore) {
    // A hatched plane plus a solid bar gives mixed colours for the XOR to act on.
    SetFillStyle(9, 12);
    Bar(0, 0, 639, 479);
    SetFillStyle(1, 3);
    Bar(300, 200, 400, 300);
    const QImage before = Image().copy();
    SetWriteMode(1);
    SetColor(14);
    struct Shape {
        const char* name;
        std::function<void()> draw;
    };
    const Shape shapes[] = {
        {"line", [] { Line(10, 10, 600, 400); }},
        {"thick line",
         [] {
             // The width is reset afterwards so the later shapes use a thin pen.
             SetLineStyle(0, 0, 3);
             Line(10, 400, 600, 20);
             SetLineStyle(0, 0, 1);
         }},
        {"rectangle", [] { Rectangle(50, 60, 500, 300); }},
        {"ellipse", [] { Ellipse(320, 240, 30, 300, 200, 100); }},
        {"arc", [] { Arc(320, 240, -45, 45, 150); }},
    };
    for (const Shape& shape : shapes) {
        shape.draw();
        // The first draw must change something, or the second check would pass trivially.
        EXPECT_NE(Image(), before) << shape.name << " drew nothing";
        shape.draw();
        EXPECT_EQ(Image(), before) << shape.name;
    }
}

TEST_F(GraphicsPlane, RectangleOutlinesTheConvertedCorners) {
    SetColor(15);
    Rectangle(100, 100, 200, 150);
    EXPECT_EQ(InkBox(Image(), 0),
              QRect(QPoint(ScaleX(100), ScaleY(100)), QPoint(ScaleX(200), ScaleY(150))));
    // The centre stays black: Rectangle draws no fill.
    EXPECT_EQ(host.Pixel(ScaleX(150), ScaleY(125)), 0u); // only the outline
}

TEST_F(GraphicsPlane, EllipseRunsCounterClockwiseFromThreeOClock) {
    SetColor(15);
    Ellipse(320, 240, 90, 90, 100, 100);
    // Equal start and end angles give an empty arc.
    EXPECT_EQ(InkBox(Image(), 0), QRect());

    Ellipse(320, 240, 0, 90, 100, 100); // upper right quarter
    QRect box = InkBox(Image(), 0);
    // The centre is at pixel (960, 540), and 100 logical units are 225 pixels. The two-pixel slack
    // allows for the pen's width at the centre lines.
    EXPECT_GE(box.left(), 958);
    EXPECT_LE(box.bottom(), 542);
    EXPECT_GT(box.width(), 200);
    EXPECT_GT(box.height(), 200);

    SetBkColor(0);
    Ellipse(320, 240, 90, 0, 100, 100); // the other three quarters
    box = InkBox(Image(), 0);
    EXPECT_LT(box.left(), 800);
    EXPECT_GT(box.bottom(), 700);
    // The upper right quarter, outside the slack, stays empty.
    EXPECT_EQ(InkBox(Image(), 0, QRect(970, 0, 950, 530)), QRect());
}

TEST_F(GraphicsPlane, LineAndTextStylesFollowTheirSizeRules) {
    auto& s = Screen();
    SetLineStyle(0, 0, 3);
    EXPECT_EQ(s.PenWidth, 7); // 3 * 1440 / 600 = 7.2
    // A dashed style forces a one-pixel pen whatever width is asked.
    SetLineStyle(3, 0, 3);
    EXPECT_TRUE(s.PenDashed);
    EXPECT_EQ(s.PenWidth, 1);
    SetLineStyle(0, 0, 0);
    EXPECT_EQ(s.PenWidth, 1);

    const auto& t = s.TextSizeTable;
    struct Case {
        std::function<void()> set;
        const char* what;
        QString family;
        int points;
        bool bold;
    };
    const Case cases[] = {
        {[] { SetTextStyle(2, 0, 15); }, "(2, 0, 15)", "Courier New", t[10] * 2 + 60, false},
        {[] { SetTextStyle(0, 0, 0); }, "(0, 0, 0)", "Arial", 10, false},
        {[] { SetTextStyle(0, 0, 1); }, "(0, 0, 1)", "Arial", t[1], t[1] < 10},
        {[] { SetTextStyle(3, 0, 4); }, "(3, 0, 4)", "Arial", t[4] - 1, false},
        {[] { SetTextStyleBold(2, 0, 13, true); }, "bold (2, 0, 13)", "Courier New", t[8] * 2 + 52,
         true},
        {[] { SetTextStyleBold(0, 0, 2, false); }, "bold (0, 0, 2)", "Arial", t[2], false},
    };
    for (const Case& c : cases) {
        // Each setter replaces the whole font, so cases do not depend on each other.
        c.set();
        EXPECT_EQ(s.Font.family(), c.family) << c.what;
        EXPECT_EQ(s.Font.pointSize(), c.points) << c.what;
        EXPECT_EQ(s.Font.bold(), c.bold) << c.what;
    }
    SetTextStyle(2, 1, 3);
    EXPECT_EQ(s.FontNumber, 2);
    EXPECT_TRUE(s.VerticalText);
    SetTextStyleBold(0, 0, 3, false); // the bold form does not remember the font number
    EXPECT_EQ(s.FontNumber, 2);
    SetTextStyle(99, 0, 3); // no such font: family stays
    EXPECT_EQ(s.Font.family(), "Arial");
}

TEST_F(GraphicsPlane, PaletteOperations) {
    auto& s = Screen();
    SetPalette(3, 9);
    // Entry 3 takes default colour 9.
    EXPECT_EQ(Rgb(s.Palette[3]), 0x0000FFu);
    SetPalette(17, 1);
    SetPalette(3, 17);
    SetPalette(-1, 1);
    // A palette index of 17 or -1, or a colour of 17, leaves entry 3 as it was.
    EXPECT_EQ(Rgb(s.Palette[3]), 0x0000FFu);
    std::array<QColor, 17> colours;
    GetPalette(colours);
    colours[0] = QColor(1, 2, 3);
    // A GetPalette and SetAllPalette round trip changes only entry 0, which SetColor(0) then uses.
    SetAllPalette(colours);
    SetColor(0);
    EXPECT_EQ(Rgb(s.PenColor), 0x010203u);
    SetColor(64);
    EXPECT_EQ(Rgb(s.PenColor), 0x804000u);
}

TEST_F(GraphicsPlane, OutTextXYJustifiesAndReportsLogicalBounds) {
    SetColor(15);
    SetTextStyle(0, 0, 4);
    SetTextJustify(1, 2); // centre, top
    PlaneRect bounds;
    // The bounds come back in logical units, not pixels.
    OutTextXY(320, 100, "Mittelpunkt", bounds);
    const QRect ink = InkBox(Image(), 0);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), 960, 4);
    EXPECT_GE(ink.top(), ScaleY(100));
    // Horizontally centred text has bounds centred on x = 320, whose pixel is 960.
    EXPECT_NEAR((bounds.Left + bounds.Right) / 2.0, 320, 1);
    EXPECT_EQ(bounds.Top, 100);
    EXPECT_NEAR(bounds.Right - bounds.Left, TextWidth640("Mittelpunkt"), 2);

    SetBkColor(0);
    SetTextJustify(2, 0); // right, bottom: the text ends left of and above the point
    OutTextXY(320, 240, "Ende", bounds);
    const QRect right = InkBox(Image(), 0);
    EXPECT_LE(right.right(), 960);
    EXPECT_LE(right.bottom(), 540);
    EXPECT_EQ(bounds.Right, 320);
    EXPECT_EQ(bounds.Bottom, 240);

    SetBkColor(0);
    OutTextXY(-5, 7, "", bounds); // empty: nothing drawn, the point as bounds
    EXPECT_EQ(bounds, (PlaneRect{-5, 7, -5, 7}));
    EXPECT_EQ(InkBox(Image(), 0), QRect());

    SetTextJustify(0, 2);
    OutTextXY(-5, 3, "A", bounds); // negative x and the top row 3 go to 0
    EXPECT_EQ(bounds.Left, 0);
    EXPECT_EQ(bounds.Top, 0);
}

TEST_F(GraphicsPlane, GlyphRunAdvancesInLogicalUnitsAtEverySize) {
    for (QSize size : {QSize(1920, 1080), QSize(1000, 750)}) {
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        // Start resizes and re-enters graphics, so each size begins with a fresh plane.
        Start(size.width(), size.height());
        SetColor(15);
        SetTextStyle(0, 0, 4);
        // The bar's logical position after three W advances.
        const int x = 100 + 3 * TextWidth640("W");
        OutTextXY(100, 100, "WWW|");
        const QImage run = Image().copy();
        SetBkColor(0);
        OutTextXY(100, 100, "WWW");
        OutTextXY(x, 100, "|");
        // One call and two calls give identical pixels only if each glyph sits at a position taken
        // from logical advances, not from summed pixel widths.
        EXPECT_EQ(Image(), run);
    }
}

TEST_F(GraphicsPlane, ShowSpacesMarksBlanksWithAMiddleDot) {
    SetColor(15);
    SetTextStyle(0, 0, 4);
    OutTextXY(100, 100, "   ");
    EXPECT_EQ(InkBox(Image(), 0), QRect());
    Screen().ShowSpaces = true;
    OutTextXY(100, 100, "   ");
    // ShowSpaces is reset before the check so a failure cannot leave it on for later tests.
    Screen().ShowSpaces = false;
    EXPECT_FALSE(InkBox(Image(), 0).isEmpty());
}

TEST_F(GraphicsPlane, ThickTextCoversTheThinTextGrownByTwoPixels) {
    SetColor(15);
    SetTextStyle(0, 0, 5);
    OutTextXYStyled(100, 100, "Dick", false);
    const QImage thin = Image().copy();
    const QRect thinBox = InkBox(thin, 0);
    SetBkColor(0);
    OutTextXYStyled(100, 100, "Dick", true);
    const QRect thickBox = InkBox(Image(), 0);
    // The thick box grows by about two pixels on the left, right and top, with one pixel of slack.
    EXPECT_NEAR(thickBox.left(), thinBox.left() - 2, 1);
    EXPECT_NEAR(thickBox.right(), thinBox.right() + 2, 1);
    EXPECT_NEAR(thickBox.top(), thinBox.top() - 2, 1);
    // Every fully lit pixel of the thin text is lit in the thick one.
    for (int y = thinBox.top(); y <= thinBox.bottom(); ++y)
        for (int x = thinBox.left(); x <= thinBox.right(); ++x)
            if ((thin.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) {
                // ASSERT stops at the first uncovered pixel instead of reporting thousands.
                ASSERT_EQ(host.Pixel(x, y), 0xFFFFFFu) << x << "," << y;
            }
}

class GraphicsPictures : public GraphicsPlane {
  protected:
    // The program folder becomes the temporary folder, converted with ToWindows1252. The picture
    // cache is cleared before the base SetUp so renderings kept from earlier tests cannot answer
    // these loads.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        SetProgramFolder(ToWindows1252(folder.path()) + '/');
        ClearPictureBitmapCache();
        GraphicsPlane::SetUp();
    }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile f(folder.filePath(name));
        // The file is closed when the QFile goes out of scope, before any load reads it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A 200x100 picture: red, with a blue square in its middle.
    static QByteArray Svg() {
        return "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' "
               "viewBox='0 0 200 100'><rect width='200' height='100' fill='#ff0000'/>"
               "<rect x='75' y='25' width='50' height='50' fill='#0000ff'/></svg>";
    }
    QTemporaryDir folder;
};

TEST_F(GraphicsPictures, LoadPictureBitmapRendersScaledShapedAndCached) {
    Write("bild.svg", Svg());
    Write("taste.emf", Svg()); // metafile names hold SVG
    QImage bitmap;
    // 100x50 logical is 225 x 112.5 pixels, and 112.5 rounds to even, 112. The blue square lies at
    // the centre (112, 56); the corner is red.
    EXPECT_TRUE(LoadPictureBitmap(bitmap, Qt::green, 100, 50, "bild.svg", false));
    EXPECT_EQ(bitmap.size(), QSize(225, 112)); // 112.5 rounds to even
    EXPECT_EQ(bitmap.pixel(112, 56) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(bitmap.pixel(3, 3) & 0xFFFFFF, 0xFF0000u);

    // Width 0 takes the picture's aspect ratio.
    EXPECT_TRUE(LoadPictureBitmap(bitmap, Qt::green, 0, 50, "TASTE.EMF", false));
    // With width 0 the width follows the 2:1 picture: 2 * 112 = 224.
    EXPECT_EQ(bitmap.size(), QSize(224, 112));

    // Into a square: narrowed to 2:1 with the background above and below, or stretched.
    EXPECT_TRUE(LoadPictureBitmap(bitmap, Qt::green, 100, 100, "bild.svg", false));
    // In a 225x225 square the 2:1 picture is 112 high and centred, so row 5 is background green.
    // When stretched, the picture fills the square and row 5 is red.
    EXPECT_EQ(bitmap.pixel(112, 5) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(bitmap.pixel(112, 112) & 0xFFFFFF, 0x0000FFu);
    EXPECT_TRUE(LoadPictureBitmap(bitmap, Qt::green, 100, 100, "bild.svg", true));
    EXPECT_EQ(bitmap.pixel(112, 5) & 0xFFFFFF, 0xFF0000u);

    // Loading again hands out the kept rendering.
    QImage again;
    LoadPictureBitmap(again, Qt::green, 100, 100, "bild.svg", true);
    // An equal cacheKey means the same image data was handed out again.
    EXPECT_EQ(again.cacheKey(), bitmap.cacheKey());

    // Missing or unreadable: the background only.
    Write("kaputt.png", "not a picture");
    for (const char* name : {"fehlt.svg", "kaputt.png", ""}) {
        EXPECT_FALSE(LoadPictureBitmap(bitmap, Qt::green, 10, 10, name, false)) << name;
        // Even on failure the bitmap has the asked size, 10 * 2.25 = 22.5, rounded to 22.
        EXPECT_EQ(bitmap.size(), QSize(22, 22)) << name; // 22.5 both ways
        EXPECT_EQ(InkBox(bitmap, 0x00FF00), QRect()) << name;
    }
}

TEST_F(GraphicsPictures, RasterPicturesKeepTheirTransparency) {
    QImage bmp(20, 10, QImage::Format_RGB32);
    bmp.fill(Qt::white); // bottom-left colour: see-through
    QPainter(&bmp).fillRect(5, 2, 10, 6, Qt::blue);
    ASSERT_TRUE(bmp.save(folder.filePath("finger.bmp")));
    QImage png(20, 10, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    QPainter(&png).fillRect(5, 2, 10, 6, Qt::blue);
    ASSERT_TRUE(png.save(folder.filePath("finger.png")));
    QImage jpg(20, 10, QImage::Format_RGB32);
    jpg.fill(Qt::white);
    ASSERT_TRUE(jpg.save(folder.filePath("finger.jpg")));

    QImage bitmap;
    for (const char* name : {"finger.bmp", "finger.png"}) {
        ASSERT_TRUE(LoadPictureBitmap(bitmap, Qt::green, 64, 32, name, true)) << name;
        // Near the bottom-left corner the green background shows through both BMP and PNG; the
        // blue centre stays.
        EXPECT_EQ(bitmap.pixel(2, bitmap.height() - 3) & 0xFFFFFF, 0x00FF00u) << name;
        EXPECT_EQ(bitmap.pixel(bitmap.width() / 2, bitmap.height() / 2) & 0xFFFFFF, 0x0000FFu)
            << name;
    }
    ASSERT_TRUE(LoadPictureBitmap(bitmap, Qt::green, 64, 32, "finger.jpg", true));
    // JPEG white is not keyed out, so the pixel stays near white, not green.
    EXPECT_GT(qRed(bitmap.pixel(10, 10)), 240); // JPEG is opaque
}

TEST_F(GraphicsPictures, DrawsBitmapsCopiedOrXoredAndRestoresTheBackBuffer) {
    SetFillStyle(1, 1);
    Bar(0, 0, 639, 479);
    const QImage plain = Image().copy();
    // The whole window is saved so any drawn area can be restored later.
    SaveToBackBuffer(QRect(0, 0, 1920, 1080));

    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter(&picture).fillRect(10, 5, 20, 10, Qt::yellow);
    // Black is made see-through, so the blue under it shows at (1, 1) and only the yellow block is
    // drawn.
    const QImage keyed = WithTransparentColour(picture, Qt::black);
    DrawPictureBitmap(100, 100, keyed);
    const QPoint at(ScaleX(100), ScaleY(100));
    EXPECT_EQ(host.Pixel(at.x() + 1, at.y() + 1), Rgb(Screen().Palette[1])); // see-through
    EXPECT_EQ(host.Pixel(at.x() + 15, at.y() + 8), 0xFFFF00u);

    // Restoring just the picture's rectangle returns the image to the plain bar.
    RestoreFromBackBuffer(QRect(at, picture.size()));
    EXPECT_EQ(Image(), plain);

    SetWriteMode(1);
    // In XOR mode the whole picture, black included, is combined, and a second draw undoes the
    // first.
    DrawPictureBitmap(100, 100, picture);
    EXPECT_NE(Image(), plain);
    DrawPictureBitmap(100, 100, picture);
    EXPECT_EQ(Image(), plain);
}

// The finger pictures are blended without a painter; the pixels must be the painter's, for every
// alpha over every background, also where the picture sticks out of the canvas.
TEST(PictureBitmapTest, BlendOntoDrawsExactlyWhatAPainterDraws) {
    // A fixed-seed linear congruential generator gives the same data on every run. Colour parts
    // are kept at or below alpha, so each pixel is valid premultiplied data.
    QImage picture(37, 29, QImage::Format_ARGB32_Premultiplied);
    quint32 seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // A see-through row, an opaque row, then every alpha mixed.
            const int a = y == 0                                         ? 0
                          : y == 1 || (y * picture.width() + x) % 3 == 0 ? 255
                                                                         : int(next() >> 24);
            const auto part = [&] { return a ? int(next() % (a + 1)) : 0; };
            picture.setPixel(x, y, qRgba(part(), part(), part(), a)); // premultiplied: at most a
        }
    // Placements cover inside, partly outside on each side, and wholly off the 70x45 canvas.
    const QPoint places[] = {{5, 7}, {-10, 3}, {40, -9}, {50, 30}, {-30, -20}, {90, 3}};
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
        for (const QPoint at : places) {
            QImage background(70, 45, format);
            for (int y = 0; y < background.height(); ++y)
                for (int x = 0; x < background.width(); ++x)
                    background.setPixel(x, y, 0xff000000u | (next() >> 8));
            QImage painted = background.copy(), blended = background.copy();
            QPainter(&painted).drawImage(at, picture);
            ASSERT_TRUE(BlendOnto(blended, at, picture));
            EXPECT_EQ(blended, painted) << "format " << format << " at " << at.x() << "," << at.y();
        }
    QImage small(10, 10, QImage::Format_RGB16);
    small.fill(Qt::red);
    const QImage before = small.copy();
    // For an RGB16 canvas BlendOnto returns false and leaves the canvas untouched.
    EXPECT_FALSE(BlendOnto(small, {0, 0}, picture));
    EXPECT_EQ(small, before);
}

TEST_F(GraphicsPictures, PictureCharactersOfTheFirst33AreDrawnAsPictures) {
    Write("block.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                       "<rect width='10' height='10' fill='#000000'/></svg>");
    // The list ties "219" to a black square picture; the byte "\xDB" is 219.
    auto picture = std::make_shared<Picture>();
    ASSERT_TRUE(picture->Load(folder.filePath("block.svg")));
    PictureList pictures;
    pictures.push_back({"219", picture});
    Start(1920, 1080, &pictures);
    SetColor(14);
    SetTextStyle(0, 0, 4);
    OutTextXY(100, 100, "\xDB");
    const QRect ink = InkBox(Image(), 0);
    const QFontMetrics fm(Screen().Font, &host.BackStore());
    // The picture fills one cell, the advance of 'A' by the font height, wholly in the text colour
    // 14 rather than its own black.
    EXPECT_EQ(ink.size(), QSize(fm.horizontalAdvance('A'), fm.height()));
    const QRgb yellow = Rgb(Screen().Palette[14]);
    EXPECT_EQ(CountColour(Image(), yellow, ink), ink.width() * ink.height());

    // The school-script font has no picture characters.
    const int id = QFontDatabase::addApplicationFont(ZELVORIN_PROGRAM_DIR "/bgi7/qkdosva.TTF");
    ASSERT_GE(id, 0);
    host.families = {"RUDEV", "VA DER IV"};
    // Start runs again with the picture list after the families change.
    Start(1920, 1080, &pictures);
    SetColor(14);
    SetTextStyle(5, 0, 4);
    ASSERT_EQ(Screen().Font.family(), kSchoolFontFamily);
    OutTextXY(100, 100, "\xDB");
    const QRect glyph = InkBox(Image(), 0);
    // With the school-script font, the glyph from the font is drawn, which leaves part of its box
    // unlit.
    EXPECT_LT(CountColour(Image(), yellow, glyph), glyph.width() * glyph.height());
    // The added font is removed so later tests do not see it.
    QFontDatabase::removeApplicationFont(id);
}
