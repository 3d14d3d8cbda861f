#pragma once
// The exercise text above the keyboard: the drill letter, the word or sentence, the typed
// characters and the unit counter.
#include <string>

// True in the keyboard trainer (and a dictation run), false in the finger trainer.
bool InKeyboardTrainer();
// The drill letter (or capital and small letter in case mode 4).
void ShowLetterToType();
// A new word or sentence as it is presented before typing starts.
void PresentUnit();
// A correctly typed character at the running x; x moves on by its width.
void DrawTypedChar(unsigned char c);
// F1 and the dictation rule: the text hidden or shown.
void ToggleTextVisible();
// The counter bottom left.
void DrawUnitCounter();
// The text area above the keyboard, cleared for a new unit.
void ClearTextArea();
