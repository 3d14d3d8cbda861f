#pragma once
// What the text screen needs from the window it draws into. The main window implements it;
// tests use a plain host over an image.
#include <QImage>
#include <QRect>
#include <QStringList>

class ScreenHost {
  public:
    virtual ~ScreenHost() = default;
    // The back store: the whole client area as an RGB32 image of the client size.
    virtual QImage& BackStore() = 0;
    // Marks a damaged rectangle of the back store to be shown.
    virtual void Present(const QRect& rect) = 0;
    // Shows what was marked, now; called before every wait for events.
    virtual void Flush() {}
    // Families of the fonts installed at start-up, in installation order.
    virtual QStringList InstalledFontFamilies() const = 0;
    // Makes the back store match the client size (content is undefined afterwards).
    virtual void ResizeBackStore() = 0;
};
