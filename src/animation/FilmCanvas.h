#pragma once
// The surface an animation draws on: an image and a way to make a changed part visible.
#include <QImage>
#include <QRect>

class FilmCanvas {
  public:
    virtual ~FilmCanvas() = default;
    // Null when the surface is not there (yet).
    virtual QImage* Image() = 0;
    virtual void Present(const QRect& rect) = 0;
};
