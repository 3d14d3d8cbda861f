#pragma once
// The drawing surface of the screen operations: the host's back store, and making a damaged
// part of it visible.
#include <QFontMetrics>
#include <QImage>
#include <QRect>

// The host is there and its back store has a size.
bool CanvasReady();
// The back store; only valid when CanvasReady().
QImage& CanvasImage();
QRect ClientRect();
// Presents the part of rect inside the client area.
void PresentDamage(const QRect& rect);
// Metrics of the screen's current font on the back store (96 dpi).
QFontMetrics CurrentFontMetrics();
