/*
 * Runs the trainer's main menu. StartTrainer prepares the shared Trainer() state, the options and
 * the screen. RunTrainer then shows the selection box, lets a learner be chosen and repeats
 * SelectionLoop, which turns arrow keys, clicks and hot keys into a program number and starts that
 * program through StartSelected. A loop pass ends either with menuKey at Escape, which asks
 * whether to quit, or with lastKey at Escape, which only redraws the box. EndTrainer brings back
 * text mode and saves the options if the options screen was visited.
 */
#include "RunTrainer.h"

#include "ConfirmBox.h"
#include "EditorHandOver.h"
#include "LearnerChoice.h"
#include "OptionsScreen.h"
#include "ProgramSelection.h"
#include "RunTraining.h"
#include "TrainerOptions.h"
#include "TrainerState.h"
#include "common/ProgramPaths.h"
#include "screen/AbortError.h"
#include "screen/ClickRegions.h"
#include "screen/GraphicsMode.h"
#include "screen/GraphicsStyles.h"
#include "screen/KeyInput.h"
#include "screen/ScreenState.h"
#include "screen/TextScreen.h"
#include "screen/Today.h"

#include <chrono>

namespace {

constexpr unsigned char Enter = Key::Enter, Escape = Key::Escape;

// Drill letters come in another order at every start.
std::uint32_t ClockSeed() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Folds the high 32 bits of the clock count into the low ones, so both halves affect the seed.
    return static_cast<std::uint32_t>(now ^ (now >> 32));
}

bool StartTrainer() {
    auto& t = Trainer();
    t.programFolder = ProgramFolder();
    CreateTrainerLists();
    Screen().AnsiTexts = true;
    // The two font slots are replaced only when the list has at least four entries.
    if (Screen().FontList.size() > 3) {
        Screen().FontList[1] = "RUDEV";
        Screen().FontList[3] = "RUDEV";
    }
    t.selectedProgram = 1;
    // When fixedSeed is set, the drill order is the same at every start.
    t.random.seed(t.fixedSeed.value_or(ClockSeed()));
    t.menuKey = ' ';
    GetToday(t.year, t.month, t.day, t.weekday, t.dateText);
    t.letterCaseMode = LetterCase::Capitals;
    t.optionsRow = 1;
    t.optionsPath = t.programFolder + "tastatur.opt";
    LoadOptions();
    // Graphics mode is opened only to read the plane's largest coordinates and is closed again; if
    // opening fails, RunTrainer returns without showing the menu.
    InitGraphDefault(0, 0, t.programFolder + "bgi7");
    if (GraphResult() != 0)
        return false;
    t.maxX = GetMaxX();
    t.maxY = GetMaxY();
    t.exerciseFont = 1;
    CloseGraph();
    ClrScr();
    ResetWordList();
    ResetSentenceList();
    return true;
}

// Moves the highlight for an extended key or a click; true when it was one of them.
void HandleExtendedKey(unsigned char key) {
    auto& t = Trainer();
    // A clicked row sets the selection first, within 1 to 6; the keys below then move it without
    // leaving that range.
    TakeClickedRow(t.selectedProgram, 1, 6);
    switch (key) {
    case SpecialKey::Down:
        if (t.selectedProgram < 6)
            ++t.selectedProgram;
        break;
    case SpecialKey::Up:
        if (t.selectedProgram > 1)
            --t.selectedProgram;
        break;
    case SpecialKey::Home:
    case SpecialKey::PageUp:
        t.selectedProgram = 1;
        break;
    case SpecialKey::End:
    case SpecialKey::PageDown:
        t.selectedProgram = 6;
        break;
    default:
        break;
    }
    DrawProgramEntries();
}

void StartSelected() {
    auto& t = Trainer();
    Window(1, 1, 80, 25);
    switch (t.selectedProgram) {
    case 1:
    case 2:
        RunTraining();
        break;
    case 3:
        t.dictationMode = true;
        // Dictation runs as program 2 with dictationMode set; program 3 is set again afterwards so
        // the highlight stays on the dictation entry.
        t.selectedProgram = 2;
        RunTraining();
        t.dictationMode = false;
        t.selectedProgram = 3;
        break;
    case 4:
        if (Screen().ShowProgress)
            Screen().ShowProgress();
        break;
    case 5:
        RunEditorHandOver();
        break;
    case 6:
        RunOptionsScreen();
        // Without this reset, RunTrainer would take the Escape as a quit request and show the
        // confirm box.
        if (t.menuKey == Escape)
            t.menuKey = ' ';
        break;
    default:
        break;
    }
    // Keys typed ahead during the sub-program are read and dropped here.
    while (KeyPressed())
        t.lastKey = ReadKey();
    // Whatever was typed ahead, the sub-program is over: the box is drawn anew (the window is
    // the full screen now).
    t.lastKey = Escape;
}

// One pass of the selection loop: reads keys until Escape comes or a trainer hands back.
void SelectionLoop() {
    auto& t = Trainer();
    do {
        Screen().ScreenRunning = true;
        t.menuKey = ReadKey();
        const bool extended = ExtendedKey();
        if (extended && t.menuKey == SpecialKey::F1 && Screen().ShowHelp)
            Screen().ShowHelp();
        if (extended && t.menuKey != Enter && t.menuKey != Escape)
            HandleExtendedKey(t.menuKey);
        // A hot key, capital or small, is replaced by the letter that ProgramHotKey returns, and
        // the switch below maps that letter to a program.
        if (!extended && ProgramHotKey(t.menuKey) != 0)
            t.menuKey = static_cast<unsigned char>(ProgramHotKey(t.menuKey));
        // 'o' opens the options screen directly and leaves selectedProgram as it is.
        if (t.menuKey == 'o') {
            RunOptionsScreen();
            if (t.menuKey == Escape) {
                t.menuKey = ' ';
                t.lastKey = Escape; // back to a box drawn anew
            }
        }
        int program = 0;
        switch (t.menuKey) {
        case 'f':
            program = 1;
            break;
        case 't':
            program = 2;
            break;
        case 'd':
            program = 3;
            break;
        case 'v':
            program = 4;
            break;
        case 'e':
            program = 5;
            break;
        default:
            break;
        }
        if (program != 0) {
            t.selectedProgram = program;
            DrawProgramEntries();
            // Setting Enter starts the chosen program in this same pass.
            t.menuKey = Enter;
        }
        if (t.menuKey == Enter)
            StartSelected();
    } while (t.menuKey != Escape && t.lastKey != Escape);
}

void EndTrainer() {
    auto& t = Trainer();
    Screen().ScreenRunning = false;
    CursorOn();
    LeaveGraphMode();
    Window(1, 1, 80, 25);
    ClrScr();
    if (t.optionsVisited)
        SaveOptions();
}

} // namespace

void RunTrainer() {
    try {
        if (!StartTrainer())
            return;
        auto& t = Trainer();
        ShowProgramSelection();
        ChooseLearner();
        for (;;) {
            t.lastKey = ' ';
            ShowProgramSelection();
            SelectionLoop();
            // Any other end of the loop, such as a sub-program setting lastKey to Escape, only
            // redraws the box.
            if (t.menuKey != Escape)
                continue;
            ShadeCells(22, 11, 60, 14, 8);
            ConfirmBoxTop();
            WriteLn(" \xB3 Programm wirklich beenden?        \xB3 ");
            ConfirmBox();
            // The loop is left only when the confirm box did not answer no, and EndTrainer runs
            // after that.
            if (!Trainer().confirmNo)
                break;
        }
        EndTrainer();
    } catch (const AbortError&) {
        throw;
    } catch (...) {
        // Any other failure ends the trainer quietly; the window then closes.
    }
}
