#pragma once
// The lower part of the exercise screen: the keyboard or the drawn hands, where the expected
// key lies and which finger types it, and the speed gauge. Pictures are drawn from the run's
// slots (rendered once per window size) over what the back buffer holds under them.
#include "grundschirm.h"

// At the start of each mode: graphics mode, background, the keyboard frame or the hands.
void DrawExerciseScreen(grundschirm& screen);
// The keyboard picture of a training mode (1..5) at (0, 248) and the function-key legend; with
// the same picture already shown only the legend is drawn anew.
void ShowKeyboardPicture(grundschirm& screen, int trainingMode);
// The rank scale in the top text row (keyboard trainer).
void WriteRankScale();
// The fingers at rest on the home keys (keyboard trainer with finger pictures).
void DrawHomeFingers(grundschirm& screen);
// Where the expected character lies (sets keyRowCode), the shift pictures. expected is the
// character as typed: its upper-case form picks the key, capitals and shifted signs the shift.
void ShowKeyFor(grundschirm& screen, unsigned char expected);
// One pass of the finger animation with its gauge steps, then a rest of restAfterMs with the
// finger at home; its waits end as soon as a key is waiting.
void AnimateFinger(grundschirm& screen, unsigned char expected, double restAfterMs = 0);
// After a correct key: shift pictures taken back, the circle or the fingers redrawn.
void TakeBackKey(grundschirm& screen, unsigned char expected);
// The gauge sinks while no key comes, faster after wrong keys (values and gauge line).
void DecaySpeedGauge();
// After F6: keyboard and fingers as keyboardVisible and fingersVisible say.
void RedrawPictures(grundschirm& screen);
