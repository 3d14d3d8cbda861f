#include "EditorRulerGeometry.h"

#include <algorithm>
#include <cmath>

namespace EditorRulerGeometry {

namespace {

// Far beyond any page; keeps damaged values from overflowing the pixel arithmetic.
constexpr double kLimit = 100000;

double Sane(double points) {
    return std::isfinite(points) ? std::clamp(points, -kLimit, kLimit) : 0.0;
}

int Pixels(double points) {
    return static_cast<int>(std::lround(points * 4.0 / 3.0));
}

double Points(int pixels) {
    return static_cast<double>(std::lround(pixels * 3.0 / 4.0));
}

} // namespace

int FirstMarkerLeft(double first) {
    return Pixels(Sane(first)) + 8;
}

int LeftMarkerLeft(double first, double left) {
    return Pixels(Sane(left) + Sane(first)) + 8;
}

int RightMarkerLeft(int rulerWidth, double right) {
    return rulerWidth - Pixels(Sane(right) + 12) - 6;
}

double FirstFromMarker(int firstMarkerLeft) {
    return Points(firstMarkerLeft + GrabOffset - TextStart);
}

double LeftFromMarker(int leftMarkerLeft, double first) {
    return Points(leftMarkerLeft + GrabOffset - TextStart) - Sane(first);
}

// The exact inverse of RightMarkerLeft. The classic form subtracts 24 instead of 18, which
// moved the right indent 6 points further out at every release of an unmoved marker.
double RightFromMarker(int rulerWidth, int rightMarkerLeft) {
    return Points(rulerWidth + GrabOffset - rightMarkerLeft - 2) - 18;
}

} // namespace EditorRulerGeometry
