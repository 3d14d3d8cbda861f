/*
 * Shows the dictation editor with the word list's non-empty entries over a saved screen, then
 * returns to text mode, sets the window and brings the screen back.
 */
#include "EditorHandOver.h"

#include "TrainerState.h"
#include "screen/DictationEditor.h"
#include "screen/GraphicsMode.h"
#include "screen/KeyInput.h"
#include "screen/ScreenSnapshots.h"
#include "screen/ScreenState.h"
#include "screen/TextScreen.h"

std::vector<std::string> EditorLines() {
    std::vector<std::string> lines;
    for (const std::string& word : Trainer().wordList)
        if (!word.empty())
            lines.push_back(word);
    return lines;
}

void RunEditorHandOver() {
    // Restored from the same slot at the end.
    SaveScreen(5);
    if (DictationEditor* editor = Screen().Editor)
        editor->ShowWithLines("Diktate", EditorLines());
    // Back in text mode before the box's window is set again.
    CloseGraph();
    Window(2, 3, 38, 21);
    PumpMessages(true);
    RestoreScreen(5, true);
}
