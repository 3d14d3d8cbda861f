// Who stops the one animation: CloseGraph through the screen's hook, the chooser's own player,
// the chooser closing; and a folder of a thousand pictures.
#include "TestScreen.h"
#include "animation/AnimationState.h"
#include "animation/Tfilm.h"
#include "chooser/TF_Startwort.h"
#include "common/ProgramPaths.h"
#include "common/TextList.h"
#include "screen/GraphicsMode.h"
#include "screen/ScreenState.h"
#include "screen/StateRecords.h"
#include "screen/TextScreen.h"
#include "shell/ResetProgramState.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

class CountingCanvas : public FilmCanvas {
  public:
    QImage image{200, 100, QImage::Format_RGB32};
    int presents = 0;
    QImage* Image() override { return &image; }
    void Present(const QRect&) override { ++presents; }
};

class FilmOwnershipTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    std::string folder;
    CountingCanvas canvas;
    Tfilm mainFilm; // the main window's player

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ResetProgramState();
        folder = dir.path().toStdString() + "/";
        SetProgramFolder(folder);
        canvas.image.fill(Qt::blue);
        Animation().MainFilm = &mainFilm;
    }
    void TearDown() override { ResetProgramState(); }
    void Png(const std::string& name, int side = 20) {
        QImage img(side, side, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(QString::fromStdString(folder + name), "PNG"));
    }
    // A film that sleeps 100 s after its first picture: only a stop ends it in a test's time.
    void StartLongFilm(Tfilm& film) {
        Png("a.png");
        SaveTextList(folder + "steuer.txt", {"a.png", "100000", "a.png"});
        film.bilddelay = true;
        film.transparent = false;
        film.setVerzeichnis(folder);
        film.Play(0, 0, 0, 1, 0, 0, &canvas);
        ASSERT_TRUE(Animation().Thread);
    }
    // Until the first picture is on the canvas (the worker then sleeps).
    void UntilFirstPicture() {
        while (canvas.presents == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    void ExpectStopped(const Tfilm& film) {
        EXPECT_FALSE(Animation().Thread);
        EXPECT_TRUE(film.stop());
        EXPECT_FALSE(film.Running);
        // The queued end-of-thread call arriving afterwards does nothing harmful.
        QCoreApplication::processEvents();
        EXPECT_FALSE(Animation().Thread);
    }
};

class CloseGraphStopsTheAnimation : public FilmOwnershipTest {
  protected:
    ImageHost host{640, 480};
    CountingClock clock;
    void SetUp() override {
        FilmOwnershipTest::SetUp();
        InitScreen(&host, nullptr);
        SetClock(&clock);
        // As main.cpp connects the screen to the main window's player.
        Screen().StopAnimation = [this] { return StopPlaying(mainFilm); };
        InitGraph(0);
    }
};

TEST_F(CloseGraphStopsTheAnimation, WhileTheWorkerSleeps) {
    StartLongFilm(mainFilm);
    UntilFirstPicture();
    CloseGraph();
    ExpectStopped(mainFilm);
    EXPECT_EQ(canvas.presents, 1);
    EXPECT_GT(clock.slept, 0); // the pause after stopping a playing animation
    EXPECT_FALSE(Screen().GraphicsMode);
}

TEST_F(CloseGraphStopsTheAnimation, WhileADrawingStepIsPending) {
    // Events are not processed, so the worker's hand-overs stay pending until CloseGraph runs
    // them itself; the short pause only lets the worker get there.
    StartLongFilm(mainFilm);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    CloseGraph();
    ExpectStopped(mainFilm);
    EXPECT_LE(canvas.presents, 1);
}

TEST_F(CloseGraphStopsTheAnimation, NothingPlayingNoPause) {
    CloseGraph();
    EXPECT_EQ(clock.slept, 0);
    // The screen's Reset forgets the hook.
    ResetScreenStates();
    EXPECT_FALSE(Screen().StopAnimation);
}

TEST_F(FilmOwnershipTest, TheChoosersPlayerStopsTheOneAnimation) {
    TF_Startwort chooser;
    EXPECT_EQ(chooser.film1().width(), 80);
    EXPECT_EQ(chooser.film1().height(), 56);
    EXPECT_FALSE(chooser.film1().transparent);
    StartLongFilm(mainFilm);
    UntilFirstPicture();
    chooser.film1().Stop();
    ExpectStopped(mainFilm);
}

TEST_F(FilmOwnershipTest, TheChooserStopsItWhenItClosesAndWhenItGoes) {
    {
        TF_Startwort chooser;
        chooser.show();
        StartLongFilm(mainFilm);
        chooser.reject(); // Escape or "Abbrechen"
        ExpectStopped(mainFilm);

        mainFilm.Play(0, 0, 0, 1, 0, 0, &canvas);
        ASSERT_TRUE(Animation().Thread);
        chooser.accept();
        ExpectStopped(mainFilm);

        mainFilm.Play(0, 0, 0, 1, 0, 0, &canvas);
        ASSERT_TRUE(Animation().Thread);
    }
    ExpectStopped(mainFilm);
}

TEST_F(FilmOwnershipTest, ThePlayerIsRegisteredUntilItGoes) {
    EXPECT_EQ(MainFilm(), &mainFilm);
    {
        Tfilm other;
        Animation().MainFilm = &other;
        StartLongFilm(other);
    }
    // Destroying the registered player stops its animation and unregisters it.
    EXPECT_EQ(MainFilm(), nullptr);
    EXPECT_FALSE(Animation().Thread);
    Animation().MainFilm = &mainFilm;
    Animation().Reset();
    EXPECT_EQ(MainFilm(), nullptr);
}

TEST_F(FilmOwnershipTest, AThousandPicturesLoadSortedPlayAndStop) {
    // Made out of order and in mixed letter case: the written control file sorts them.
    for (int i = 999; i >= 0; --i) {
        char name[16];
        std::snprintf(name, sizeof name, "%c%03d.png", i % 2 ? 'P' : 'p', i);
        Png(name, 4);
    }
    Tfilm film;
    film.transparent = false;
    film.setVerzeichnis(folder);
    const auto& list = film.FrameList();
    ASSERT_EQ(list.size(), 1001u); // and the "200" after the first
    EXPECT_EQ(list[0].text, "p000.png");
    EXPECT_EQ(list[1].text, "200");
    EXPECT_EQ(list[2].text, "P001.png");
    EXPECT_EQ(list[1000].text, "P999.png");
    EXPECT_EQ(film.lastpicture, 1000);
    EXPECT_EQ(LoadTextList(folder + "steuer.txt").size(), 1001u);

    film.Play(0, 0, 0, 1, 0, 0, &canvas);
    while (Animation().Thread)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(canvas.presents, 1000);

    film.Play(0, 0, 0, 1, 0, 0, &canvas);
    UntilFirstPicture();
    film.Stop();
    ExpectStopped(film);
}

} // namespace
