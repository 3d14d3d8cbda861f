#pragma once
// The main window, telling when it has shown the screen: painted or flushed (latency benchmarks).
#include "TForm_dos.h"

#include <functional>

class TimedWindow : public TForm_dos {
  public:
    using TForm_dos::TForm_dos;
    std::function<void()> painted;

  protected:
    void ScreenShown() override {
        if (painted)
            painted();
    }
};
