// Down/Up key to the redrawn program entries on screen: the real trainer runs in the main
// window; key events are posted while it waits, and the time until the next paint is taken.
// Prints the median and the quartiles in microseconds.
#include "TimedWindow.h"
#include "common/ProgramPaths.h"
#include "screen/ClickRegions.h"
#include "trainer/RunTrainer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

void Post(QWidget* w, int key, const QString& text = QString()) {
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int keys = 300;
    QElapsedTimer clock;
    qint64 postedAt = -1;
    std::vector<qint64> latencies;
    TimedWindow window([] { RunTrainer(); });
    window.painted = [&] {
        if (postedAt >= 0) {
            latencies.push_back(clock.nsecsElapsed() / 1000 - postedAt);
            postedAt = -1;
        }
    };
    InitClickRegions("zelvorin");
    window.ShowOnMonitor();
    clock.start();
    int sent = 0;
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        if (++sent > keys) {
            typist.stop();
            Post(&window, Qt::Key_Escape, QString(QChar(27)));
            QTimer::singleShot(100, [&] { Post(&window, Qt::Key_J, "j"); });
            return;
        }
        postedAt = clock.nsecsElapsed() / 1000;
        Post(&window, sent % 2 ? Qt::Key_Down : Qt::Key_Up);
    });
    QTimer::singleShot(800, [&] { typist.start(10); });
    while (window.isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (latencies.empty())
        return 1;
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double q) {
        return static_cast<long long>(latencies[static_cast<size_t>(q * (latencies.size() - 1))]);
    };
    std::printf("Down/Up to redrawn entries, %zu keys (us): p25 %lld  median %lld  p75 %lld\n",
                latencies.size(), at(0.25), at(0.5), at(0.75));
    return 0;
}
