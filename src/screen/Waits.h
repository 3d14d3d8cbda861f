#pragma once
// Timed waits of the trainer, scaled by the program speed (kept in the wait record, WaitState).
// Program speed: the "Delay" setting; DelayMs applies it while SpeedActive is set.
double& SpeedFactor();
bool& SpeedActive();

void DelayMs(double ms);
// Up to `times` waits of DelayMs(ms), over as soon as a key is waiting; one blocking wait where
// DelayMs(ms) ends on a key, so a moving picture wakes the program a few times a second.
void DelayMsUntilKey(int times, double ms);
void DelayByKey(double msIfKey, double msOtherwise);
// Resets the counter of very short delays (a new trainer run).
void ResetShortDelays();
