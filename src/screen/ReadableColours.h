#pragma once
// How well a text colour reads on its background (the WCAG contrast ratio), and the nearest
// colour of the same hue that reads well enough. One rule for every text the screen draws.
#include <QColor>

// Relative luminance 0..1 of an sRGB colour.
double RelativeLuminance(const QColor& colour);

// Contrast ratio 1..21 between two colours, whichever is lighter.
double ContrastRatio(const QColor& a, const QColor& b);

// Ratio a text needs: 3:1 from this many plane pixels of text height, 4.5:1 below.
constexpr int kLargeTextHeight = 28;
double RequiredContrast(int textHeightInPlanePixels);

// The text colour unchanged when it already reaches the ratio; otherwise the same hue and
// saturation made darker or lighter, whichever needs the smaller step to reach it (black or
// white when neither can).
QColor ReadableOn(const QColor& text, const QColor& background, double ratio);
