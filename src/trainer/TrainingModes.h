#pragma once
// The training-mode menu of the finger and keyboard trainer: four letter drills, words, dictations.
#include "grundschirm.h"

#include <string>

// Returns the training mode for the keyboard pictures, min(exerciseKind, 5); sets exerciseKind,
// letterCaseMode, currentText (the letter set), the lists when a file was chosen and the run's
// counters. lastKey is Escape when the learner left the menu or cancelled the chooser.
int ChooseTrainingMode(grundschirm& screen);
// The letters of drill kind 1..4 ("ASDFGHJKLÖ" and so on); empty for other kinds.
const std::string& LetterSet(int kind);
