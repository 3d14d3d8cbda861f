#include "SpeedDialog.h"

#include "DialogInstances.h"
#include "SpeedMapping.h"
#include "TF_startsetup.h"
#include "screen/KeyInput.h"
#include "screen/ScreenSnapshots.h"
#include "screen/SpeedSetting.h"
#include "screen/Waits.h"

void OpenSpeedDialog() {
    static bool open = false;
    if (open)
        return; // F10 inside the dialog
    open = true;
    SaveScreen(4);
    TF_startsetup& dialog = SpeedSetupDialog();
    dialog.dialogFactor = SpeedFactor();
    FlushKeyboardMessages();
    const bool ok = dialog.exec() == QDialog::Accepted;
    FlushKeyboardMessages();
    if (ok) {
        SpeedFactor() = dialog.dialogFactor;
        SpeedActive() = true;
        StoreSpeedSetting(SpeedFactor());
    }
    RestoreScreen(4, false);
    open = false;
}
