#pragma once
// Text on the logical 640x480 plane: at a point, justified, optionally thickened. In graphics
// mode text goes glyph by glyph and the pen advances in logical units, so spacing is the same at
// every window size. Picture characters 0 to 32 of the picture list are drawn as pictures.
#include "PlaneCoordinates.h"

#include <string>

// Draws text at logical (x, y) with the current justification; bounds receives the logical
// rectangle of the text ((x, y) as an empty rectangle for an empty text).
void OutTextXY(int x, int y, const std::string& text, PlaneRect& bounds);
void OutTextXY(int x, int y, const std::string& text);
// As OutTextXY; thick draws the text thickened by 2 pixels in every direction.
void OutTextXYStyled(int x, int y, const std::string& text, bool thick);

// Width of text in logical units (a single picture character counts as wide as "A").
int TextWidth640(const std::string& text);
// Ascent of the current font in window pixels.
int TextAscent(const std::string& text);

// The school-script font, whose texts are measured after shaping.
inline constexpr const char* kSchoolFontFamily = "VA DER IV";
