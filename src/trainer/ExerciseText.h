#pragma once
// The exercise text above the keyboard: the drill letter, the word or sentence, the typed
// characters and the unit counter.
#include <string>

// True in the keyboard trainer (and a dictation run), false in the finger trainer.
bool InKeyboardTrainer();
// The drill letter (or capital and small letter in case mode 4).
void ShowLetterToType();
// After a wrong key the character that is due turns red, so a child without speakers sees it;
// it stays red until the right key is drawn over it or the next letter comes.
void MarkWrongKey();
// A new word or sentence as it is presented before typing starts.
void PresentUnit();
// A correctly typed character at the running x; x moves on by its width.
void DrawTypedChar(unsigned char c);
// F1 and the dictation rule: the text hidden or shown.
void ToggleTextVisible();
// A line at the foot of the text area that tells what to press; it stays until ClearPrompt.
void ShowPrompt(const std::string& text);
void ClearPrompt();
// While a sentence is spoken with its text shown, the word being spoken (starting at the 1-based
// position of the text last spoken, up to its next blank) is drawn in a highlight colour; the
// word before goes back to white. Typed characters are left as they are.
void HighlightSpokenWord(int position);
void EndSpokenWordHighlight();
// The counter bottom left.
void DrawUnitCounter();
// The text area above the keyboard, cleared for a new unit.
void ClearTextArea();
