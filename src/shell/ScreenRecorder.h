#pragma once
// With ZELVORIN_SCREEN_RECORD set, the screen's text rows, then its background colour numbers
// (one hex digit a cell), then the keys the trainer has read (two hex digits each, "+" before
// a special key), then the trainer's expected character and exercise kind, then the buttons of
// an open dialog are written to that file whenever the trainer waits for a key or a dialog
// opens, so end-to-end tests can read what the screen shows, what arrived and what a drill of
// random letters wants next.
#include "screen/InputState.h"

#include <QByteArray>
#include <QDialog>
#include <QObject>
#include <QPointer>

class ScreenRecorder : public QObject, public KeyWaitListener {
  public:
    // An empty path records nothing.
    explicit ScreenRecorder(QByteArray path);
    void BeforeKeyWait() override { Write(); }
    void KeyRead(unsigned char key, bool extended) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Write();

    QByteArray path_;
    QByteArray keysRead_;
    QPointer<QDialog> dialog_;
    bool dialogPainted_ = false;
};
