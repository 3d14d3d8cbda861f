#pragma once
// Test doubles for the screen: a host over a plain image and a clock that does not sleep.
#include "screen/Clock.h"
#include "screen/ScreenHost.h"

#include <QCoreApplication>
#include <QImage>

class ImageHost : public ScreenHost {
  public:
    ImageHost(int w, int h) : size_(w, h) {}
    QImage& BackStore() override { return image_; }
    void Present(const QRect& rect) override { presented |= rect; }
    QStringList InstalledFontFamilies() const override { return families; }
    void ResizeBackStore() override {
        image_ = QImage(size_, QImage::Format_RGB32);
        image_.fill(Qt::black);
        image_.setDotsPerMeterX(3780);
        image_.setDotsPerMeterY(3780);
    }
    void SetSize(int w, int h) { size_ = QSize(w, h); }
    QRgb Pixel(int x, int y) const { return image_.pixel(x, y) & 0xFFFFFF; }

    QStringList families;
    QRect presented;

  private:
    QSize size_;
    QImage image_;
};

// Counts the time waited instead of waiting; pending events are still handled.
class CountingClock : public Clock {
  public:
    void Sleep(double ms, bool) override {
        slept += ms;
        ++sleeps;
        QCoreApplication::processEvents();
    }
    void WaitForEvents() override {
        ++waits;
        QCoreApplication::processEvents();
    }
    void ProcessPending() override { QCoreApplication::processEvents(); }
    void BackgroundPause() override { ++pauses; }
    double slept = 0;
    int sleeps = 0;
    int waits = 0;
    int pauses = 0;
};

// Installs a clock for the lifetime of a scope.
struct ClockScope {
    explicit ClockScope(Clock* c) { SetClock(c); }
    ~ClockScope() { SetClock(nullptr); }
};
