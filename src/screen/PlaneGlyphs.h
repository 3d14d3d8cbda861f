#pragma once
// Picture characters in graphics text: the picture at the size of the current font's "A" by
// "Äg", rendered once per size and kept, then composed in the text colour.
#include <QColor>
#include <QImage>
#include <QRect>

// Composes picture `index` of the screen's picture list into cell: the picture in colour, the
// rest of the cell as it was (with xorMode, XORed onto the screen instead).
void ComposePlaneGlyph(QImage& target, int index, const QRect& cell, const QColor& colour,
                       bool xorMode);
// Drops the rendered sizes (the picture list changed).
void ClearPlaneGlyphs();
