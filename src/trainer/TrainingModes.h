#pragma once
// The training-mode menu of the finger and keyboard trainer: four letter drills, words, dictations.
#include "ExerciseKind.h"
#include "grundschirm.h"

#include <array>
#include <string>

// Returns the training mode for the keyboard pictures, min(exerciseKind, 5); sets exerciseKind,
// letterCaseMode, currentText (the letter set), the lists when a file was chosen and the run's
// counters. lastKey is Escape when the learner left the menu or cancelled the chooser.
int ChooseTrainingMode(grundschirm& screen);
// The letters of a drill ("ASDFGHJKLÖ" and so on); empty for other kinds.
const std::string& LetterSet(ExerciseKind kind);
// The protocol line that opens a mode of this kind in typedLines.
std::string ModeHeaderLine(ExerciseKind kind);

// The menu panel as it is drawn (plane coordinates, text top-left at (MenuTextX, y)); the click
// regions of "tastatur.mft" are checked against it.
struct ModeMenuRow {
    const char* text;
    int y;
};
const std::array<ModeMenuRow, 6>& ModeMenuRows();
constexpr int MenuPanelLeft = 10, MenuPanelRight = 260, MenuPanelBottom = 241;
constexpr int MenuTextX = 20;
constexpr int MenuEnterY = 220;
inline constexpr const char* MenuEnterText = " ENTER = \xDC"
                                             "bung starten";
// Text styles of the menu rows and of the ENTER line (left-justified, top).
void SetMenuRowStyle();
void SetMenuEnterStyle();
// The two panels of the menu for the selected row (exerciseKind) and the current letterCaseMode.
void DrawModeMenu();
void DrawModeHelp();
