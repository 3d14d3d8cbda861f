#include "ExerciseEngine.h"

#include "TrainerState.h"
#include "screen/KeyCodes.h"

void RunExercise(grundschirm&) {
    Trainer().lastKey = Key::Escape;
}

int CharStatRow(unsigned char) {
    return -1;
}

void OpenSegment() {}
