#include "KeyboardDisplay.h"

#include "TrainerOptions.h"
#include "TrainerState.h"
#include "screen/GraphicsShapes.h"
#include "screen/GraphicsStyles.h"
#include "screen/KeyInput.h"
#include "screen/Waits.h"

#include <algorithm>

namespace {
bool KeyboardTrainer() {
    return Trainer().selectedProgram == 2;
}

// Up to n waits of ms each, ending as soon as a key is waiting.
void WaitUpTo(int n, double ms) {
    for (int i = 0; i < n && !KeyPressed(); ++i)
        DelayMs(ms);
}

void DrawGaugeLine() {
    const auto& t = Trainer();
    if (!KeyboardTrainer())
        return;
    SetColor(6);
    Line(std::min(t.gaugeMark, 580), 15, std::min(t.speedGauge, 580), 15);
    SetColor(15);
}
} // namespace

void DrawExerciseScreen(grundschirm&) {}
void ShowKeyboardPicture(grundschirm&, int) {}
void WriteRankScale() {}
void DrawHomeFingers(grundschirm&) {}
void ShowKeyFor(grundschirm&, unsigned char) {}
// The pictures come with the keyboard display; the pass keeps its waits and gauge steps, so
// the gauge sinks at its pace while the learner thinks.
void AnimateFinger(grundschirm&, unsigned char expected) {
    const auto& t = Trainer();
    const bool fingers = KeyboardTrainer() && Options().fingersVisible && expected != ' ';
    if (fingers) {
        if (!t.dictationMode && !KeyPressed())
            DecaySpeedGauge(t.charErrorFlag);
        WaitUpTo(6, 20);
        DecaySpeedGauge(t.charErrorFlag);
        WaitUpTo(4, 20);
        DecaySpeedGauge(t.charErrorFlag);
        if (!t.dictationMode) {
            WaitUpTo(6, 20);
            WaitUpTo(6, 20);
        }
        DecaySpeedGauge(t.charErrorFlag);
    } else if (!t.dictationMode) {
        WaitUpTo(3, 50);
    }
    DecaySpeedGauge(t.charErrorFlag);
}
void TakeBackKey(grundschirm&, unsigned char) {}
void RedrawPictures(grundschirm&) {}

void DecaySpeedGauge(bool errorFlag) {
    auto& t = Trainer();
    if (t.dictationMode)
        return;
    int step = errorFlag ? 2 : 1;
    if (KeyPressed()) {
        if (errorFlag)
            step = 10;
        if (t.speedGauge > -5)
            t.speedGauge -= step;
        DrawGaugeLine();
    } else if (t.speedGauge > 0) {
        t.gaugeMark = t.speedGauge;
        const int g = t.speedGauge;
        t.speedGauge -= g > 500   ? 6 * step
                        : g > 400 ? 4 * step
                        : g > 300 ? 3 * step
                        : g > 200 ? 2 * step
                                  : step;
        DrawGaugeLine();
    }
}
