#include "KeyboardDisplay.h"

#include "DrawnHands.h"
#include "ExerciseText.h"
#include "KeyTables.h"
#include "TrainerOptions.h"
#include "TrainerState.h"
#include "animation/AnimationState.h"
#include "animation/Tfilm.h"
#include "common/CharCase.h"
#include "common/ProgramPaths.h"
#include "screen/BackBuffer.h"
#include "screen/GraphicsMode.h"
#include "screen/GraphicsShapes.h"
#include "screen/GraphicsStyles.h"
#include "screen/GraphicsText.h"
#include "screen/KeyInput.h"
#include "screen/PictureBitmap.h"
#include "screen/PlaneCoordinates.h"
#include "screen/ScreenCanvas.h"
#include "screen/ScreenState.h"
#include "screen/SoundCalls.h"
#include "screen/TextScreen.h"
#include "screen/Waits.h"

#include <QPainter>
#include <algorithm>

using namespace KeyTables;

namespace {

constexpr int SlotRest = 11, SlotThumb = 12, SlotOnKey = 13, SlotShift = 14, SlotCircle = 15,
              SlotPatch = 16, SlotKeyboards = 17;

bool KeyboardTrainer() {
    return InKeyboardTrainer();
}

// Up to n waits of ms each, ending as soon as a key is waiting.
void WaitUpTo(int n, double ms) {
    DelayMsUntilKey(n, ms);
}

// The gauge's next step changes nothing: no key is waiting and the gauge is at its foot.
bool GaugeStandsStill() {
    const auto& t = Trainer();
    return t.dictationMode || (t.record.speedGauge <= 0 && !KeyPressed());
}

void DrawGaugeLine() {
    const auto& t = Trainer();
    if (!KeyboardTrainer())
        return;
    SetColor(6);
    Line(std::min(t.record.gaugeMark, 580), 15, std::min(t.record.speedGauge, 580), 15);
    SetColor(15);
}

// Logical size of a slot's picture.
QSize SlotSize(int slot) {
    if (slot >= SlotKeyboards)
        return {KeyboardWidth, KeyboardHeight};
    if (KeyboardTrainer())
        return {FingerWidth, FingerHeight};
    return {CircleSize, CircleSize};
}

QImage RenderSeeThrough(const std::string& file, QSize size) {
    QImage bitmap;
    LoadPictureBitmap(bitmap, Qt::black, size.width(), size.height(), file, false);
    return WithTransparentColour(bitmap, Qt::black);
}

// A run's renderings belong to one window size; a new size renders them anew.
void ForgetOtherSizes(grundschirm& screen) {
    const QSize size = CanvasReady() ? CanvasImage().size() : QSize();
    if (screen.renderedFor == size)
        return;
    screen.rendered.fill({});
    screen.renderedLegend = QImage();
    screen.renderedLegendName.clear();
    screen.renderedFor = size;
}

bool SeeThroughEverywhere(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(line, line + image.width(), [](QRgb p) { return qAlpha(p) != 0; }))
            return false;
    }
    return true;
}

const grundschirm::Rendering& Rendered(grundschirm& screen, int slot) {
    ForgetOtherSizes(screen);
    auto& rendering = screen.rendered[static_cast<std::size_t>(slot)];
    const std::string& file = screen.pictures[static_cast<std::size_t>(slot)];
    if (rendering.image.isNull() && !file.empty()) {
        rendering.image = RenderSeeThrough(file, SlotSize(slot));
        rendering.blank = SeeThroughEverywhere(rendering.image);
    }
    return rendering;
}

// Drawing a slot: what the back buffer holds under it comes back first, then the picture goes
// on top with black see-through. The patch of slot 16 restores a little more on both sides, so
// the anti-aliased edge of a finger goes with it.
void DrawSlot(grundschirm& screen, int slot, int x, int y) {
    if (!CanvasReady())
        return;
    const auto& picture = Rendered(screen, slot);
    const QImage& image = picture.image;
    if (image.isNull())
        return;
    int px = x, py = y;
    ScalePoint(px, py);
    QRect area(px, py, image.width(), image.height());
    if (slot == SlotPatch)
        area.adjust(-2, 0, 4, 0);
    RestoreFromBackBuffer(area);
    if (!picture.blank) // drawing it would show nothing, at the cost of blending every pixel
        DrawPictureBitmap(x, y, image);
}

QRect KeyboardPixels() {
    int x1 = 0, y1 = KeyboardY, x2 = KeyboardWidth, y2 = KeyboardY + KeyboardHeight;
    ScalePoint(x1, y1);
    ScalePoint(x2, y2);
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

int KeyboardNumber(int trainingMode) {
    if (Trainer().dictationMode || trainingMode > 5)
        return 5;
    const int mode = std::clamp(trainingMode, 0, 5);
    return Options().keyColours ? mode + 5 : mode;
}

void DrawLegend(grundschirm& screen) {
    const std::string name = Options().soundMode == SoundMode::Speech ? "bitplane\\f-tasten.wmf"
                                                                      : "bitplane\\f-tastenaus.wmf";
    ForgetOtherSizes(screen);
    if (screen.renderedLegendName != name) {
        screen.renderedLegend = RenderSeeThrough(name, {KeyboardWidth, KeyboardHeight});
        screen.renderedLegendName = name;
    }
    screen.legend = name;
    DrawPictureBitmap(KeyboardX, KeyboardY, screen.renderedLegend);
}

bool FingersShown() {
    const auto& o = Options();
    return KeyboardTrainer() && o.keyboardVisible && o.fingersVisible;
}

// The shift pictures and the thumb are shown for capitals and shifted signs where the drill
// asks for them.
bool ShiftPicturesShown() {
    const auto& t = Trainer();
    if (!(t.letterCaseMode == LetterCase::Small || t.letterCaseMode == LetterCase::Mixed ||
          !IsDrill(t.exerciseKind)))
        return false;
    return KeyboardTrainer() ? FingersShown() : true;
}

bool LetterRow(const KeyPlace& key) {
    return key.keyY != NumberRowY;
}

// Restores what the guide line covered: the back buffer holds the hands as drawn.
void EraseGuideLine(const Fingertip& tip) {
    int x1 = std::min(tip.circleX + 15, tip.lineX), y1 = std::min(tip.circleY + 15, tip.lineY);
    int x2 = std::max(tip.circleX + 15, tip.lineX), y2 = std::max(tip.circleY + 15, tip.lineY);
    ScalePoint(x1, y1);
    ScalePoint(x2, y2);
    const int pen = std::max(2, Screen().PenWidth);
    RestoreFromBackBuffer(QRect(QPoint(x1, y1), QPoint(x2, y2)).adjusted(-pen, -pen, pen, pen));
}

} // namespace

void DrawExerciseScreen(grundschirm& screen) {
    if (!Screen().GraphicsMode)
        InitGraph(0);
    for (int i = 0; i <= 16; ++i)
        SetPalette(i, i);
    SetColor(5);
    SetFillStyle(1, 3);
    Bar(0, 0, 640, 480);
    SetLineStyle(0, 0, 3);
    screen.shownKeyboard = -1;
    if (KeyboardTrainer()) {
        SetFillStyle(1, 4);
        Rectangle(0, 250, 639, 479);
        return;
    }
    // Bottom-justified, so the last line at y 478 stays on the screen.
    SetColor(11);
    SetTextStyle(2, 0, 1);
    SetTextJustify(0, 0);
    // One column, moved left from 542 only where the font runs wider than its place.
    const char* const help[] = {"F1: Text ein/aus", "F4: Ton ein", "F5: Ton aus"};
    const int x = std::min(542, GetMaxX() - 2 - TextWidth640(help[0]));
    for (int i = 0; i < 3; ++i)
        OutTextXY(x, 458 + 10 * i, help[i]);
    SetTextJustify(0, 2);
    SetColor(5);
    DrawHands();
}

void ShowKeyboardPicture(grundschirm& screen, int trainingMode) {
    if (!KeyboardTrainer() || !Options().keyboardVisible || !CanvasReady())
        return;
    const int number = KeyboardNumber(trainingMode);
    if (screen.shownKeyboard != number) {
        DrawSlot(screen, SlotKeyboards + number, KeyboardX, KeyboardY);
        screen.shownKeyboard = number;
        DrawLegend(screen);
        SaveToBackBuffer(KeyboardPixels());
        return;
    }
    // Only the legend changes: its text lies beside the keys, so the picture comes back only in
    // the legend's areas and the fingers on the keys stay.
    const QImage& keyboard = Rendered(screen, SlotKeyboards + number).image;
    const QRect pixels = KeyboardPixels();
    QRect damage;
    if (!keyboard.isNull()) {
        QPainter p(&CanvasImage());
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const auto& a : LegendAreas) {
            int x1 = a.x, y1 = a.y, x2 = a.x + a.w, y2 = a.y + a.h;
            ScalePoint(x1, y1);
            ScalePoint(x2, y2);
            const QRect area = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
            p.drawImage(area.topLeft(), keyboard, area.translated(-pixels.topLeft()));
            damage |= area;
        }
    }
    DrawLegend(screen);
    SaveToBackBuffer(damage);
}

void WriteRankScale() {
    GotoXY(1, 1);
    Write("Boxer    Schmied    Schneider   Hacker   Profi   Tippse  Jongleur  Weltmeister ");
}

void DrawHomeFingers(grundschirm& screen) {
    if (!FingersShown())
        return;
    for (int i = 0; i <= 9; ++i)
        if (i <= 3 || i >= 6)
            DrawSlot(screen, SlotRest, HomeFingerX(i), HomeRowY);
}

namespace {

// The bell at the top of the gauge: its first picture until the gauge reaches 599, then it
// rings once per run.
void ShowBell(grundschirm& screen) {
    if (!CanvasReady())
        return;
    if (!MainFilm())
        return; // no main window
    Tfilm& film = *MainFilm();
    if (!film.stop())
        return;
    int x = screen.bellX, y = screen.bellY, w = 60, h = 30;
    ScalePoint(x, y);
    ScaleSize(w, h);
    film.transparent = true;
    film.bilddelay = true;
    film.SoundComponent = MainSounds();
    film.canvas = &Animation().ScreenCanvas;
    film.setWidth(w);
    film.setHeight(h);
    if (film.FrameList().empty())
        film.setVerzeichnis(ProgramFolder() + "bitplane\\Glocke");
    if (Trainer().record.speedGauge < 599) {
        film.ShowPicture(0, x, y);
    } else if (!screen.bellPlayed) {
        screen.bellPlayed = true;
        film.SoundOff = Options().bellOff;
        film.Play(x, y, 0, 3, 0, 10, &Animation().ScreenCanvas);
    }
}

} // namespace

void ShowKeyFor(grundschirm& screen, unsigned char expected) {
    auto& t = Trainer();
    const auto& o = Options();
    const unsigned char upper = UpperChar(expected);
    if (const auto key = FindKey(upper))
        t.keyRowCode = key->keyY == NumberRowY ? 4 : key->keyY == TopRowY ? 1 : 2;
    if (!KeyboardTrainer()) {
        if (const auto tip = FindFingertip(upper)) {
            DrawSlot(screen, SlotCircle, tip->circleX, tip->circleY);
            if (o.guideLine == 1 && tip->guideLine) {
                const int colour = Screen().ColorNumber;
                SetColor(7);
                Line(tip->circleX + 15, tip->circleY + 15, tip->lineX, tip->lineY);
                SetColor(colour);
            }
        }
    }
    if (ShiftPicturesShown()) {
        if (NeedsRightShift(expected)) {
            if (KeyboardTrainer()) {
                DrawSlot(screen, SlotPatch, HomeFingerX(9), HomeRowY);
                DrawSlot(screen, SlotShift, RightShiftX, ShiftY);
            } else {
                DrawSlot(screen, SlotRest, 572, 400);
            }
        } else if (NeedsLeftShift(expected)) {
            if (KeyboardTrainer()) {
                DrawSlot(screen, SlotPatch, HomeFingerX(0), HomeRowY);
                DrawSlot(screen, SlotShift, LeftShiftX, ShiftY);
            } else {
                DrawSlot(screen, SlotRest, 42, 400);
            }
        } else if (expected == ' ' && KeyboardTrainer()) {
            DrawSlot(screen, SlotThumb, ThumbX, ThumbY);
        }
    }
    if (KeyboardTrainer() && !Trainer().dictationMode)
        ShowBell(screen);
}

void AnimateFinger(grundschirm& screen, unsigned char expected, double restAfterMs) {
    const auto& t = Trainer();
    const auto decay = [] { DecaySpeedGauge(); };
    const auto key = FindKey(UpperChar(expected));
    const bool fingers = FingersShown() && key.has_value();
    // Waits with only gauge steps between them that draw nothing are one wait, so the program
    // wakes once per move of the finger; a key within the first ends it as before.
    const auto waitsThenDecay = [&](int times, double ms, int thenTimes, double thenMs) {
        if (!GaugeStandsStill()) {
            WaitUpTo(times, ms);
            decay();
            WaitUpTo(thenTimes, thenMs);
        } else if (DelayMsUntilKeyThen(times, ms, thenTimes, thenMs)) {
            decay();
        }
    };
    // The pass's last wait, then the rest before the next pass; a key in the rest ends the pass
    // without the gauge steps the pass still had.
    bool rested = restAfterMs <= 0;
    const auto lastWait = [&](int times, double ms) {
        if (rested || !GaugeStandsStill()) {
            WaitUpTo(times, ms);
            return true;
        }
        rested = true;
        return DelayMsUntilKeyThen(times, ms, 1, restAfterMs) || !KeyPressed();
    };
    if (fingers && LetterRow(*key)) {
        DrawSlot(screen, SlotPatch, key->homeX, HomeRowY);
        DrawSlot(screen, SlotOnKey, key->keyX, key->keyY);
        if (!t.dictationMode && !KeyPressed())
            decay();
        waitsThenDecay(6, 20, 4, 20);
        DrawSlot(screen, SlotPatch, key->keyX, key->keyY);
        DrawSlot(screen, SlotRest, key->homeX, HomeRowY);
        decay();
        if (!t.dictationMode && !lastWait(12, 20)) // at rest: one wait wakes the program once
            return;
    }
    decay();
    if (fingers && !LetterRow(*key)) {
        DrawSlot(screen, SlotPatch, key->homeX, HomeRowY);
        DelayMs(1);
        DrawSlot(screen, SlotOnKey, key->keyX, key->keyY);
        WaitUpTo(8, 50);
        DrawSlot(screen, SlotPatch, key->keyX, key->keyY);
        DrawSlot(screen, SlotRest, key->homeX, HomeRowY);
        decay();
        if (!t.dictationMode && !lastWait(10, 20))
            return;
    }
    if (!fingers && !t.dictationMode)
        WaitUpTo(3, 50);
    decay();
    if (!rested && !KeyPressed())
        DelayMsUntilKey(1, restAfterMs);
}

void TakeBackKey(grundschirm& screen, unsigned char expected) {
    const auto& o = Options();
    const unsigned char upper = UpperChar(expected);
    if (ShiftPicturesShown()) {
        if (NeedsRightShift(expected)) {
            if (KeyboardTrainer()) {
                DrawSlot(screen, SlotPatch, RightShiftX, ShiftY);
                DrawSlot(screen, SlotRest, HomeFingerX(9), HomeRowY);
            } else {
                Bar(570, 400, 640, 440);
            }
        } else if (NeedsLeftShift(expected)) {
            if (KeyboardTrainer()) {
                DrawSlot(screen, SlotPatch, LeftShiftX, ShiftY);
                DrawSlot(screen, SlotRest, HomeFingerX(0), HomeRowY);
            } else {
                Bar(40, 400, 75, 440);
            }
        } else if (expected == ' ' && KeyboardTrainer()) {
            DrawSlot(screen, SlotPatch, ThumbX, ThumbY);
        }
    }
    if (KeyboardTrainer()) {
        if (!FingersShown())
            return;
        // A finger on the bottom row reaches over its neighbours' home keys.
        int first = -1, last = -1;
        if (upper == 'C' || upper == 'X' || upper == 'Y')
            first = 1, last = 3;
        else if (upper == ',' || upper == '.' || upper == 'M')
            first = 6, last = 9;
        for (int i = first; first >= 0 && i <= last; ++i)
            DrawSlot(screen, SlotRest, HomeFingerX(i), HomeRowY);
        return;
    }
    if (const auto tip = FindFingertip(upper)) {
        DrawSlot(screen, SlotPatch, tip->circleX, tip->circleY);
        if (o.guideLine == 1 && tip->guideLine)
            EraseGuideLine(*tip);
    }
}

void RedrawPictures(grundschirm& screen) {
    auto& o = Options();
    if (!KeyboardTrainer())
        return;
    if (o.keyboardVisible) {
        screen.shownKeyboard = -1;
        ShowKeyboardPicture(screen, Trainer().dictationMode ? 5 : screen.trainingMode);
    } else {
        SetFillStyle(1, 3);
        Bar(0, 240, GetMaxX(), GetMaxY());
        SaveToBackBuffer(KeyboardPixels());
        screen.shownKeyboard = -1;
        o.fingersVisible = false;
    }
    if (o.fingersVisible) {
        SetColor(7);
        DrawHomeFingers(screen);
    }
}

void DecaySpeedGauge() {
    auto& t = Trainer();
    if (t.dictationMode)
        return;
    if (t.record.SinkGauge(KeyPressed()))
        DrawGaugeLine();
}
