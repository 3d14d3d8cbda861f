/*
 * Maps the logical 640x480 plane onto the largest centred 4:3 rectangle of the canvas, and stores
 * that rectangle in Screen()'s plane fields. It converts points and sizes in both directions. Each
 * public Scale and Unscale call refreshes the rectangle from the canvas size first, so a resize
 * takes effect on the next call. Without a ready canvas, the last stored plane is used.
 */
#include "PlaneCoordinates.h"

#include "ScreenCanvas.h"
#include "ScreenState.h"

#include <cmath>

int RoundEven(double v) {
    // lrint rounds to nearest with ties to even in the default rounding mode, so 2.5 gives 2 and
    // 3.5 gives 4.
    return static_cast<int>(std::lrint(v));
}

QRect PlaneRectFor(int w, int h) {
    if (w <= 0 || h <= 0)
        return QRect(0, 0, 0, 0);
    // Integer cross-multiplication avoids float ties on exact 4:3 sizes.
    if (static_cast<long long>(w) * 480 > static_cast<long long>(h) * 640) {
        int width = static_cast<int>(static_cast<long long>(h) * 640 / 480);
        int margin = (w - width) / 2;
        return QRect(margin, 0, width, h);
    }
    int height = static_cast<int>(static_cast<long long>(w) * 480 / 640);
    int margin = (h - height) / 2;
    return QRect(0, margin, w, height);
}

void UpdatePlaneRect() {
    auto& s = Screen();
    if (!CanvasReady())
        return;
    const QSize client = CanvasImage().size();
    const QRect plane = PlaneRectFor(client.width(), client.height());
    s.PlaneLeft = plane.left();
    s.PlaneTop = plane.top();
    s.PlaneWidth = plane.width();
    s.PlaneHeight = plane.height();
}

namespace {

// With the plane as last updated.
int ScaledX(int x) {
    const auto& s = Screen();
    // For example, with plane width 800 and left 100, x = 320 gives 400 + 100 = 500.
    return RoundEven(static_cast<double>(x) * s.PlaneWidth / 640.0) + s.PlaneLeft;
}

int ScaledY(int y) {
    const auto& s = Screen();
    return RoundEven(static_cast<double>(y) * s.PlaneHeight / 480.0) + s.PlaneTop;
}

} // namespace

int ScaleX(int x) {
    UpdatePlaneRect();
    return ScaledX(x);
}

int ScaleY(int y) {
    UpdatePlaneRect();
    return ScaledY(y);
}

int UnscaleX(int x) {
    UpdatePlaneRect();
    const auto& s = Screen();
    if (s.PlaneWidth <= 0)
        return 0;
    // The inverse of ScaledX: 500 gives (500 − 100)·640/800 = 320. A zero-width plane gives 0.
    return RoundEven(static_cast<double>(x - s.PlaneLeft) * 640.0 / s.PlaneWidth);
}

int UnscaleY(int y) {
    UpdatePlaneRect();
    const auto& s = Screen();
    if (s.PlaneHeight <= 0)
        return 0;
    return RoundEven(static_cast<double>(y - s.PlaneTop) * 480.0 / s.PlaneHeight);
}

void ScalePoint(int& x, int& y) {
    UpdatePlaneRect(); // once for both: the finger's every step scales several points
    x = ScaledX(x);
    y = ScaledY(y);
}

void UnscalePoint(int& x, int& y) {
    x = UnscaleX(x);
    y = UnscaleY(y);
}

void ScaleSize(int& w, int& h) {
    UpdatePlaneRect();
    const auto& s = Screen();
    // Sizes are scaled without the plane offsets, so 640x480 becomes the plane's own size.
    w = RoundEven(static_cast<double>(w) * s.PlaneWidth / 640.0);
    h = RoundEven(static_cast<double>(h) * s.PlaneHeight / 480.0);
}

void ScaleRect(const PlaneRect& source, PlaneRect& destination) {
    PlaneRect r = source;
    // Both corners are scaled as points, so the resulting width can differ by a pixel from
    // ScaleSize of the same width.
    ScalePoint(r.Left, r.Top);
    ScalePoint(r.Right, r.Bottom);
    destination = r;
}
