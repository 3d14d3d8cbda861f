#pragma once
// Pictures that stand in for characters (frame lines, shade blocks): rendered once per screen
// initialisation at cell size and composed into cells in the text colour.
#include <QColor>
#include <QImage>
#include <array>

// Renders every picture of the screen's picture list at cell size (Screen().Glyphs).
void BuildGlyphBitmaps();
// Index into Screen().Glyphs of the picture for a byte, or -1. A picture is named by the
// byte's decimal code ("218") or by the character itself.
int GlyphIndexFor(unsigned char original, unsigned char converted);
// Composes glyph `index` into the cell at (x, y) of the image: the picture in `color`, the rest
// of the cell keeps what was there. Returns the rectangle touched.
QRect ComposeGlyph(QImage& target, int index, int x, int y, const QColor& color);
