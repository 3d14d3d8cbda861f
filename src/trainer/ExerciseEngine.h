#pragma once
// One training run of the finger, keyboard or dictation trainer: units presented, keys compared,
// feedback given, errors marked in typedLines and counted in charStats.
#include "grundschirm.h"

#include <functional>
#include <string>

// The mode menu and the file loading a run starts from; tests hand in stand-ins.
struct ExerciseSteps {
    std::function<int(grundschirm&)> chooseMode;
    std::function<bool(grundschirm&, const std::string&, const std::string&)> loadFiles;
};
// The menu and the chooser of the program.
ExerciseSteps DefaultExerciseSteps();

// The finger and keyboard pictures of the screen's slots, for the trainer being run.
void LoadPictures(grundschirm& screen);
// Runs from the first mode choice until Escape in the mode menu; leaves lastKey = Escape.
void RunExercise(grundschirm& screen, const ExerciseSteps& steps = DefaultExerciseSteps());
