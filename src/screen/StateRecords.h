#pragma once
// Resets the screen subsystems' records at once: screen, input, click regions and waits.
// Test fixtures start from here; the program never needs it.

void ResetScreenStates();
