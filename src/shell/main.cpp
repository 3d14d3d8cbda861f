#include "TForm_dos.h"
#include "ZelvorinApplication.h"
#include "common/CodePage.h"
#include "dialogs/DialogInstances.h"
#include "dialogs/SpeedDialog.h"
#include "screen/ClickRegions.h"
#include "screen/Clock.h"
#include "screen/KeyInput.h"
#include "screen/PrinterFile.h"
#include "screen/ScreenState.h"
#include "speech/SpeechState.h"
#include "trainer/RunTrainer.h"
#include "trainer/TrainerState.h"

#include <QFile>

namespace {
// With ZELVORIN_SCREEN_RECORD set, the screen's text rows and then its background colour
// numbers (one hex digit a cell) are written to that file whenever the trainer waits for a
// key, so end-to-end tests can read what the screen shows.
void WriteScreenRecord() {
    const QByteArray path = qgetenv("ZELVORIN_SCREEN_RECORD");
    if (path.isEmpty())
        return;
    QFile f(QString::fromLocal8Bit(path) + ".new");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (int row = 1; row <= ScreenState::Rows; ++row)
        f.write(FromWindows1252(CellRowText(row)).toUtf8() + "\n");
    for (int row = 1; row <= ScreenState::Rows; ++row) {
        QByteArray colours;
        for (int col = 1; col <= ScreenState::Columns; ++col)
            colours += QByteArray::number(CellAt(col, row).background & 15, 16);
        f.write(colours + "\n");
    }
    f.close();
    QFile::remove(QString::fromLocal8Bit(path));
    f.rename(QString::fromLocal8Bit(path));
}
} // namespace

int main(int argc, char** argv) {
    ZelvorinApplication app(argc, argv);
    Speech().processPending = [] { CurrentClock().ProcessPending(); };
    // Start-up measurements: end as soon as the trainer would start.
    const bool exitAtStart = qEnvironmentVariableIsSet("ZELVORIN_EXIT_AT_START");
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
    if (qEnvironmentVariableIsSet("ZELVORIN_SCREEN_RECORD"))
        BeforeKeyWait() = WriteScreenRecord;
    CreateDialogs(&window);
    TForm_dos::SpeedDialogHook() = [] { OpenSpeedDialog(); };
    TForm_dos::MouseToKeyHook() = [](int x, int y) { return MouseToKey(x, y); };
    InitClickRegions("zelvorin");
    window.ShowOnMonitor();
    const int result = app.exec();
    DestroyDialogs();
    return result;
}
