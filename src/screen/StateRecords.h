#pragma once
// Resets the screen subsystems' records at once: screen, input, click regions, waits and
// the printer file.
// Test fixtures start from here; the program never needs it.

void ResetScreenStates();
