// The editor window's calls into the sound, recorder, spelling, printing and help tools.
#include "TForm_richedit.h"

#include "FileLayer.h"
#include "ProgramPaths.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>

// ConnectCommands ties the actions to the commands_ callbacks through RunCommand. It needs the
// actions from CreateActions.
void TForm_richedit::ConnectCommands() {
    connect(a_.filePrint, &QAction::triggered, this, [this] { RunCommand(commands_.printText); });
    connect(a_.printOptions, &QAction::triggered, this,
            [this] { RunCommand(commands_.printOptions); });
    connect(a_.makeSoundFolder, &QAction::triggered, this,
            [this] { RunCommand(commands_.makeSoundFolder); });
    connect(a_.testSounds, &QAction::triggered, this, [this] { RunCommand(commands_.testSounds); });
    connect(a_.help, &QAction::triggered, this, [this] { ShowHelpPage(); });
    connect(a_.recordSound, &QAction::triggered, this,
            [this] { RunCommand(commands_.recordSound); });
    connect(a_.playLine, &QAction::triggered, this, [this] { RunCommand(commands_.playLine); });
    connect(a_.spellCheck, &QAction::triggered, this, [this] { RunCommand(commands_.spellCheck); });
    // Sound is stopped before closing. The close itself can still be refused in closeEvent.
    connect(a_.escape, &QAction::triggered, this, [this] {
        RunCommand(commands_.stopSound);
        close();
    });
    connect(a_.stopSound, &QAction::triggered, this, [this] { RunCommand(commands_.stopSound); });
}

// "Allgemeines zur Bedienung": the program's help says itself where the page is when nothing
// shows it.
void TForm_richedit::ShowHelpPage() {
    // With no showHelp callback set, the help entry does nothing.
    if (commands_.showHelp)
        commands_.showHelp();
}

bool TForm_richedit::RecorderMayClose() const {
    // Without a recorderMayClose callback, closing is allowed.
    return !commands_.recorderMayClose || commands_.recorderMayClose();
}

void TForm_richedit::CloseRecorder() {
    RunCommand(commands_.closeRecorder);
    // The pointer is dropped after the close command has run.
    recorderProcess = nullptr;
}
