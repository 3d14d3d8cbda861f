#pragma once
// The trainer's main routine: runs until the user leaves; AbortError unwinds it.
void RunTrainer();
