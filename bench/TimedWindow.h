#pragma once
// The main window, telling when it has painted (latency benchmarks).
#include "TForm_dos.h"

#include <functional>

class TimedWindow : public TForm_dos {
  public:
    using TForm_dos::TForm_dos;
    std::function<void()> painted;

  protected:
    void paintEvent(QPaintEvent* event) override {
        TForm_dos::paintEvent(event);
        if (painted)
            painted();
    }
};
