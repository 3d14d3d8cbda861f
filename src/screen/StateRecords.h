#pragma once
// Resets the screen subsystems' records at once: screen (with the sound calls), input, click
// regions, waits (with the clock) and the printer file.
// Part of ResetProgramState (src/shell), where test fixtures start; the program never needs it.

void ResetScreenStates();
