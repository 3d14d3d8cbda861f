#pragma once
// A training run of the finger, keyboard or dictation trainer.
#include <string>
#include <vector>

// Runs the exercise engine, then shows what was typed, collects the difficult words into
// wordList and offers the protocol print. Leaves menuKey = 0 and lastKey = Escape.
void RunTraining();
// The result screen's box telling that the difficult words are in the editor (five lines).
const std::vector<std::string>& DifficultWordsBox();
