#include "Waits.h"

#include "Clock.h"
#include "KeyInput.h"
#include "ScreenHost.h"
#include "ScreenState.h"

#include <cmath>

namespace {
int shortDelayCounter = 0;

// Reading one pixel forced pending drawing to complete on the original platform; our drawing
// is already complete, so this only keeps the waits' shape.
void SettleDrawing() {}

// Waits `slices` times `sliceMs`, ending early when a key arrives if stopOnKey.
void SlicedWait(int slices, int sliceMs, bool stopOnKey) {
    for (int i = 0; i < slices; ++i) {
        if (stopOnKey && KeyPressed())
            return;
        CurrentClock().Sleep(sliceMs, stopOnKey);
    }
}
} // namespace

double& SpeedFactor() {
    static double factor = 1.0;
    return factor;
}

bool& SpeedActive() {
    static bool active = false;
    return active;
}

void ResetShortDelays() {
    shortDelayCounter = 0;
}

void DelayMs(double x) {
    if (x >= 100)
        x = 2 * x;
    if (SpeedActive()) {
        const double f = SpeedFactor();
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
    } else if (shortDelayCounter == 0) {
        CurrentClock().Sleep(1, false);
    }
    if (x >= 1)
        SettleDrawing();
    if (x <= 1) {
        ++shortDelayCounter;
        if (shortDelayCounter >= std::lrint(2 / x))
            shortDelayCounter = 0;
    }
    PumpMessages(false);
}

void DelayByKey(double msIfKey, double msOtherwise) {
    DelayMs(KeyPressed() ? msIfKey : msOtherwise);
}
