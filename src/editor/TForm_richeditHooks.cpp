// The editor window's calls into the sound, recorder, spelling, printing and help tools.
#include "TForm_richedit.h"

#include "FileLayer.h"
#include "ProgramPaths.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>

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
    connect(a_.escape, &QAction::triggered, this, [this] {
        RunCommand(commands_.stopSound);
        close();
    });
    connect(a_.stopSound, &QAction::triggered, this, [this] { RunCommand(commands_.stopSound); });
}

// "Allgemeines zur Bedienung": where no program shows the page, the teacher learns where it is.
void TForm_richedit::ShowHelpPage() {
    if (!commands_.showHelp || commands_.showHelp())
        return;
    const std::string page = ResolveProgramPath("html\\index.htm");
    const QString text =
        FileExistsSafe(page)
            ? QString("Die Hilfe lie\u00DF sich nicht anzeigen: kein Programm auf diesem Rechner "
                      "\u00F6ffnet sie. Die Hilfeseite liegt hier:\n%1")
            : QString("Die Hilfeseite fehlt: %1");
    QMessageBox::information(this, QApplication::applicationDisplayName(),
                             text.arg(NativePath(page)));
}

bool TForm_richedit::RecorderMayClose() const {
    return !commands_.recorderMayClose || commands_.recorderMayClose();
}

void TForm_richedit::CloseRecorder() {
    RunCommand(commands_.closeRecorder);
    recorderProcess = nullptr;
}
