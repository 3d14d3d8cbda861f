#pragma once
// Timed waits of the trainer, scaled by the program speed (kept in the wait record, WaitState).
// Program speed: the "Delay" setting; DelayMs applies it while SpeedActive is set.
double& SpeedFactor();
bool& SpeedActive();

void DelayMs(double ms);
// Up to `times` waits of DelayMs(ms), over as soon as a key is waiting; one blocking wait where
// DelayMs(ms) ends on a key, so a moving picture wakes the program a few times a second.
void DelayMsUntilKey(int times, double ms);
// DelayMsUntilKey(times, ms) and then, unless a key came, DelayMsUntilKey(thenTimes, thenMs), as
// one blocking wait where nothing is drawn between them: one wake-up instead of two. True when a
// key came within the first of them.
bool DelayMsUntilKeyThen(int times, double ms, int thenTimes, double thenMs);
void DelayByKey(double msIfKey, double msOtherwise);
// Resets the counter of very short delays (a new trainer run).
void ResetShortDelays();
