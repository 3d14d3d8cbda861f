// A keyboard-sized picture (640x232 logical) at 1920x1080: rendered once from SVG, and drawn
// from the kept bitmap, plain and with black see-through as the keyboard screens draw it.
#include "common/ProgramPaths.h"
#include "screen/GraphicsMode.h"
#include "screen/PictureBitmap.h"
#include "screen/ScreenHost.h"
#include "screen/ScreenState.h"
#include "screen/TextScreen.h"

#include "TestScreen.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A keyboard of five rows of keys with rounded corners, shadows and a letter on each.
QByteArray KeyboardSvg() {
    QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='640' height='232' "
                     "viewBox='0 0 640 232'><rect width='640' height='232' fill='#000000'/>";
    // The rows are decoded from UTF-8, so each multibyte character counts as a single key.
    const char* rows[] = {"^1234567890\xC3\x9F\xC2\xB4", "QWERTZUIOP\xC3\x9C+",
                          "ASDFGHJKL\xC3\x96\xC3\x84#", "<YXCVBNM,.-", " "};
    for (int r = 0; r < 5; ++r) {
        const QString keys = QString::fromUtf8(rows[r]);
        // Each key is 40 wide and steps 44 to the right, and each row starts 12 further right than
        // the one above. The space key is 300 wide and moves 150 further right. For example, row
        // 1, key 2 has x = 10 + 12 + 88 = 110 and y = 8 + 44 = 52.
        for (int k = 0; k < keys.size(); ++k) {
            const int w = keys[k] == ' ' ? 300 : 40;
            const int x = 10 + r * 12 + k * 44 + (keys[k] == ' ' ? 150 : 0);
            const int y = 8 + r * 44;
            // Each key is drawn as a dark shadow offset by (2,3), then a lighter face 2 narrower
            // and 36 high, then its letter 12 right and 25 down. A bare '<' would break the XML,
            // so it is written as an entity.
            svg += QString("<rect x='%1' y='%2' width='%3' height='40' rx='6' fill='#303030'/>"
                           "<rect x='%4' y='%5' width='%6' height='36' rx='5' fill='#c0c0c0' "
                           "stroke='#ffffff' stroke-width='1'/>"
                           "<text x='%7' y='%8' font-family='Arial' font-size='18' "
                           "fill='#000080'>%9</text>")
                       .arg(x + 2)
                       .arg(y + 3)
                       .arg(w)
                       .arg(x)
                       .arg(y)
                       .arg(w - 2)
                       .arg(x + 12)
                       .arg(y + 25)
                       .arg(keys[k] == '<' ? QString("&lt;") : QString(keys[k]))
                       .toUtf8();
        }
    }
    return svg + "</svg>";
}

// Writes the SVG into a temporary program folder as keyboard0.wmf, the name the benchmarks load it
// by, then sets up the screen on a 1920x1080 image host.
struct Fixture {
    Fixture() {
        SetProgramFolder(folder.path().toStdString() + '/');
        QFile f(folder.filePath("keyboard0.wmf"));
        f.open(QIODevice::WriteOnly);
        f.write(KeyboardSvg());
        f.close();
        InitScreen(&host, nullptr);
        InitGraph(0);
    }
    ~Fixture() {
        // The screen's host pointer is cleared here, because the host member is destroyed right
        // after this body.
        Screen().Host = nullptr;
        SetProgramFolder("");
    }
    QTemporaryDir folder;
    ImageHost host{1920, 1080};
};

void BM_KeyboardRenderFromSvg(benchmark::State& state) {
    Fixture fixture;
    QImage bitmap;
    bool loaded = false;
    for (auto _ : state) {
        // Emptying the cache makes every iteration render from the SVG again, rather than only the
        // first.
        ClearPictureBitmapCache();
        loaded = LoadPictureBitmap(bitmap, Qt::black, 640, 232, "keyboard0.wmf", true);
        benchmark::DoNotOptimize(bitmap.constBits());
    }
    // Only the last iteration's load result is checked.
    if (!loaded)
        state.SkipWithError("the keyboard picture did not load");
    state.counters["width"] = bitmap.width();
    state.counters["height"] = bitmap.height();
}
BENCHMARK(BM_KeyboardRenderFromSvg)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_KeyboardDrawFromCache(benchmark::State& state) {
    Fixture fixture;
    QImage bitmap;
    // This untimed load fills the cache, so each timed load finds the kept bitmap.
    LoadPictureBitmap(bitmap, Qt::black, 640, 232, "keyboard0.wmf", true);
    for (auto _ : state) {
        LoadPictureBitmap(bitmap, Qt::black, 640, 232, "keyboard0.wmf", true); // kept
        DrawPictureBitmap(0, 248, bitmap);
    }
}
BENCHMARK(BM_KeyboardDrawFromCache)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_KeyboardDrawSeeThrough(benchmark::State& state) {
    Fixture fixture;
    QImage bitmap;
    LoadPictureBitmap(bitmap, Qt::black, 640, 232, "keyboard0.wmf", true);
    // The see-through copy is made once, so only the drawing is timed.
    const QImage keyed = WithTransparentColour(bitmap, Qt::black);
    for (auto _ : state)
        DrawPictureBitmap(0, 248, keyed);
}
BENCHMARK(BM_KeyboardDrawSeeThrough)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace
