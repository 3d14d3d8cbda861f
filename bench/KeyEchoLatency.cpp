// Key press to echoed character on screen: key events are posted to the main window while the
// trainer waits in ReadKey; the time until the echoed character has been painted to the window
// is collected.
// Prints the median and the quartiles in microseconds.
#include "TimedWindow.h"
#include "screen/KeyInput.h"
#include "screen/ScreenState.h"
#include "screen/TextScreen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int keys = 400;
    QElapsedTimer clock;
    qint64 postedAt = 0;
    std::vector<qint64> latencies;
    bool echoed = false;
    TimedWindow window([&] {
        Screen().AnsiTexts = true;
        TextBackground(1);
        ClrScr();
        TextColor(15);
        GotoXY(1, 1);
        for (;;) {
            const unsigned char k = ReadKey();
            if (k == 27)
                return;
            Write(static_cast<char>(k));
            echoed = true;
            if (Screen().CursorY > 20 * Screen().CellHeight)
                GotoXY(1, 1);
        }
    });
    window.painted = [&] {
        if (echoed) {
            latencies.push_back(clock.nsecsElapsed() / 1000 - postedAt);
            echoed = false;
        }
    };
    window.ShowOnMonitor();
    clock.start();
    int sent = 0;
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        const bool last = ++sent > keys;
        const QString text = last ? QString(QChar(27)) : QString(QChar(u'a' + sent % 26));
        postedAt = clock.nsecsElapsed() / 1000;
        QCoreApplication::postEvent(
            &window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, text));
        if (last)
            typist.stop();
    });
    QTimer::singleShot(500, [&] { typist.start(4); });
    while (window.isVisible() || latencies.empty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double q) {
        return latencies[static_cast<size_t>(q * (latencies.size() - 1))];
    };
    std::printf("key to echo, %zu keys (us): p25 %lld  median %lld  p75 %lld  max %lld\n",
                latencies.size(), static_cast<long long>(at(0.25)), static_cast<long long>(at(0.5)),
                static_cast<long long>(at(0.75)), static_cast<long long>(latencies.back()));
    return 0;
}
