/*
 * Draws the training-mode menu and runs its key loop. The selected row is kept only as
 * exerciseKind, so the menu colours, the keyboard picture and the return value all derive from it.
 * Digits, arrows and Enter move or confirm the row, and F1 to F4 set the letter case. After Enter,
 * words and dictations go through the file chooser. The exercise screen is then prepared and the
 * run's counters are reset. The helpers map between menu rows 1 to 6 and exercise kinds.
 */
#include "TrainingModes.h"

#include "ExerciseEngine.h"
#include "ExerciseFiles.h"
#include "KeyboardDisplay.h"
#include "TrainerOptions.h"
#include "TrainerState.h"
#include "screen/BackBuffer.h"
#include "screen/ClickRegions.h"
#include "screen/Colours.h"
#include "screen/GraphicsShapes.h"
#include "screen/GraphicsStyles.h"
#include "screen/GraphicsText.h"
#include "screen/KeyInput.h"
#include "screen/ScreenCanvas.h"

#include <algorithm>

namespace {

// Menu rows run 1 to 6, and the digit keys '1' to '6' select them directly.
constexpr int FirstMode = 1, LastMode = 6;

bool KeyboardTrainer() {
    return Trainer().selectedProgram == 2;
}

void SaveWholeScreen() {
    if (CanvasReady())
        SaveToBackBuffer(CanvasImage().rect());
}

void DiscardWaitingKeys() {
    while (KeyPressed())
        ReadKey();
}

// The menu row of an exercise kind: the letter drills 1 to 4, words 5, sentences 6.
int MenuRow(ExerciseKind kind) {
    // Any kind numbered above 6 is clamped onto the last row.
    return std::min(KindNumber(kind), LastMode);
}

ExerciseKind KindOfMenuRow(int row) {
    // Row 6 and beyond give Sentences; lower rows are handed to DrillKind.
    return row >= LastMode ? ExerciseKind::Sentences : DrillKind(row);
}

// Letter rows up to the selected one are white while a drill is selected.
int RowColour(int row, int selected) {
    // With row 3 selected, rows 1 to 3 are white and 4 to 6 grey. With row 5 selected only row 5
    // is white, because drill rows light up only while a drill row is chosen.
    constexpr int LastDrillRow = 4;
    if (row <= LastDrillRow)
        return selected <= LastDrillRow && row <= selected ? Colour::White : Colour::LightGrey;
    return row == selected ? Colour::White : Colour::LightGrey;
}

} // namespace

const std::string& LetterSet(ExerciseKind exerciseKind) {
    const int kind = KindNumber(exerciseKind);
    // Each drill set extends the one before it. Entry 0 is the empty set returned for any kind
    // outside 1 to 4.
    static const std::string sets[] = {"", "ASDFGHJKL\xD6", "ASDFGHJKL\xD6QWERTZUIOP",
                                       "ASDFGHJKL\xD6QWERTZUIOPYXCVBNM",
                                       "ASDFGHJKL\xD6QWERTZUIOPYXCVBNM\xC4\xDC\xDF"};
    return kind >= 1 && kind <= 4 ? sets[kind] : sets[0];
}

std::string ModeHeaderLine(ExerciseKind kind) {
    // Drills name their number and letter set; every other kind except Sentences gets the words
    // header.
    if (IsDrill(kind))
        return std::to_string(KindNumber(kind)) + ". Trainingsmodus = " + LetterSet(kind);
    if (kind != ExerciseKind::Sentences)
        return "5. Trainingsmodus = W\xF6rter / Finger\xFC"
               "bungen";
    return "6. Trainingsmodus = S\xE4tze";
}

const std::array<ModeMenuRow, 6>& ModeMenuRows() {
    // The y values are the rows' top positions in plane units. The click regions of tastatur.mft
    // are checked against them, so moving a row affects clicking.
    static const std::array<ModeMenuRow, 6> rows = {{{"   1.  ASDFGHJKL\xD6 ", 40},
                                                     {"   2. + QWERTZUIOP", 65},
                                                     {"   3. + YXCVBNM", 90},
                                                     {"   4. + \xC4\xDC\xDF", 115},
                                                     {" 5. W\xF6rter \xFC"
                                                      "ben",
                                                      145},
                                                     {" 6. Diktate \xFC"
                                                      "ben",
                                                      175}}};
    return rows;
}

void SetMenuRowStyle() {
    SetTextStyle(1, 0, 3);
    SetTextJustify(0, 2);
}

void SetMenuEnterStyle() {
    SetTextStyle(1, 0, 1);
    SetTextJustify(0, 2);
}

void DrawModeMenu() {
    // The whole left panel is repainted, background first, so a changed selection needs no erasing
    // of the old colours.
    const int selected = MenuRow(Trainer().exerciseKind);
    SetFillStyle(1, Colour::Blue);
    Bar(MenuPanelLeft, 0, MenuPanelRight, MenuPanelBottom);
    SetColor(Colour::Magenta);
    Rectangle(MenuPanelLeft, 0, MenuPanelRight, MenuPanelBottom + 1);
    SetMenuRowStyle();
    // The heading is white only while a drill is selected, matching the drill rows below it.
    SetColor(IsDrill(Trainer().exerciseKind) ? Colour::White : Colour::LightGrey);
    OutTextXY(MenuTextX, 15,
              " Buchstaben \xFC"
              "ben:");
    const auto& rows = ModeMenuRows();
    // Menu rows count from 1 while the rows array counts from 0.
    for (int row = 1; row <= 6; ++row) {
        SetColor(RowColour(row, selected));
        OutTextXY(MenuTextX, rows[static_cast<size_t>(row - 1)].y,
                  rows[static_cast<size_t>(row - 1)].text);
    }
    SetMenuEnterStyle();
    SetColor(Colour::DarkGrey);
    OutTextXY(MenuTextX, MenuEnterY, MenuEnterText);
}

void DrawModeHelp() {
    static const char* const caseLines[] = {" F1 = Gro\xDF"
                                            "buchstaben",
                                            " F2 = Kleinbuchstaben",
                                            " F3 = Gro\xDF- /Kleinbuchstaben",
                                            " F4 = Gro\xDF- + Kleinbuchstaben"};
    static const char* const runLines[] = {
        " F1 = Text sehen  ein/aus", " F4 = Text anh\xF6ren und Ton ein", " F5 = Ton aus",
        " F6 = Blendet Finger, Tastatur ein und aus", " ESC = Ende"};
    // Repaints the right panel completely, so it can be called again after F1 to F4 to move the
    // highlight.
    SetFillStyle(1, 24);
    Bar(310, 0, 560, 241);
    SetColor(Colour::Magenta);
    Rectangle(310, 0, 560, 242);
    SetTextStyle(1, 0, 1);
    SetTextJustify(0, 2);
    SetColor(Colour::Yellow);
    OutTextXY(320, 10,
              " F\xFCr \"Buchstaben \xFC"
              "ben  1 - 4\" gilt:");
    for (int i = 0; i < 4; ++i) {
        // LetterCase values 1 to 4 match the lines F1 to F4; the current one is drawn magenta.
        const bool chosen = Trainer().letterCaseMode == static_cast<LetterCase>(i + 1);
        SetColor(chosen ? Colour::Magenta : Colour::LightGrey);
        OutTextXY(320, 30 + 20 * i, caseLines[i]);
    }
    SetColor(Colour::LightBlue);
    OutTextXY(320, 120,
              " W\xE4hrend der \xDC"
              "bung:");
    SetColor(Colour::LightCyan);
    for (int i = 0; i < 5; ++i)
        OutTextXY(320, 140 + 20 * i, runLines[i]);
}

int ChooseTrainingMode(grundschirm& screen) {
    auto& t = Trainer();
    DrawExerciseScreen(screen);
    // The menu always opens on row 1, whatever was chosen last time.
    t.exerciseKind = ExerciseKind::Letters1;

    SetTextJustify(1, 2);
    SetFillStyle(1, Colour::Green);
    // In the keyboard trainer (program 2), the upper area is cleared and currentText emptied
    // before the menu is drawn.
    if (KeyboardTrainer()) {
        SetColor(Colour::DarkGrey);
        SetTextStyleBold(1, 0, 3, true);
        t.currentText.clear();
        Bar(0, 0, 640, 248);
    }
    // The whole screen goes to the back buffer before the menu panels are drawn on it.
    SaveWholeScreen();
    DrawModeMenu();
    DrawModeHelp();
    if (KeyboardTrainer())
        ShowKeyboardPicture(screen, MenuRow(t.exerciseKind));

    // Keys typed before the menu appeared are dropped, so they cannot select or start a mode.
    DiscardWaitingKeys();
    // Paired with PopMouseMenu after the loop.
    LoadMouseMenu("", "tastatur.mft");
    unsigned char accepted = 0;
    for (;;) {
        unsigned char key = ReadKey();
        const bool extended = ExtendedKey();
        int selection = MenuRow(t.exerciseKind);
        // Enter and the digits 1 to 6 count as accepts, and accepted remembers the last one.
        // Example: '3' selects row 3 and a second '3' becomes Enter and starts it, while '3' then
        // '4' only selects row 4.
        if (key == Key::Enter || (key >= '0' + FirstMode && key <= '0' + LastMode)) {
            // The same key twice in a row starts the mode: a click selects, a second click starts.
            if (key == accepted)
                key = Key::Enter;
            accepted = key;
            if (key != Key::Enter)
                selection = key - '0';
        } else {
            // Any other key clears accepted, so digit, arrow, same digit does not start the mode.
            accepted = 0;
            if (extended && key >= SpecialKey::F1 && key <= SpecialKey::F4) {
                t.letterCaseMode = static_cast<LetterCase>(key - SpecialKey::F1 + 1);
                DrawModeHelp();
            } else if (extended && key == SpecialKey::Up) {
                // The arrows stop at rows 1 and 6; Up on row 1 changes nothing.
                selection = std::max(FirstMode, selection - 1);
            } else if (extended && key == SpecialKey::Down) {
                selection = std::min(LastMode, selection + 1);
            }
        }
        // Only a real change redraws. The picture number is capped at 5, so rows 5 and 6 show the
        // same picture.
        if (selection != MenuRow(t.exerciseKind)) {
            t.exerciseKind = KindOfMenuRow(selection);
            DrawModeMenu();
            if (KeyboardTrainer())
                ShowKeyboardPicture(screen, std::min(selection, 5));
        }
        // Stored on every pass; after the loop it tells Enter from Escape.
        t.lastKey = key;
        if (key == Key::Enter || key == Key::Escape)
            break;
    }
    PopMouseMenu();
    // Cleared so that a hint from an earlier run cannot reach KindOfChosenFile; after a drill it
    // stays empty.
    t.exerciseFolderHint.clear();

    // Drills need no file. Finger offers its two folders, and every other non-drill kind offers
    // the dictation folder.
    if (t.lastKey != Key::Escape && !IsDrill(t.exerciseKind)) {
        if (t.exerciseKind == ExerciseKind::Finger)
            LoadExerciseFiles(screen,
                              "Diktate\\1-Finger\xFC"
                              "bungen",
                              "Diktate\\2-Wort\xFC"
                              "bungen");
        else
            LoadExerciseFiles(screen, "Diktate", "");
    }
    // lastKey is tested again because the chooser leaves Escape in it when cancelled.
    if (t.lastKey != Key::Escape) {
        // The chosen file can change the kind; segments are opened only for words and sentences.
        t.exerciseKind = KindOfChosenFile(t.exerciseKind, t.exerciseFolderHint);
        if (IsWordsOrSentences(t.exerciseKind))
            t.record.OpenSegment(t.exerciseKind);
        SetFillStyle(1, Colour::Cyan);
        Bar(0, 0, 640, 248);
        SetColor(Colour::Magenta);
        SetTextStyle(2, 0, 2);
        SetTextJustify(1, 2);
        if (KeyboardTrainer())
            WriteRankScale();
        ShowKeyboardPicture(screen, std::min(KindNumber(t.exerciseKind), 5));
        // This gives the letter set for drills and an empty text for every other kind.
        t.currentText = LetterSet(t.exerciseKind);
        // The mode's header goes into the current protocol line.
        t.record.Line() = ModeHeaderLine(t.exerciseKind);
        if (t.exerciseKind == ExerciseKind::Sentences)
            SetTextStyle(2, 0, 4);
        if (!IsDrill(t.exerciseKind))
            SetTextJustify(0, 2);
        SaveWholeScreen();
        if (KeyboardTrainer() && Options().fingersVisible)
            DrawHomeFingers(screen);
    }
    // These resets run after Escape too, so the next run starts from zero.
    t.unitCounter = 0;
    t.record.speedGauge = 0;
    t.sentenceLineOffset = 0;
    t.skipUnit = false;
    t.previousLetter = 0;
    screen.lineIndex = 0;
    screen.charPosition = 0;
    return std::min(KindNumber(t.exerciseKind), 5);
}
