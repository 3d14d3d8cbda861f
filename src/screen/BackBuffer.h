#pragma once
// The back buffer of the graphics plane: a window-sized image that keeps what lies under
// pictures which move (fingers, bells), so they can be erased by copying it back.
#include <QRect>

// Copies a window-pixel rectangle of the screen into the same place of the back buffer.
void SaveToBackBuffer(const QRect& rect);
// Copies it back onto the screen (plain copy, whatever the write mode).
void RestoreFromBackBuffer(const QRect& rect);
