#include "EditorHandOver.h"

#include "TrainerState.h"
#include "screen/GraphicsMode.h"
#include "screen/KeyInput.h"
#include "screen/ScreenSnapshots.h"
#include "screen/TextScreen.h"

void RunEditorHandOver() {
    SaveScreen(5);
    // The editor window comes later; its text would be the non-empty difficult words in order.
    // Back in text mode before the box's window is set again.
    CloseGraph();
    Window(2, 3, 38, 21);
    PumpMessages(true);
    RestoreScreen(5, true);
}
