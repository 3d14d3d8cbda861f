#include "BackBuffer.h"

#include "ScreenCanvas.h"
#include "ScreenState.h"

namespace {

TiledImage& Buffer() {
    TiledImage& buffer = Screen().BackBuffer;
    // The screen may have been resized since InitScreen made the buffer.
    if (buffer.size() != CanvasImage().size())
        buffer = TiledImage(CanvasImage().size(), qRgb(0, 0, 0));
    return buffer;
}

} // namespace

void SaveToBackBuffer(const QRect& rect) {
    if (!CanvasReady())
        return;
    Buffer().Store(CanvasImage(), rect);
}

void RestoreFromBackBuffer(const QRect& rect) {
    if (!CanvasReady())
        return;
    Buffer().CopyTo(CanvasImage(), rect);
    PresentDamage(rect.normalized());
}
