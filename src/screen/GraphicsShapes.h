#pragma once
// Bars, rectangles, lines and arcs on the logical 640x480 plane, with the pen and brush that
// GraphicsStyles set. Corners are inclusive logical coordinates.

// A filled rectangle; corners may come in any order. A bar that reaches the plane's edges is
// stretched to the window's edges, so the margins beside the plane are filled too.
void Bar(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Line(int x1, int y1, int x2, int y2);
// Arcs run counter-clockwise from startAngle to endAngle, in degrees from 3 o'clock; equal angles
// draw nothing.
void Arc(int x, int y, int startAngle, int endAngle, int radius);
void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);
