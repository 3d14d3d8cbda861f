// Figures of the trainer's bell: the time from Play (the gauge reaching the top) to the first
// frame on the surface, and the CPU the process takes while the bell plays its 3 passes. The
// main thread waits in Qt's event loop as the trainer's waits do. Medians of 7 runs.
#include "animation/AnimationState.h"
#include "animation/Tfilm.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class TimedCanvas : public FilmCanvas {
  public:
    QImage image{640, 480, QImage::Format_RGB32};
    Clock::time_point first{};
    QImage* Image() override { return &image; }
    void Present(const QRect&) override {
        if (first == Clock::time_point{})
            first = Clock::now();
    }
};

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TimedCanvas canvas;
    canvas.image.fill(Qt::black);
    Tfilm film;
    film.setWidth(60);
    film.setHeight(30);
    film.bilddelay = true;
    film.canvas = &canvas;
    film.setVerzeichnis(ZELVORIN_PROGRAM_DIR "/bitplane/Glocke");
    if (film.FrameList().empty()) {
        std::fprintf(stderr, "bench_bell: no bell in %s\n",
                     ZELVORIN_PROGRAM_DIR "/bitplane/Glocke");
        return 1;
    }
    film.ShowPicture(0, 580, 0);
    std::vector<double> latency, cpu, wall;
    for (int run = 0; run < 7; ++run) {
        canvas.first = {};
        const double cpu0 = CpuSeconds();
        const auto t0 = Clock::now();
        film.Play(580, 0, 0, 3, 0, 10, &canvas);
        while (Animation().Thread)
            QCoreApplication::processEvents(
                QEventLoop::WaitForMoreEvents); // blocks until a step comes
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        latency.push_back(std::chrono::duration<double, std::milli>(canvas.first - t0).count());
        cpu.push_back(100 * (CpuSeconds() - cpu0) / seconds);
        wall.push_back(seconds);
    }
    std::printf(
        "bell: first frame %.3f ms after Play, CPU %.2f %% of a core over %.2f s (medians of 7)\n",
        Median(latency), Median(cpu), Median(wall));
    Animation().Reset();
    return 0;
}
