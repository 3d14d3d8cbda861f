#include "ChooseWordList.h"

#include "DictationEditor.h"
#include "InputState.h"
#include "ScreenSnapshots.h"
#include "ScreenState.h"

#include <QCoreApplication>
#include <algorithm>

bool ChooseWordList(const std::string& path, const std::string& subfolder,
                    const std::string& recentListFile, std::vector<std::string>& files,
                    int& startLine) {
    files.clear();
    startLine = 0;
    WordListChooser* chooser = Screen().Chooser;
    if (!chooser)
        return false;
    // The chooser's "Editor" button opens the editor with the trainer's filter and font.
    if (DictationEditor* editor = Screen().Editor)
        editor->Prepare();
    SaveScreen(5);
    Screen().ChooserOpen = true;
    bool ok = false;
    try {
        ok = chooser->Choose(path, subfolder, recentListFile, files, startLine);
    } catch (...) {
        ok = false;
    }
    if (!ok) {
        files.clear();
        startLine = 0;
    }
    files.erase(std::remove(files.begin(), files.end(), std::string()), files.end());
    QCoreApplication::processEvents();
    Screen().ChooserOpen = false;
    RestoreScreen(5, true);
    // Clicks that reached the main window while the chooser was open are not the trainer's.
    auto& pending = Input().Pending;
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [](const PendingMessage& m) { return m.IsMouse(); }),
                  pending.end());
    Input().MouseIsDown = false;
    return !files.empty();
}
