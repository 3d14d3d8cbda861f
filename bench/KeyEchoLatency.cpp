// Key press to echoed character on screen: key events are posted to the main window while the
// trainer waits in ReadKey; the time until the echoed character has been painted to the window
// is collected. Then bursts of 100 keys are posted at once (a child typing faster than the
// trainer draws): the time until the last of them has been painted, and whether they came out
// in typing order.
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
#include <string>
#include <vector>

namespace {
void PrintFigures(const char* what, std::vector<qint64> values) {
    if (values.empty())
        return;
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) { return values[static_cast<size_t>(q * (values.size() - 1))]; };
    std::printf("%s, %zu samples (us): p25 %lld  median %lld  p75 %lld  max %lld\n", what,
                values.size(), static_cast<long long>(at(0.25)), static_cast<long long>(at(0.5)),
                static_cast<long long>(at(0.75)), static_cast<long long>(values.back()));
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int keys = 400;
    const int bursts = 20, burstSize = 100;
    QElapsedTimer clock;
    qint64 postedAt = 0;
    std::vector<qint64> latencies, burstTimes;
    bool echoed = false;
    int burstEchoes = -1; // echoes of the running burst; -1 outside bursts
    std::string burstTyped, burstExpected;
    int burstsInOrder = 0;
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
            if (burstEchoes >= 0) {
                ++burstEchoes;
                burstTyped += static_cast<char>(k);
            }
            if (Screen().CursorY > 20 * Screen().CellHeight)
                GotoXY(1, 1);
        }
    });
    auto post = [&](QChar c) {
        QCoreApplication::postEvent(
            &window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c)));
    };
    int burstsDone = 0;
    std::function<void()> nextBurst = [&] {
        if (burstsDone == bursts) {
            post(QChar(27));
            return;
        }
        burstTyped.clear();
        burstExpected.clear();
        burstEchoes = 0;
        postedAt = clock.nsecsElapsed() / 1000;
        for (int i = 0; i < burstSize; ++i) {
            const char c = static_cast<char>('a' + (i + burstsDone) % 26);
            burstExpected += c;
            post(QChar(c));
        }
    };
    window.painted = [&] {
        if (burstEchoes >= burstSize) {
            burstTimes.push_back(clock.nsecsElapsed() / 1000 - postedAt);
            burstsInOrder += burstTyped == burstExpected ? 1 : 0;
            burstEchoes = -1;
            ++burstsDone;
            QTimer::singleShot(20, nextBurst);
        } else if (echoed && burstEchoes < 0) {
            latencies.push_back(clock.nsecsElapsed() / 1000 - postedAt);
            echoed = false;
        }
    };
    window.ShowOnMonitor();
    clock.start();
    int sent = 0;
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        if (++sent > keys) {
            typist.stop();
            echoed = false;
            QTimer::singleShot(50, nextBurst);
            return;
        }
        postedAt = clock.nsecsElapsed() / 1000;
        post(QChar(u'a' + sent % 26));
    });
    QTimer::singleShot(500, [&] { typist.start(4); });
    while (window.isVisible() || latencies.empty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    PrintFigures("key to echo", latencies);
    PrintFigures("burst of 100 keys to the last echo", burstTimes);
    std::printf("bursts in typing order: %d of %zu\n", burstsInOrder, burstTimes.size());
    return 0;
}
