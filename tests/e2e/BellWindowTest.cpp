// The keyboard trainer's bell through the real main window (in-process, offscreen): below the top
// of the speed gauge the bell's first picture stands in its box; at the top it rings three passes
// and comes to rest on its first picture again. With "Weltmeister" = "Glocke ein" its sound
// reaches the audio output (SDL's disk driver writes it to a file), with "Glocke aus" nothing
// sounds. Every other sound is off, so the output file holds the bell alone.
// In-process rather than under X: the screen record that tells an X test which random letter a
// drill wants is written only when the trainer blocks for a key, which the keyboard trainer does
// only after its gauge has sunk to zero, so no drill typed from outside reaches the top.
#include "ModeScreen.h"
#include "TForm_dos.h"
#include "XTestSupport.h"
#include "animation/AnimationState.h"
#include "common/ProgramPaths.h"
#include "screen/BackBuffer.h"
#include "screen/Clock.h"
#include "screen/GraphicsMode.h"
#include "screen/GraphicsShapes.h"
#include "screen/GraphicsStyles.h"
#include "screen/PlaneCoordinates.h"
#include "screen/ScreenCanvas.h"
#include "screen/Waits.h"
#include "trainer/KeyboardDisplay.h"
#include "trainer/TrainerOptions.h"
#include "trainer/TrainerState.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Bytes of the audio output that are not silence (the bell is signed 16-bit: silence is 0).
long long SoundingBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    long long n = 0;
    for (char c : f.readAll())
        n += c != 0 ? 1 : 0;
    return n;
}

class BellWindow : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        folder = tmp.path() + "/Programm";
        ASSERT_TRUE(MakeProgramFolder(folder));
        SetProgramFolder(folder.toStdString() + "/");
        audio = tmp.path() + "/audio.raw";
        // Read when the sound output first opens, which is after this.
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", audio.toLocal8Bit());
    }
    void TearDown() override { SetProgramFolder(""); }

    QTemporaryDir tmp;
    QString folder, audio;
};

TEST_P(BellWindow, TheGaugeAtTheTopRingsTheBell) {
    const bool bellOff = GetParam();
    QImage resting, ringing, after;
    int bellPixels = 0;
    bool done = false, played = false;
    EventLoopClock clock;
    TForm_dos* shown = nullptr;
    TForm_dos window([&] {
        SetClock(&clock);
        auto& t = Trainer();
        auto& o = Options();
        t.selectedProgram = 2; // the keyboard trainer
        t.exerciseKind = ExerciseKind::Letters1;
        t.letterCaseMode = LetterCase::Small;
        o.keyboardVisible = o.fingersVisible = true;
        o.soundMode = SoundMode::Silent; // "Diktat/Ton" = "aus"
        o.bellOff = bellOff;
        grundschirm screen;
        InitGraphDefault(0, 0, "");
        DrawModeScreen(screen, 1);
        int x = screen.bellX, y = screen.bellY, w = 60, h = 30;
        ScalePoint(x, y);
        ScaleSize(w, h);
        // Inside the box only: the gauge line, which sinks while the bell rings, ends at its
        // left edge.
        const QRect box = QRect(x, y, w, h).adjusted(4, 4, -4, -4);
        const QImage background = shown->BackStore().copy(box);

        // Below the top: the bell's first picture.
        t.record.speedGauge = 598;
        ShowKeyFor(screen, 'j');
        resting = shown->BackStore().copy(box);
        for (int py = 0; py < box.height(); ++py)
            for (int px = 0; px < box.width(); ++px)
                bellPixels += resting.pixel(px, py) != background.pixel(px, py) ? 1 : 0;

        // A correct key brought the gauge to the top; the display step after it rings the bell,
        // and the trainer moves the finger while it waits for the next key.
        t.record.speedGauge = 599;
        ShowKeyFor(screen, 'j');
        played = Animation().Thread != nullptr;
        while (Animation().Thread) {
            AnimateFinger(screen, 'j');
            if (ringing.isNull() && shown->BackStore().copy(box) != resting)
                ringing = shown->BackStore().copy(box);
        }
        after = shown->BackStore().copy(box);
        // The bell's sound is shorter than its three passes; a little more for the output.
        DelayMs(300);
        SetClock(nullptr);
        done = true;
    });
    shown = &window;
    window.ShowOnMonitor();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);

    EXPECT_GT(bellPixels, resting.width() * resting.height() / 10) << "no bell in its box";
    ASSERT_TRUE(played) << "the bell did not ring at the top";
    EXPECT_FALSE(ringing.isNull()) << "the bell did not swing";
    EXPECT_EQ(after, resting) << "the bell did not come to rest on its first picture";
    const long long sounding = SoundingBytes(audio);
    if (bellOff)
        EXPECT_EQ(sounding, 0) << "a sound played with \"Glocke aus\"";
    else
        EXPECT_GT(sounding, 10000) << "the bell did not sound";
}

INSTANTIATE_TEST_SUITE_P(Weltmeister, BellWindow, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GlockeAus" : "GlockeEin"; });

} // namespace
