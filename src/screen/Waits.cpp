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

void DelayMs(double x) {
    auto& t = Timing();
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
    if (x >= 1000) {
        SlicedWait(50, static_cast<int>(r / 100), true);
    } else if (x >= 100) {
        SlicedWait(8, static_cast<int>(r / 16), true);
    } else if (x > 10) {
        SlicedWait(4, static_cast<int>(r / 8), true);
    } else if (x >= 1) {
        // Short waits never end early; one blocking wait instead of r polls.
        CurrentClock().Sleep(static_cast<double>(r), false);
    } else if (t.ShortDelayCounter == 0) {
        CurrentClock().Sleep(1, false);
    }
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

void DelayByKey(double msIfKey, double msOtherwise) {
    DelayMs(KeyPressed() ? msIfKey : msOtherwise);
}
