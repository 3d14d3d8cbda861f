#include "TForm_dos.h"
#include "ZelvorinApplication.h"
#include "common/CodePage.h"
#include "screen/ScreenState.h"
#include "trainer/RunTrainer.h"

#include <QFile>

namespace {
// With ZELVORIN_SCREEN_RECORD set, the text rows of the screen are written to that file when
// the trainer ends, so end-to-end tests can read what the screen showed.
void WriteScreenRecord() {
    const QByteArray path = qgetenv("ZELVORIN_SCREEN_RECORD");
    if (path.isEmpty())
        return;
    QFile f(QString::fromLocal8Bit(path));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (int row = 1; row <= ScreenState::Rows; ++row)
        f.write(FromWindows1252(CellRowText(row)).toUtf8() + "\n");
}
} // namespace

int main(int argc, char** argv) {
    ZelvorinApplication app(argc, argv);
    // Start-up measurements: end as soon as the trainer would start.
    const bool exitAtStart = qEnvironmentVariableIsSet("ZELVORIN_EXIT_AT_START");
    TForm_dos window([exitAtStart] {
        if (exitAtStart)
            return;
        RunTrainer();
        WriteScreenRecord();
    });
    window.ShowOnMonitor();
    return app.exec();
}
