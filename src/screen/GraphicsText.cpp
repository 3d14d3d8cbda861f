/*
 * Draws text on the canvas at logical plane points, converting DOS bytes to Windows-1252 and
 * placing the text by the current justification. Place measures the converted text (school-font
 * text after shaping) and turns the anchor into a top-left corner in window pixels. OutTextXY then
 * draws either glyph by glyph, advancing in logical units and swapping in picture glyphs, or as
 * one run when graphics text drawing is off. A ReadablePen is built before drawing and lives until
 * the function returns. Each draw ends with PresentDamage on a padded rectangle.
 */
#include "GraphicsText.h"

#include "PictureGlyphs.h"
#include "PlaneGlyphs.h"
#include "ReadableText.h"
#include "ScreenCanvas.h"
#include "ScreenState.h"
#include "common/CodePage.h"
#include "printing/ShapeSchoolText.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// Picture characters below this index of the picture list are drawn as pictures in graphics text.
constexpr int kPlanePictureLimit = 33;
constexpr unsigned char kMiddleDot = 0xB7;

std::string Converted(const std::string& text) {
    std::string converted = text;
    DosToWindows(converted, Screen().AnsiTexts);
    return converted;
}

bool IsSchoolFont() {
    return Screen().Font.family().compare(kSchoolFontFamily, Qt::CaseInsensitive) == 0;
}

QChar Unicode(unsigned char c) {
    return QChar(static_cast<char16_t>(Windows1252ToUnicode(c)));
}

// Window pixels to logical units: 100 pixels on a 1280-pixel plane are 50 units. A plane width of
// zero or less gives 0 instead of dividing by it.
int LogicalWidth(int pixels) {
    const auto& s = Screen();
    if (s.PlaneWidth <= 0)
        return 0;
    return static_cast<int>(std::lrint(static_cast<double>(pixels) * 640.0 / s.PlaneWidth));
}

// Width in window pixels of text (already converted), glyph by glyph as it is drawn.
int PixelWidth(const QFontMetrics& fm, const std::string& text) {
    int width = 0;
    for (unsigned char c : text)
        width += fm.horizontalAdvance(Unicode(c));
    return width;
}

struct Placement {
    QPoint topLeft; // window pixels
    int width = 0, height = 0;
};

// Steps shared by the text operations: the point clamped, converted and justified by the
// measured text.
Placement Place(int x, int y, const std::string& converted) {
    const auto& s = Screen();
    // When y names the top edge (JustifyV 2), y 3 is pulled up to 0.
    if (s.JustifyV == 2 && y == 3)
        y = 0;
    // Negative coordinates are clamped to the plane's edge before scaling.
    x = std::max(x, 0);
    y = std::max(y, 0);
    ScalePoint(x, y);
    const QFontMetrics fm = CurrentFontMetrics();
    const std::string measured = IsSchoolFont() ? ShapeSchoolText(" VA", converted) : converted;
    Placement place;
    place.width = PixelWidth(fm, measured);
    place.height = fm.height();
    // JustifyH 1 centres on x and 2 right-aligns; JustifyV 0 puts the bottom on y, 1 the middle,
    // and 2 keeps y as the top. A text 80 pixels wide with JustifyH 1 starts 40 pixels left of x.
    if (s.JustifyH == 1)
        x -= place.width / 2;
    else if (s.JustifyH == 2)
        x -= place.width;
    if (s.JustifyV == 1)
        y -= place.height / 2;
    else if (s.JustifyV == 0)
        y -= place.height;
    place.topLeft = QPoint(x, y);
    return place;
}

// The glyph-by-glyph run of graphics text; returns the damaged rectangle.
QRect DrawGlyphRun(const std::string& original, QPoint pen) {
    auto& s = Screen();
    const std::string text = Converted(original);
    const QFontMetrics fm = CurrentFontMetrics();
    const bool schoolFont = IsSchoolFont();
    // Picture glyphs take the cell of an "A" in the current font, the width TextWidth640 gives a
    // single picture character.
    const QSize pictureCell(fm.horizontalAdvance(QLatin1Char('A')), fm.height());
    QRect damage(pen, QSize(0, fm.height()));
    QPainter p(&CanvasImage());
    p.setFont(s.Font);
    p.setPen(s.FontColor);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        const auto orig = static_cast<unsigned char>(original[i]);
        // Both the original and the converted byte decide the picture; the school font never draws
        // pictures.
        const int picture = schoolFont ? -1 : GlyphIndexFor(orig, ch);
        if (picture >= 0 && picture < kPlanePictureLimit) {
            const QRect cell(pen, pictureCell);
            // The painter is ended while ComposePlaneGlyph works on the image, because Qt allows
            // only one active painter per device. It is then reopened with the same font and pen.
            p.end();
            ComposePlaneGlyph(CanvasImage(), picture, cell, s.FontColor, s.XorMode);
            p.begin(&CanvasImage());
            p.setFont(s.Font);
            p.setPen(s.FontColor);
            damage |= cell;
            pen.rx() += pictureCell.width();
            continue;
        }
        const QPoint baseline(pen.x(), pen.y() + fm.ascent());
        // With ShowSpaces a space is drawn as a middle dot; without it a space draws nothing but
        // still advances.
        if (s.ShowSpaces && ch == ' ')
            p.drawText(baseline, QString(Unicode(kMiddleDot)));
        if (ch != ' ')
            p.drawText(baseline, QString(Unicode(ch)));
        const int start = pen.x();
        // The pen advances by the logical width of the original byte and is scaled back to pixels,
        // so spacing follows the 640 plane rather than the window font's advance.
        pen.setX(ScaleX(UnscaleX(pen.x()) + TextWidth640(std::string(1, original[i]))));
        damage |=
            QRect(start, pen.y(), std::max(pen.x() - start, fm.horizontalAdvance(Unicode(ch))) + 2,
                  fm.height());
    }
    return damage;
}

// The text as one run at a point, outside the graphics text drawing.
QRect DrawPlainRun(const std::string& converted, QPoint topLeft, int width) {
    const auto& s = Screen();
    const QFontMetrics fm = CurrentFontMetrics();
    QPainter p(&CanvasImage());
    p.setFont(s.Font);
    p.setPen(s.FontColor);
    p.drawText(QPoint(topLeft.x(), topLeft.y() + fm.ascent()), FromWindows1252(converted));
    return QRect(topLeft, QSize(width + 2, fm.height()));
}

void FillTextRect(const Placement& place) {
    const auto& s = Screen();
    if (s.BrushStyle == Qt::NoBrush)
        return;
    QPainter p(&CanvasImage());
    p.fillRect(QRect(place.topLeft, QSize(place.width + 1, place.height)),
               QBrush(s.BrushColor, s.BrushStyle));
}

} // namespace

void OutTextXY(int x, int y, const std::string& text, PlaneRect& bounds) {
    // Bounds are set before the early return, so an empty text or an unready canvas leaves an
    // empty rectangle at (x, y).
    bounds = PlaneRect{x, y, x, y};
    if (text.empty() || !CanvasReady())
        return;
    const auto& s = Screen();
    const std::string converted = Converted(text);
    const Placement place = Place(x, y, converted);
    // Without glyph drawing, a brush equal to the font colour means erasing: the run is drawn, its
    // rectangle is then filled with the brush, and ReadablePen is given the font colour.
    const bool erasing = !s.GraphicsTextDrawing && s.BrushColor == s.FontColor;
    const ReadablePen pen(text, QRect(place.topLeft, QSize(place.width, place.height)),
                          erasing ? std::optional<QColor>(s.FontColor) : std::nullopt);
    QRect damage;
    if (s.GraphicsTextDrawing) {
        damage = DrawGlyphRun(text, place.topLeft);
    } else {
        damage = DrawPlainRun(converted, place.topLeft, place.width);
        if (s.BrushColor == s.FontColor)
            FillTextRect(place);
    }
    // Italic and script glyphs reach a little beyond their advance.
    PresentDamage(damage.adjusted(-4, -2, 4, 2));
    const QPoint end = place.topLeft + QPoint(place.width, place.height);
    // The justified window rectangle is converted back to logical units for the caller.
    bounds = PlaneRect{UnscaleX(place.topLeft.x()), UnscaleY(place.topLeft.y()), UnscaleX(end.x()),
                       UnscaleY(end.y())};
}

void OutTextXY(int x, int y, const std::string& text) {
    PlaneRect bounds;
    OutTextXY(x, y, text, bounds);
}

void OutTextXYStyled(int x, int y, const std::string& text, bool thick) {
    if (text.empty() || !CanvasReady())
        return;
    const auto& s = Screen();
    const std::string converted = Converted(text);
    const Placement place = Place(x, y, converted);
    const ReadablePen pen(text, QRect(place.topLeft, QSize(place.width, place.height)));
    // Damage starts as the measured rectangle plus one pixel, so that area is presented whichever
    // branch draws.
    QRect damage(place.topLeft, QSize(place.width + 1, place.height));
    if (!thick) {
        damage |= s.GraphicsTextDrawing ? DrawGlyphRun(text, place.topLeft)
                                        : DrawPlainRun(converted, place.topLeft, place.width);
    } else if (s.GraphicsMode) {
        // The outline shifted by -2..+2 pixels both ways; filled with the winding rule the 25
        // copies make one shape, the text thickened by 2 pixels all round.
        const QFontMetrics fm = CurrentFontMetrics();
        QPainterPath glyphs;
        glyphs.addText(QPointF(place.topLeft.x(), place.topLeft.y() + fm.ascent()), s.Font,
                       FromWindows1252(converted));
        QPainterPath thickened;
        thickened.setFillRule(Qt::WindingFill);
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                thickened.addPath(glyphs.translated(dx, dy));
        QPainter p(&CanvasImage());
        p.fillPath(thickened, s.FontColor);
        damage |= thickened.boundingRect().toAlignedRect();
    } else {
        // Thick text outside graphics mode is drawn as a plain run and then covered by the brush
        // fill, unless there is no brush.
        damage |= DrawPlainRun(converted, place.topLeft, place.width);
        FillTextRect(place);
    }
    PresentDamage(damage.adjusted(-3, -3, 3, 3));
}

int TextWidth640(const std::string& text) {
    // The plane rectangle is refreshed first, so LogicalWidth scales by the current plane width.
    UpdatePlaneRect();
    const std::string converted = Converted(text);
    const QFontMetrics fm = CurrentFontMetrics();
    // Any other text sums the width of each byte, each rounded to logical units on its own, the
    // same steps DrawGlyphRun advances by.
    if (converted.size() == 1 && GlyphIndexFor(static_cast<unsigned char>(text[0]),
                                               static_cast<unsigned char>(converted[0])) >= 0)
        return LogicalWidth(fm.horizontalAdvance(QLatin1Char('A')));
    int width = 0;
    for (unsigned char c : converted)
        width += LogicalWidth(fm.horizontalAdvance(Unicode(c)));
    return width;
}

// The text is ignored; only the current font's metrics count.
int TextAscent(const std::string& /*text*/) {
    return CurrentFontMetrics().ascent();
}
