/*
 * Wraps the host's back store; CanvasImage dereferences Host unchecked, so every other function
 * here tests CanvasReady first.
 */
#include "ScreenCanvas.h"

#include "ScreenHost.h"
#include "ScreenState.h"

bool CanvasReady() {
    const auto& s = Screen();
    return s.Host != nullptr && !s.Host->BackStore().isNull();
}

QImage& CanvasImage() {
    return Screen().Host->BackStore();
}

QRect ClientRect() {
    return CanvasReady() ? CanvasImage().rect() : QRect();
}

void PresentDamage(const QRect& rect) {
    if (!CanvasReady())
        return;
    // Clipping keeps Present within the image; no overlap presents nothing.
    const QRect visible = rect.intersected(CanvasImage().rect());
    if (!visible.isEmpty())
        Screen().Host->Present(visible);
}

QFontMetrics CurrentFontMetrics() {
    return QFontMetrics(Screen().Font, CanvasReady() ? &CanvasImage() : nullptr);
}
