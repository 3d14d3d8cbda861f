#pragma once
// The exercise screen of a training mode as the mode menu leaves it, for tests and benchmarks
// that start at a drill without going through the menu.
#include "screen/BackBuffer.h"
#include "screen/GraphicsShapes.h"
#include "screen/GraphicsStyles.h"
#include "screen/ScreenCanvas.h"
#include "trainer/ExerciseEngine.h"
#include "trainer/KeyboardDisplay.h"
#include "trainer/TrainerState.h"

inline void DrawModeScreen(grundschirm& screen, int mode) {
    LoadPictures(screen);
    DrawExerciseScreen(screen);
    SetFillStyle(1, 3);
    Bar(0, 0, 640, 248);
    SetColor(5);
    if (Trainer().selectedProgram != 1)
        WriteRankScale();
    ShowKeyboardPicture(screen, mode);
    SaveToBackBuffer(CanvasImage().rect());
    DrawHomeFingers(screen);
}
