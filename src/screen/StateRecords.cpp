/*
 * Puts the screen, input, click, timing and printer-file records back to their starting state.
 */
#include "StateRecords.h"

#include "ClickRegionState.h"
#include "InputState.h"
#include "PrinterFileState.h"
#include "ScreenState.h"
#include "WaitState.h"

void ResetScreenStates() {
    Screen() = ScreenState();
    Input().Reset();
    Clicks().Reset();
    Timing().Reset();
    PrinterFileRecord().Reset();
}
