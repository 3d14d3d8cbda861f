#pragma once
// The trainer's main routine: title screen, program selection and the sub-programs, until the
// user confirms quitting. AbortError passes through to the main window.
void RunTrainer();
