#pragma once
// A training run of the finger, keyboard or dictation trainer.
#include "LearnerHistory.h"

#include <string>
#include <vector>

// Runs the exercise engine, then shows what was typed, collects the difficult words into
// wordList and offers the protocol print. Leaves menuKey = 0 and lastKey = Escape.
void RunTraining();
// After the run: the typed lines on the result screen, the difficult words into wordList, the box
// and the choice of "Hauptmenü" or "Protokoll drucken"; nothing while typedLineIndex is 1 or less.
// The comparison with the earlier runs stands above the typed lines, the history's message below.
void ShowRunResults(const StoredRun& stored = {});
// The result screen's box telling that the difficult words are in the editor (five lines).
const std::vector<std::string>& DifficultWordsBox();
