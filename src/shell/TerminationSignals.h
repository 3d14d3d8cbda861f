#pragma once
// SIGINT and SIGTERM end the program the way a close does: the signal handler only writes a
// byte into a socket pair, and the event loop calls the given function when it arrives. A
// second signal after that ends the process at once.
#include <QObject>
#include <functional>

class QSocketNotifier;

class TerminationSignals : public QObject {
  public:
    explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;

  private:
    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
    int fds_[2] = {-1, -1};
};
