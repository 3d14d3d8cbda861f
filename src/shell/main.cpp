/*
 * Builds the application and the main window, hands the window the trainer routine, and wires the
 * global hooks of Screen(), Input() and Speech() to the window, the dialogs and local helper
 * objects. All wiring happens before ShowOnMonitor, because the trainer starts inside app.exec()
 * after the first paint. Once the event loop returns, every hook is cleared before the locals it
 * points at are destroyed.
 */
#include "EditorWindowAccess.h"
#include "Messages.h"
#include "ProgramInputCommands.h"
#include "ScreenRecorder.h"
#include "TForm_dos.h"
#include "TerminationSignals.h"
#include "WindowDestroyWatch.h"
#include "ZelvorinApplication.h"
#include "animation/AnimationState.h"
#include "chooser/ChooserWindow.h"
#include "common/ProgramPaths.h"
#include "dialogs/DialogInstances.h"
#include "dialogs/SpeedDialog.h"
#include "progress/ProgressWindow.h"
#include "screen/ClickRegions.h"
#include "screen/Clock.h"
#include "screen/KeyInput.h"
#include "screen/PrinterFileState.h"
#include "screen/ScreenState.h"
#include "screen/SoundCalls.h"
#include "speech/SpeechState.h"
#include "trainer/LearnerHistory.h"
#include "trainer/RunTrainer.h"
#include "trainer/TrainerState.h"

int main(int argc, char** argv) {
    // SIGINT and SIGTERM are ours (below), not the sound library's.
    qputenv("SDL_NO_SIGNAL_HANDLERS", "1");
    ZelvorinApplication app(argc, argv);
    Speech().processPending = [] { CurrentClock().ProcessPending(); };
    // Start-up measurements: end as soon as the trainer would start.
    const bool exitAtStart = qEnvironmentVariableIsSet("ZELVORIN_EXIT_AT_START");
    // With ZELVORIN_EXIT_AT_START set, the routine returns at once. Otherwise ReleaseTrainerLists
    // runs both after a normal return and after an exception, and the exception is rethrown so the
    // window still sees the abort.
    TForm_dos window([exitAtStart] {
        if (exitAtStart)
            return;
        try {
            RunTrainer();
        } catch (...) {
            ReleaseTrainerLists();
            throw;
        }
        ReleaseTrainerLists();
    });
    // The recorder always exists, but it listens for key waits only when the variable is set.
    ScreenRecorder recorder(qgetenv("ZELVORIN_SCREEN_RECORD"));
    if (qEnvironmentVariableIsSet("ZELVORIN_SCREEN_RECORD"))
        AddKeyWaitListener(&recorder);
    // A signal and the window being destroyed by another program both take the same path, EndNow.
    TerminationSignals termination([&window] { window.EndNow(); });
    WindowDestroyWatch destroyWatch(&window, [&window] { window.EndNow(); });
    CreateDialogs(&window);
    ChooserWindow chooser(&window);
    Screen().Chooser = &chooser;
    EditorCommands editorCommands;
    editorCommands.showHelp = [] { return ShowHelp("Index"); };
    editorCommands.stopSound = [] { StopSound(); };
    EditorWindowAccess editorAccess(window, editorCommands);
    Screen().Editor = &editorAccess;
    Screen().StopAnimation = [&window] { return StopPlaying(window.Film()); };
    Screen().ShowHelp = [] { ShowHelp("Index"); };
    Screen().ShowProgress = [&window] { ProgressWindow::ShowModal(&window, CurrentLearner()); };
    ProgramInputCommands commands;
    Input().Commands = &commands;
    InitClickRegions(ProgramName());
    // Tests keep the printed pages as PDF files in this folder instead of using the printer.
    PrinterFileRecord().keepPagesIn = qEnvironmentVariable("ZELVORIN_PRINT_PAGES_TO");
    window.ShowOnMonitor();
    const int result = app.exec();
    // The hooks point at locals (recorder, commands, chooser, editorAccess) that are destroyed
    // when main returns, so they are unset here, after the loop and before DestroyDialogs.
    RemoveKeyWaitListener(&recorder);
    Input().Commands = nullptr;
    Screen().Chooser = nullptr;
    Screen().Editor = nullptr;
    Screen().StopAnimation = nullptr;
    Screen().ShowHelp = nullptr;
    Screen().ShowProgress = nullptr;
    DestroyDialogs();
    return result;
}
