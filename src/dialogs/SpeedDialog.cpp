/*
 * Shows the speed dialog modally with the current factor; only on OK does it make the chosen
 * factor current, switch it on and store it, with the screen saved before and restored after.
 */
#include "SpeedDialog.h"

#include "DialogInstances.h"
#include "SpeedMapping.h"
#include "TF_startsetup.h"
#include "screen/KeyInput.h"
#include "screen/ScreenSnapshots.h"
#include "screen/SpeedSetting.h"
#include "screen/Waits.h"

void OpenSpeedDialog() {
    TF_startsetup& dialog = SpeedSetupDialog();
    if (dialog.isVisible())
        return; // F10 inside the dialog
    SaveScreen(4);
    dialog.dialogFactor = SpeedFactor();
    FlushKeyboardMessages();
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Keys typed while the dialog was open are dropped before the trainer reads keys again.
    FlushKeyboardMessages();
    if (ok) {
        SpeedFactor() = dialog.dialogFactor;
        SpeedActive() = true;
        StoreSpeedSetting(SpeedFactor());
    }
    RestoreScreen(4, false);
}
