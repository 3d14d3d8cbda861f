#pragma once
// What the learner hears after a key of an exercise, and what F3 and F4 replay.
#include "grundschirm.h"

#include <string>

// Speaks text with the exercise's folder, skip set and spell rule.
void SpeakExerciseText(const std::string& text);
// After a correct character (before it leaves remainingText).
void KeyFeedback(const grundschirm& screen, unsigned char typed);
// After a wrong key; expected is the character that was due.
void ErrorFeedback(unsigned char expected);
// F3 (withWord) and F4: the current unit, or the part of it last heard, again.
void SpeakCurrentUnit(bool withWord);
