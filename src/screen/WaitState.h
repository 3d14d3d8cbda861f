#pragma once
// The one record of the trainer's timed waits: the program speed and the short-delay counter.

struct WaitState {
    double SpeedFactor = 1.0; // the "Delay" setting
    bool SpeedActive = false; // DelayMs applies SpeedFactor
    int ShortDelayCounter = 0;

    void Reset() { *this = WaitState(); }
};

WaitState& Timing();
