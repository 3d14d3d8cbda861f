#pragma once
// One training run of the finger, keyboard or dictation trainer: units presented, keys compared,
// feedback given, errors marked in typedLines and counted in charStats.
#include "grundschirm.h"

// Runs from the first mode choice until Escape in the mode menu; leaves lastKey = Escape.
void RunExercise(grundschirm& screen);
// The charStats row of a character, -1 when it is not counted.
int CharStatRow(unsigned char c);
// A word or sentence exercise starts at the next typedLines entry (kinds 6 and 7).
void OpenSegment();
