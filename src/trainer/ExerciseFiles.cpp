#include "ExerciseFiles.h"

#include "TrainerState.h"
#include "screen/KeyCodes.h"

bool LoadExerciseFiles(grundschirm&, const std::string&, const std::string&) {
    Trainer().lastKey = Key::Escape;
    return false;
}

void TakeExerciseFiles(grundschirm&, const std::vector<std::string>&, int) {}
