#pragma once
// The logical 640x480 plane and window pixels. The plane is the largest centred 4:3 rectangle of
// the client area, taken anew from the current client size by every conversion, so drawing after
// a resize is already right. Rounding is to nearest, ties to even; nothing is clamped.

#include <QRect>

// Round to nearest, ties to even: the rounding of every conversion between plane and pixels.
int RoundEven(double v);
// The largest centred 4:3 rectangle of a client area.
QRect PlaneRectFor(int clientWidth, int clientHeight);

// A rectangle by its corners, as the trainer passes them (right and bottom are not inclusive).
struct PlaneRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const PlaneRect&) const = default;
};

// Records the plane rectangle of the current client size in the screen state.
void UpdatePlaneRect();

void ScalePoint(int& x, int& y);
void UnscalePoint(int& x, int& y);
void ScaleSize(int& w, int& h);
void ScaleRect(const PlaneRect& source, PlaneRect& destination);

// One coordinate each way (x with the width, y with the height).
int ScaleX(int x);
int ScaleY(int y);
int UnscaleX(int x);
int UnscaleY(int y);
