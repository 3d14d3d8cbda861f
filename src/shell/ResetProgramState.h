#pragma once
// Puts every process-wide record of the program back as it is at start: the animation, the
// screen's records (with the sound calls and the clock), the trainer and its options, the speech
// core, the shell and the program folder.
// Test fixtures start and end here; the program never needs it.

void ResetProgramState();
