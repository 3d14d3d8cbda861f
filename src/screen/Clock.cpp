/*
 * Routes every wait through a replaceable clock whose real version blocks inside Qt's event loop.
 * Sleep flushes the screen and then arms a one-shot precise timer on a hidden receiver. It keeps
 * waiting for events until the deadline passes or, when asked, until a key is waiting.
 */
#include "Clock.h"

#include "InputState.h"
#include "ScreenHost.h"
#include "ScreenState.h"
#include "WaitState.h"

#include <QBasicTimer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <thread>

namespace {
// The screen is on the monitor before the trainer waits.
void FlushScreen() {
    if (ScreenHost* host = Screen().Host)
        host->Flush();
}
} // namespace

Clock& CurrentClock() {
    // The real clock lives for the whole program. A replaced clock is not owned here and must
    // outlive its use.
    static EventLoopClock real;
    Clock* replaced = Timing().ReplacedClock;
    return replaced ? *replaced : real;
}

void SetClock(Clock* clock) {
    Timing().ReplacedClock = clock;
}

void EventLoopClock::Sleep(double ms, bool wakeOnKey) {
    if (ms <= 0)
        return;
    // Without an application object there is no event loop, so it falls back to a plain thread
    // sleep.
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(ms * 1000)));
        return;
    }
    QDeadlineTimer deadline(std::chrono::microseconds(static_cast<long long>(ms * 1000)),
                            Qt::PreciseTimer);
    if (!wakeReceiver_)
        wakeReceiver_ = new QObject(QCoreApplication::instance());
    QBasicTimer wake;
    FlushScreen();
    while (!deadline.hasExpired()) {
        if (wakeOnKey && Input().KeyWaiting()) {
            // Records the time already slept for SleepUntilKey: a 500 ms sleep with 320 ms left
            // gives 180.
            slept_ = ms - static_cast<double>(deadline.remainingTimeNSecs()) / 1e6;
            return;
        }
        // The timer makes the blocking processEvents wake by the deadline even when no other event
        // arrives. It is at least 1 ms, so it never starts at zero.
        wake.start(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())),
                   Qt::PreciseTimer, wakeReceiver_);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void EventLoopClock::WaitForEvents() {
    FlushScreen();
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void EventLoopClock::ProcessPending() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void EventLoopClock::BackgroundPause() {
    // Pauses only for a GUI application that is not the active one.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
        QGuiApplication::applicationState() != Qt::ApplicationActive)
        Sleep(1, true);
}
