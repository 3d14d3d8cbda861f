#pragma once
// Where the ruler's indent markers sit for a paragraph's indents and back. Indents are points
// (as ParagraphIndents), marker positions the left edges of the markers in ruler pixels, at 96
// pixels per inch (4/3 pixel per point). The text starts 12 pixels into the ruler.
namespace EditorRulerGeometry {

constexpr int MarkerWidth = 9;
// Dragging holds a marker by its middle: position + offset is the mouse position.
constexpr int GrabOffset = MarkerWidth / 2;
// The text area's default tab stop distance; the ruler shows a mark at every stop.
constexpr int TabStopPixels = 80;
constexpr int TextStart = 12;
// The ruler line's distance from either side of the ruler.
constexpr int LineInset = 4;

int FirstMarkerLeft(double first);
int LeftMarkerLeft(double first, double left);
int RightMarkerLeft(int rulerWidth, double right);

double FirstFromMarker(int firstMarkerLeft);
// Relative to the first line, as the left indent is.
double LeftFromMarker(int leftMarkerLeft, double first);
double RightFromMarker(int rulerWidth, int rightMarkerLeft);

} // namespace EditorRulerGeometry
