#pragma once
// The text screen's back store as the surface of an animation.
#include "FilmCanvas.h"

class ScreenFilmCanvas : public FilmCanvas {
  public:
    QImage* Image() override;
    void Present(const QRect& rect) override;
};
