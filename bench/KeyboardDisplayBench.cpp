// The keyboard trainer's display in the real window (run it under Xvfb at 1920x1080):
// 1. CPU share of the process while a drill waits for a key and the finger animation runs,
//    over SECONDS (default 20).
// 2. Key press to the typed character drawn and the finger moved to the next key: key events are
//    posted to the window at uneven intervals while the animation runs; the time until the
//    finger picture stands on the next key is collected. Prints median and 90th percentile.
// Usage: bench_keyboard_display [SECONDS]. The pictures come from the build's program folder.
#include "ModeScreen.h"
#include "TimedWindow.h"
#include "common/ProgramPaths.h"
#include "screen/BackBuffer.h"
#include "screen/Clock.h"
#include "screen/GraphicsMode.h"
#include "screen/GraphicsShapes.h"
#include "screen/GraphicsStyles.h"
#include "screen/GraphicsText.h"
#include "screen/KeyInput.h"
#include "screen/ScreenCanvas.h"
#include "trainer/KeyboardDisplay.h"
#include "trainer/TrainerOptions.h"
#include "trainer/TrainerState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The real clock, noting the first wait after the finger was sent on its way: the animation
// waits right after it has drawn the finger on the key.
class NotingClock : public EventLoopClock {
  public:
    void Sleep(double ms, bool wakeOnKey) override {
        if (armed && onFirstSleep) {
            armed = false;
            onFirstSleep();
        }
        EventLoopClock::Sleep(ms, wakeOnKey);
    }
    bool armed = false;
    std::function<void()> onFirstSleep;
};

void PrintFigures(const char* what, std::vector<qint64> values) {
    if (values.empty())
        return;
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) { return values[static_cast<size_t>(q * (values.size() - 1))]; };
    std::printf("%s, %zu samples (us): median %lld  p90 %lld  max %lld\n", what, values.size(),
                static_cast<long long>(at(0.5)), static_cast<long long>(at(0.9)),
                static_cast<long long>(values.back()));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: bench_keyboard_display [SECONDS]\n");
        return 2;
    }
    SetProgramFolder(std::string(ZELVORIN_PROGRAM_DIR) + "/");
    const std::string drill = "fjdkslaghrueiwoqpztvbnmcxy";
    const int keys = 150;
    NotingClock clock;
    QElapsedTimer elapsed;
    qint64 postedAt = 0;
    std::vector<qint64> latencies;
    double cpuShare = -1;
    int posted = 0;
    TimedWindow window([&] {
        SetClock(&clock);
        auto& t = Trainer();
        auto& o = Options();
        t.selectedProgram = 2;
        t.exerciseKind = ExerciseKind::Letters4;
        t.letterCaseMode = LetterCase::Small;
        o.keyboardVisible = o.fingersVisible = true;
        o.keyColours = true;
        o.soundMode = SoundMode::Silent;
        grundschirm screen;
        InitGraphDefault(0, 0, "");
        DrawModeScreen(screen, 4);

        // 1. A drill waiting for "j" with the finger going to and fro.
        ShowKeyFor(screen, 'j');
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = CpuSeconds();
        while (wall.elapsed() < seconds * 1000)
            AnimateFinger(screen, 'j');
        cpuShare = 100 * (CpuSeconds() - cpu0) / (wall.elapsed() / 1000.0);
        TakeBackKey(screen, 'j');

        // 2. Keys typed while the animation runs.
        SetTextStyle(1, 0, 10);
        SetTextJustify(1, 2);
        clock.onFirstSleep = [&] { latencies.push_back(elapsed.nsecsElapsed() / 1000 - postedAt); };
        size_t i = 0;
        unsigned char expected = static_cast<unsigned char>(drill[0]);
        ShowKeyFor(screen, expected);
        while (latencies.size() < static_cast<size_t>(keys)) {
            while (!KeyPressed() && latencies.size() < static_cast<size_t>(keys))
                AnimateFinger(screen, expected);
            if (latencies.size() >= static_cast<size_t>(keys))
                break;
            const unsigned char key = ReadKey();
            TakeBackKey(screen, expected);
            SetFillStyle(1, 3);
            Bar(200, 80, 440, 200);
            SetColor(10);
            OutTextXY(320, 90, std::string(1, static_cast<char>(key)));
            expected = static_cast<unsigned char>(drill[++i % drill.size()]);
            ShowKeyFor(screen, expected);
            // The next pass draws the finger on the new key and then waits: that wait ends
            // the measurement.
            clock.armed = true;
        }
        SetClock(nullptr);
    });
    // Keys come at uneven intervals of 120 to 420 ms, as a child types.
    QTimer typist;
    typist.setSingleShot(true);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        if (cpuShare < 0) {
            typist.start(200);
            return;
        }
        if (posted >= keys)
            return;
        const char c = drill[static_cast<size_t>(posted) % drill.size()];
        ++posted;
        postedAt = elapsed.nsecsElapsed() / 1000;
        QCoreApplication::postEvent(
            &window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(QChar(c))));
        typist.start(120 + (posted * 7919) % 300);
    });
    window.ShowOnMonitor();
    elapsed.start();
    typist.start(500);
    while (latencies.size() < static_cast<size_t>(keys))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("CPU while the finger animation runs over %.0f s: %.3f %% of one core\n", seconds,
                cpuShare);
    PrintFigures("key press to character drawn and finger on the next key", latencies);
    return 0;
}
