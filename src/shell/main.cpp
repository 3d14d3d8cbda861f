#include "TForm_dos.h"
#include "common/CodePage.h"
#include "screen/ScreenState.h"
#include "trainer/RunTrainer.h"

#include <QApplication>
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
    QApplication app(argc, argv);
    QApplication::setApplicationName("zelvorin");
    QApplication::setOrganizationName("Q.K.");
    TForm_dos window([] {
        RunTrainer();
        WriteScreenRecord();
    });
    window.ShowOnMonitor();
    return app.exec();
}
