#pragma once
// With ZELVORIN_SCREEN_RECORD set, the screen's text rows, then its background colour numbers
// (one hex digit a cell), then the keys the trainer has read (two hex digits each, "+" before
// a special key) are written to that file whenever the trainer waits for a key, so end-to-end
// tests can read what the screen shows and what arrived.
#include "screen/InputState.h"

#include <QByteArray>

class ScreenRecorder : public KeyWaitListener {
  public:
    explicit ScreenRecorder(QByteArray path) : path_(std::move(path)) {}
    void BeforeKeyWait() override;
    void KeyRead(unsigned char key, bool extended) override;

  private:
    QByteArray path_;
    QByteArray keysRead_;
};
