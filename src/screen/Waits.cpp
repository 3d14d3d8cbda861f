#include "Waits.h"

#include "Clock.h"
#include "InputState.h"
#include "KeyInput.h"
#include "WaitState.h"

#include <cmath>

namespace {
// Waits `slices` times `sliceMs`, ending early when a key arrives if stopOnKey: one blocking
// wait for the whole span, since the clock's sleep already wakes on a key; slices of a few
// milliseconds would wake the program hundreds of times a second while the fingers move.
void SlicedWait(int slices, int sliceMs, bool stopOnKey) {
    if (stopOnKey && KeyPressed())
        return;
    CurrentClock().Sleep(static_cast<double>(slices) * sliceMs, stopOnKey);
}
} // namespace

double& SpeedFactor() {
    return Timing().SpeedFactor;
}

bool& SpeedActive() {
    return Timing().SpeedActive;
}

void ResetShortDelays() {
    Timing().ShortDelayCounter = 0;
}

namespace {

// What one DelayMs(x) sleeps: the program speed applied, then one blocking wait of `sleep`
// milliseconds (ended by a key when byKey); 0 for the shortest waits, which only count.
struct WaitSpan {
    double x = 0;
    double sleep = 0;
    bool byKey = false;
};

WaitSpan SpanOf(double x) {
    const auto& t = Timing();
    if (x >= 100)
        x = 2 * x;
    if (t.SpeedActive) {
        const double f = t.SpeedFactor;
        if (x <= 25)
            x = x * f;
        else if (x <= 90)
            x = f > 10 ? x * 10 : x * f;
    }
    if (x < 0.02)
        x = 0.02;
    const long r = std::lrint(x);
    WaitSpan span{x, 0, false};
    if (x >= 1000)
        span = {x, 50.0 * static_cast<double>(r / 100), true};
    else if (x >= 100)
        span = {x, 8.0 * static_cast<double>(r / 16), true};
    else if (x > 10)
        span = {x, 4.0 * static_cast<double>(r / 8), true};
    else if (x >= 1)
        span = {x, static_cast<double>(r), false}; // short waits never end early
    return span;
}

// The bookkeeping after a wait of x: polls start over, very short waits are counted.
void AfterWait(double x) {
    auto& t = Timing();
    // A wait counts as a poll that found something: KeyPressed's idle pause starts over.
    if (x >= 1)
        Input().IdlePolls = 0;
    if (x <= 1) {
        ++t.ShortDelayCounter;
        if (t.ShortDelayCounter >= std::lrint(2 / x))
            t.ShortDelayCounter = 0;
    }
    PumpMessages(false);
}

} // namespace

void DelayMs(double ms) {
    const WaitSpan span = SpanOf(ms);
    if (span.byKey)
        SlicedWait(1, static_cast<int>(span.sleep), true);
    else if (span.sleep >= 1)
        CurrentClock().Sleep(span.sleep, false);
    else if (Timing().ShortDelayCounter == 0)
        CurrentClock().Sleep(1, false);
    AfterWait(span.x);
}

void DelayMsUntilKey(int times, double ms) {
    const WaitSpan span = SpanOf(ms);
    if (!span.byKey) {
        for (int i = 0; i < times && !KeyPressed(); ++i)
            DelayMs(ms);
        return;
    }
    // One blocking wait for all of them: it ends on a key just as each of them would.
    SlicedWait(times, static_cast<int>(span.sleep), true);
    AfterWait(span.x);
}

bool DelayMsUntilKeyThen(int times, double ms, int thenTimes, double thenMs) {
    const WaitSpan first = SpanOf(ms), then = SpanOf(thenMs);
    if (!first.byKey || !then.byKey) {
        DelayMsUntilKey(times, ms);
        if (KeyPressed())
            return true;
        DelayMsUntilKey(thenTimes, thenMs);
        return false;
    }
    if (KeyPressed()) {
        AfterWait(first.x);
        return true;
    }
    const double firstMs = times * first.sleep;
    const double slept = CurrentClock().SleepUntilKey(firstMs + thenTimes * then.sleep);
    AfterWait(then.x);
    return slept < firstMs && KeyPressed();
}

void DelayByKey(double msIfKey, double msOtherwise) {
    DelayMs(KeyPressed() ? msIfKey : msOtherwise);
}
