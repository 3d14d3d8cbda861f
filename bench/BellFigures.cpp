// Figures of the trainer's bell in the real window, on the finger trainer's screen (run it under
// Xvfb at 1920x1080, SDL_AUDIODRIVER=dummy):
// 1. The gauge reaching the top to the first bell frame on screen: the gauge is set to 599 and the
//    trainer's display step runs (ShowKeyFor, which rings the bell); the time until the window has
//    painted a bell frame other than the resting one into the bell's box.
// 2. CPU share of the process (user + system time over wall time) while the bell plays its three
//    passes with its sound, the trainer moving the finger meanwhile as it does while waiting for a
//    key; and the same span with the finger alone, for comparison.
// Medians of 7 runs. Usage: bench_bell. The pictures come from the build's program folder.
#include "Median.h"
#include "ModeScreen.h"
#include "TForm_dos.h"
#include "animation/AnimationState.h"
#include "animation/Tfilm.h"
#include "common/ProgramPaths.h"
#include "screen/BackBuffer.h"
#include "screen/Clock.h"
#include "screen/GraphicsMode.h"
#include "screen/GraphicsShapes.h"
#include "screen/GraphicsStyles.h"
#include "screen/GraphicsText.h"
#include "screen/PlaneCoordinates.h"
#include "screen/ScreenCanvas.h"
#include "trainer/KeyboardDisplay.h"
#include "trainer/TrainerOptions.h"
#include "trainer/TrainerState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Notes the first paint that puts a bell frame other than the resting one on screen.
class BellWindow : public TForm_dos {
  public:
    using TForm_dos::TForm_dos;
    QRect box;
    QImage resting;
    bool armed = false;
    QElapsedTimer* clock = nullptr;
    qint64 firstFrameAt = 0;

  protected:
    void paintEvent(QPaintEvent* event) override {
        TForm_dos::paintEvent(event);
        if (armed && event->rect().intersects(box) && BackStore().copy(box) != resting) {
            armed = false;
            firstFrameAt = clock->nsecsElapsed();
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc > 1) {
        std::fprintf(stderr, "usage: bench_bell\n");
        return 2;
    }
    SetProgramFolder(std::string(ZELVORIN_PROGRAM_DIR) + "/");
    constexpr int Runs = 7;
    std::vector<double> latency, bellCpu, fingerCpu, spans;
    bool done = false, failed = false;
    QElapsedTimer elapsed;
    elapsed.start();
    EventLoopClock clock;
    BellWindow* shown = nullptr;
    BellWindow window([&] {
        BellWindow& w = *shown;
        SetClock(&clock);
        auto& t = Trainer();
        auto& o = Options();
        t.selectedProgram = 2;
        t.exerciseKind = ExerciseKind::Letters4;
        t.letterCaseMode = LetterCase::Small;
        o.keyboardVisible = o.fingersVisible = true;
        o.keyColours = true;
        o.soundMode = SoundMode::Silent; // the bell's sound only
        o.bellOff = false;
        grundschirm screen;
        InitGraphDefault(0, 0, "");
        DrawModeScreen(screen, 4);
        // Below the top: the resting picture.
        t.record.speedGauge = 598;
        ShowKeyFor(screen, 'j');
        int x = screen.bellX, y = screen.bellY, bw = 60, bh = 30;
        ScalePoint(x, y);
        ScaleSize(bw, bh);
        // Inside the box only: the gauge line ends at its left edge.
        w.box = QRect(x, y, bw, bh).adjusted(4, 4, -4, -4);
        w.resting = w.BackStore().copy(w.box);
        w.clock = &elapsed;
        if (!MainFilm() || MainFilm()->FrameList().empty()) {
            std::fprintf(stderr, "bench_bell: no bell in %s/bitplane/Glocke\n",
                         ZELVORIN_PROGRAM_DIR);
            failed = done = true;
            return;
        }
        for (int run = 0; run < Runs; ++run) {
            for (int i = 0; i < 3; ++i)
                AnimateFinger(screen, 'j');
            screen.bellPlayed = false;
            t.record.speedGauge = 599;
            w.firstFrameAt = 0;
            w.armed = true;
            const double cpu0 = CpuSeconds();
            const qint64 t0 = elapsed.nsecsElapsed();
            ShowKeyFor(screen, 'j');
            while (Animation().Thread)
                AnimateFinger(screen, 'j');
            const qint64 t1 = elapsed.nsecsElapsed();
            const double span = (t1 - t0) / 1e9;
            bellCpu.push_back(100 * (CpuSeconds() - cpu0) / span);
            spans.push_back(span);
            if (w.firstFrameAt > 0)
                latency.push_back((w.firstFrameAt - t0) / 1e6);
            w.armed = false;
            // The same span with the finger alone.
            t.record.speedGauge = 300;
            const double cpu1 = CpuSeconds();
            const qint64 t2 = elapsed.nsecsElapsed();
            while (elapsed.nsecsElapsed() - t2 < t1 - t0)
                AnimateFinger(screen, 'j');
            fingerCpu.push_back(100 * (CpuSeconds() - cpu1) /
                                ((elapsed.nsecsElapsed() - t2) / 1e9));
        }
        SetClock(nullptr);
        done = true;
    });
    shown = &window;
    window.ShowOnMonitor();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (failed)
        return 1;
    std::printf("gauge at the top to the first bell frame on screen: %.2f ms (median of %zu)\n",
                Median(latency), latency.size());
    std::printf("CPU while the bell plays (%.2f s, 3 passes, with sound and the finger moving): "
                "%.2f %% of one core\n",
                Median(spans), Median(bellCpu));
    std::printf("CPU over the same span with the finger alone: %.2f %% of one core\n",
                Median(fingerCpu));
    return 0;
}
