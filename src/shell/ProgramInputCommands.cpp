/*
 * Sends the trainer's speed key to the speed dialog and turns a click position into a key through
 * the click regions.
 */
#include "ProgramInputCommands.h"

#include "dialogs/SpeedDialog.h"
#include "screen/ClickRegions.h"

void ProgramInputCommands::SpeedKey() {
    OpenSpeedDialog();
}

int ProgramInputCommands::ClickToKey(int x, int y) {
    return MouseToKey(x, y);
}
