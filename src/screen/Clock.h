#pragma once
// Every wait of the trainer goes through one clock, so tests can run waits without sleeping.
// The real clock blocks in Qt's event loop: windows stay alive and nothing spins.

#include <QObject>
#include <QPointer>

class Clock {
  public:
    virtual ~Clock() = default;
    // Waits about ms milliseconds while window events are handled. With wakeOnKey the wait
    // ends as soon as a key reaches the key buffer or an abort is requested.
    virtual void Sleep(double ms, bool wakeOnKey) = 0;
    // Sleep(ms, true), telling how long it slept: ms unless a key ended it earlier.
    double SleepUntilKey(double ms) {
        slept_ = ms;
        Sleep(ms, true);
        return slept_;
    }
    // Blocks until at least one event was handled (a key, a paint, a timer, a queued call).
    virtual void WaitForEvents() = 0;
    // Handles the events that are pending now, without blocking.
    virtual void ProcessPending() = 0;
    // A short pause while the program is in the background, so polling takes no whole core.
    virtual void BackgroundPause() = 0;

  protected:
    // Set by a Sleep that a key ended early: how long it slept.
    double slept_ = 0;
};

Clock& CurrentClock();
// Replaces the clock (tests); nullptr restores the real one.
void SetClock(Clock* clock);

// Blocks in the event loop; see Clock.
class EventLoopClock : public Clock {
  public:
    ~EventLoopClock() override { delete wakeReceiver_; }
    void Sleep(double ms, bool wakeOnKey) override;
    void WaitForEvents() override;
    void ProcessPending() override;
    void BackgroundPause() override;

  private:
    // Takes the timer events that end a Sleep's wait and ignores them: cheaper at every wake
    // than a QTimer and its signal. A child of the application, so it goes with the application
    // (and is made again for a new one) or with the clock, whichever ends first.
    QPointer<QObject> wakeReceiver_;
};
