/*
 * Hands out the screen's image only once ready; presenting reports damage.
 */
#include "ScreenFilmCanvas.h"

#include "screen/ScreenCanvas.h"

QImage* ScreenFilmCanvas::Image() {
    return CanvasReady() ? &CanvasImage() : nullptr;
}

void ScreenFilmCanvas::Present(const QRect& rect) {
    PresentDamage(rect);
}
