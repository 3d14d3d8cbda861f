#pragma once
// A training run of the finger, keyboard or dictation trainer.
void RunTraining();
