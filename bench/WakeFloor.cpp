// What this machine charges a program that only wakes on the keyboard trainer's finger schedule
// (finger on the key for 80 ms, then at rest for 1.1 s), to read idle_cpu.sh's keyboard figure
// against:
//   bench_wake_floor pages N   reads one byte from each of N pages of its own at every wake
//   bench_wake_floor window    a plain Qt window that repaints two finger-sized patches at every
//                              wake (needs a display)
// It runs until killed; wake_floor.sh measures it.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int PressMs = 80, RestMs = 1100;

int TouchPages(long pages) {
    constexpr std::size_t Page = 4096;
    std::vector<char> memory(static_cast<std::size_t>(pages) * Page + 1, 1);
    volatile char* bytes = memory.data();
    unsigned sum = 0;
    for (bool pressed = false;; pressed = !pressed) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pressed ? PressMs : RestMs));
        for (long p = 0; p < pages; ++p)
            sum += static_cast<unsigned char>(bytes[static_cast<std::size_t>(p) * Page]);
    }
    return static_cast<int>(sum);
}

class PatchWindow : public QWidget {
  public:
    PatchWindow() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] {
            pressed_ = !pressed_;
            // Two places of a finger at 1920x1080, as the trainer draws them.
            repaint(QRegion(900, 500, 68, 86) + QRegion(700, 700, 68, 86));
            timer_.start(pressed_ ? PressMs : RestMs);
        });
        timer_.start(RestMs);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), pressed_ ? Qt::red : Qt::darkGreen);
    }

  private:
    QTimer timer_;
    bool pressed_ = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "pages") == 0) {
        char* end = nullptr;
        const long pages = std::strtol(argv[2], &end, 10);
        if (*end == '\0' && pages >= 0 && pages <= 1000000)
            return TouchPages(pages);
    } else if (argc == 2 && std::strcmp(argv[1], "window") == 0) {
        QApplication app(argc, argv);
        PatchWindow window;
        window.setWindowTitle("wake floor");
        window.resize(1920, 1080);
        window.show();
        return app.exec();
    }
    std::fputs("usage: bench_wake_floor pages N | window\n", stderr);
    return 2;
}
