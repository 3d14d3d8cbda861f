#pragma once
// SIGINT and SIGTERM for the command-line tools: the handler only notes the request and wakes
// Qt's event loop through a pipe; the tool stops at its next check, so playback is stopped and
// temporary files are removed as on any other end.
#include <QObject>

class QSocketNotifier;

class StopSignals : public QObject {
    Q_OBJECT
  public:
    // Installs the handlers for the lifetime of the object (one at a time).
    StopSignals();
    ~StopSignals() override;

    static bool Requested();

  signals:
    void Stop();

  private:
    QSocketNotifier* notifier_ = nullptr;
};
