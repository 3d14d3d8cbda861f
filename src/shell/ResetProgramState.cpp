#include "ResetProgramState.h"

#include "ShellState.h"
#include "animation/AnimationState.h"
#include "common/ProgramPaths.h"
#include "screen/StateRecords.h"
#include "speech/SpeechState.h"
#include "trainer/TrainerOptions.h"
#include "trainer/TrainerState.h"

void ResetProgramState() {
    // First: a playing animation draws on the screen and reaches the records below.
    Animation().Reset();
    ResetScreenStates();
    Trainer() = TrainerState();
    Options() = TrainerOptions();
    Speech().Reset();
    Shell().Reset();
    SetProgramFolder("");
}
