#pragma once
// With ZELVORIN_SCREEN_RECORD set, the screen's text rows and then its background colour
// numbers (one hex digit a cell) are written to that file whenever the trainer waits for a
// key, so end-to-end tests can read what the screen shows.
#include "screen/InputState.h"

#include <QByteArray>

class ScreenRecorder : public KeyWaitListener {
  public:
    explicit ScreenRecorder(QByteArray path) : path_(std::move(path)) {}
    void BeforeKeyWait() override;

  private:
    QByteArray path_;
};
