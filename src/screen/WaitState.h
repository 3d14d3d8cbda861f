#pragma once
// The one record of the trainer's timed waits: the program speed, the short-delay counter and
// the clock the waits go through.

class Clock;

struct WaitState {
    double SpeedFactor = 1.0; // the "Delay" setting
    bool SpeedActive = false; // DelayMs applies SpeedFactor
    int ShortDelayCounter = 0;
    Clock* ReplacedClock = nullptr; // set by tests (SetClock); null: the real clock

    void Reset() { *this = WaitState(); }
};

WaitState& Timing();
