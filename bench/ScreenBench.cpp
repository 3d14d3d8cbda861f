// Drawing a full 80x25 screen of coloured text at 1920x1080, into a plain image and into the
// main window (with presenting every Write).
#include "TForm_dos.h"
#include "screen/ScreenState.h"
#include "screen/TextScreen.h"

#include "TestScreen.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// 25 rows, each of 8 runs of 10 characters in different colours.
void DrawFullScreen() {
    static const std::string text = "Tastatur\xE4\xDF";
    for (int row = 1; row <= 25; ++row) {
        GotoXY(1, row);
        for (int run = 0; run < 8; ++run) {
            TextColor((row + run) % 15 + 1);
            TextBackground(run % 8);
            Write(text);
        }
    }
}

void BM_FullScreenIntoImage(benchmark::State& state) {
    ImageHost host(1920, 1080);
    InitScreen(&host, nullptr);
    Screen().AnsiTexts = true;
    for (auto _ : state)
        DrawFullScreen();
    Screen().Host = nullptr;
}
BENCHMARK(BM_FullScreenIntoImage)->Unit(benchmark::kMillisecond);

void BM_FullScreenIntoWindow(benchmark::State& state) {
    TForm_dos window([] {});
    window.setGeometry(0, 0, 1920, 1080);
    window.show();
    InitScreen(&window, &window.Pictures());
    Screen().AnsiTexts = true;
    QApplication::processEvents();
    for (auto _ : state) {
        DrawFullScreen();
        // Until it is on the screen: the paint of the queued update.
        QApplication::processEvents();
    }
    Screen().Host = nullptr;
}
BENCHMARK(BM_FullScreenIntoWindow)->Unit(benchmark::kMillisecond);

} // namespace
