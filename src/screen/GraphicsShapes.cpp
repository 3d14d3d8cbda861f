/*
 * Draws filled bars, outlines, lines and arcs on the canvas back store, converting logical 640x480
 * coordinates to window pixels with ScaleX and ScaleY. Each shape opens its painter in an inner
 * scope, so painting has ended before PresentDamage shows the changed area. Strokes use the pen
 * built by PreparePen and report a rectangle grown for the pen width. Nothing is drawn while the
 * canvas is not ready.
 */
#include "GraphicsShapes.h"

#include "PlaneCoordinates.h"
#include "ScreenCanvas.h"
#include "ScreenState.h"

#include <QPainter>
#include <algorithm>
#include <utility>

namespace {

// A painter on the back store with the current pen, in XOR when the write mode says so.
void PreparePen(QPainter& p) {
    const auto& s = Screen();
    QPen pen(s.PenColor);
    pen.setStyle(s.PenDashed ? Qt::DashLine : Qt::SolidLine);
    // A width of 0 or 1 becomes a cosmetic one-pixel pen, which stays one pixel wide under any
    // painter transform; wider pens get round caps and joins.
    if (s.PenWidth <= 1) {
        pen.setCosmetic(true);
        pen.setWidth(1);
    } else {
        pen.setWidth(s.PenWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (s.XorMode)
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
}

// The damaged area of a stroke along rect.
QRect StrokeDamage(const QRect& rect) {
    // Half the pen width plus 2 pixels on each side, so a pen 5 pixels wide grows the rectangle by
    // 4 all round.
    const int grow = Screen().PenWidth / 2 + 2;
    return rect.normalized().adjusted(-grow, -grow, grow, grow);
}

} // namespace

void Bar(int x1, int y1, int x2, int y2) {
    auto& s = Screen();
    if (!CanvasReady())
        return;
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // Corners are inclusive, so the exclusive edges lie one past x2 and y2; a bar from 0 to 639 is
    // 640 wide.
    const int right = x2 + 1, bottom = y2 + 1;
    const bool wide = right - x1 > 600, tall = bottom - y1 > 400;
    int left = ScaleX(x1), top = ScaleY(y1);
    int windowRight = ScaleX(right), windowBottom = ScaleY(bottom);
    const QRect client = ClientRect();
    // Bars wider than 600 that touch row 0 or 1, or reach y2 478 or more, stretch to the window's
    // top or bottom; the sides stretch for bars wider than 600 or taller than 400. Bar(0, 0, 639,
    // 479) thus fills the whole client area.
    if (y1 <= 1 && wide)
        top = 0;
    if (bottom >= 479 && wide)
        windowBottom = client.height();
    if (x1 <= 1 && (tall || wide))
        left = 0;
    if (right >= 639 && (tall || wide))
        windowRight = client.width();
    const QRect area(left, top, windowRight - left, windowBottom - top);
    // Fill pattern 100 (no brush), or a bar that scales to no pixels, draws nothing.
    if (area.isEmpty() || s.BrushStyle == Qt::NoBrush)
        return;
    {
        QPainter p(&CanvasImage());
        p.fillRect(area, QBrush(s.BrushColor, s.BrushStyle));
    }
    PresentDamage(area);
}

void Rectangle(int x1, int y1, int x2, int y2) {
    if (!CanvasReady())
        return;
    const QRect r =
        QRect(QPoint(ScaleX(x1), ScaleY(y1)), QPoint(ScaleX(x2), ScaleY(y2))).normalized();
    {
        QPainter p(&CanvasImage());
        PreparePen(p);
        // Outline through the converted corners, the right and bottom one pixel further out.
        p.drawRect(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1));
    }
    PresentDamage(StrokeDamage(r));
}

void Line(int x1, int y1, int x2, int y2) {
    if (!CanvasReady())
        return;
    const QPoint a(ScaleX(x1), ScaleY(y1)), b(ScaleX(x2), ScaleY(y2));
    {
        QPainter p(&CanvasImage());
        PreparePen(p);
        p.drawLine(a, b);
    }
    PresentDamage(StrokeDamage(QRect(a, b)));
}

void Arc(int x, int y, int startAngle, int endAngle, int radius) {
    Ellipse(x, y, startAngle, endAngle, radius, radius);
}

void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
    if (startAngle == endAngle || !CanvasReady())
        return;
    // Negative angles get 360 added once. A span of zero or less wraps forward, so an arc from 270
    // to 90 sweeps 180 degrees counter-clockwise through 0.
    if (startAngle < 0)
        startAngle += 360;
    if (endAngle < 0)
        endAngle += 360;
    int span = endAngle - startAngle;
    if (span <= 0)
        span += 360;
    const QRect box = QRect(QPoint(ScaleX(x - xRadius), ScaleY(y - yRadius)),
                            QPoint(ScaleX(x + xRadius), ScaleY(y + yRadius)))
                          .normalized();
    {
        QPainter p(&CanvasImage());
        PreparePen(p);
        // Qt counts angles in sixteenths of a degree, counter-clockwise from 3 o'clock.
        p.drawArc(QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1), startAngle * 16,
                  span * 16);
    }
    PresentDamage(StrokeDamage(box));
}
