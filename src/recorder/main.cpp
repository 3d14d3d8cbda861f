// vozadevore: the recorder the editor starts for one line of a dictation; see RecorderWindow.h.
#include "RecorderCommandLine.h"
#include "RecorderWindow.h"
#include "soundtool/StopSignals.h"

#include <QApplication>
#include <iostream>

int main(int argc, char** argv) {
    // Checked before Qt starts, so a wrong command line is answered even without a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto line = ParseRecorderCommandLine(arguments);
    if (!line) {
        std::cerr << RecorderUsage().toStdString() << "\n";
        return 2;
    }
    QApplication app(argc, argv);
    // The editor's close request (QProcess::terminate): end without asking; what was not saved
    // is not written.
    StopSignals stop;
    QApplication::setQuitOnLastWindowClosed(false); // the window decides the exit status
    RecorderWindow window(*line);
    QObject::connect(&stop, &StopSignals::Stop, &window, &RecorderWindow::EndWithoutSaving);
    QObject::connect(&window, &RecorderWindow::Finished, &app, &QCoreApplication::exit,
                     Qt::QueuedConnection);
    window.show();
    if (line->testRecordMs > 0)
        window.StartAutomaticRun();
    return QApplication::exec();
}
