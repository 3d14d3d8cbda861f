// The player on a plain image surface: loading, the written control file, playing, stopping.
#include "animation/Tfilm.h"
#include "animation/AnimationState.h"
#include "common/TextList.h"
#include "shell/ResetProgramState.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each Present stands for one drawn frame, so presents counts the pictures shown.
class ImageCanvas : public FilmCanvas {
  public:
    QImage image{200, 100, QImage::Format_RGB32};
    int presents = 0;
    QImage* Image() override { return &image; }
    void Present(const QRect&) override { ++presents; }
};

class TfilmTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    std::string folder;
    ImageCanvas canvas;
    void SetUp() override {
        folder = dir.path().toStdString() + "/";
        canvas.image.fill(Qt::blue);
    }
    // Play registers the running animation in program-wide state, which must not reach the next
    // test.
    void TearDown() override { ResetProgramState(); }
    // A red square picture with a black corner.
    void Png(const std::string& name, QColor colour = Qt::red) {
        QImage img(20, 20, QImage::Format_RGB32);
        img.fill(colour);
        img.save(QString::fromStdString(folder + name), "PNG");
    }
    void Control(const std::vector<std::string>& lines) {
        SaveTextList(folder + "steuer.txt", lines);
    }
    // Runs the main thread's side until the animation has ended.
    void PlayToEnd(Tfilm& film) {
        // The worker clears Animation().Thread when it ends; processing events lets its hand-overs
        // to the main thread run meanwhile.
        while (Animation().Thread)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_TRUE(film.stop());
    }
    // Entries without a bitmap are marked with a leading "#", telling numbers and sounds apart
    // from pictures.
    static std::vector<std::string> Texts(const Tfilm& film) {
        std::vector<std::string> t;
        for (const auto& e : film.FrameList())
            t.push_back(e.bitmap ? e.text : "#" + e.text);
        return t;
    }
};

TEST_F(TfilmTest, WritesTheMissingControlFileAndUsesIt) {
    Png("b.png");
    Png("A.png");
    Tfilm film;
    film.setVerzeichnis(folder);
    // The written file sorts names without regard to case, "A" before "b", with a 200 after the
    // first picture only.
    EXPECT_EQ(LoadTextList(folder + "steuer.txt"), (TextList{"A.png", "200", "b.png"}));
    EXPECT_EQ(Texts(film), (std::vector<std::string>{"A.png", "#200", "b.png"}));
    // lastpicture is the index of the last entry, here the third.
    EXPECT_EQ(film.lastpicture, 2);

    // delay of 50 or more is written instead of 200.
    QFile::remove(QString::fromStdString(folder + "steuer.txt"));
    // This delay is written in place of 200.
    film.delay = 75;
    film.setVerzeichnis(folder);
    EXPECT_EQ(LoadTextList(folder + "steuer.txt"), (TextList{"A.png", "75", "b.png"}));
}

TEST_F(TfilmTest, ControlLinesAreMatchedWithoutCaseAndUnknownOnesDropped) {
    Png("a.png");
    QFile f(QString::fromStdString(folder + "ring.WAV"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // "A.PNG" finds "a.png" without case and keeps the file's own name, the sound stays as a full
    // path without bitmap, and the missing picture and empty line are dropped: six lines give four
    // entries.
    Control({"A.PNG", "500", "ring.WAV", "missing.png", "", "a.png"});
    Tfilm film;
    film.setVerzeichnis(folder);
    const auto t = Texts(film);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0], "a.png");
    EXPECT_EQ(t[1], "#500");
    EXPECT_EQ(t[2], "#" + folder + "ring.WAV");
    EXPECT_EQ(t[3], "a.png");
    EXPECT_EQ(film.lastpicture, 3);
}

// Both entries hold one shared bitmap; once Clear empties the list it expires, so no other owner
// kept it alive.
TEST_F(TfilmTest, APictureNamedTwiceSharesOneBitmapFreedOnce) {
    Png("a.png");
    Control({"a.png", "a.png"});
    Tfilm film;
    film.setVerzeichnis(folder);
    ASSERT_EQ(film.FrameList().size(), 2u);
    EXPECT_EQ(film.FrameList()[0].bitmap, film.FrameList()[1].bitmap);
    std::weak_ptr<QImage> bitmap = film.FrameList()[0].bitmap;
    film.Clear();
    EXPECT_TRUE(bitmap.expired());
    EXPECT_TRUE(film.FrameList().empty());
}

TEST_F(TfilmTest, FramesFitTheBoxWithEvenEdges) {
    QImage wide(40, 10, QImage::Format_RGB32);
    wide.fill(Qt::white);
    wide.save(QString::fromStdString(folder + "w.png"));
    Tfilm film;
    film.setWidth(60);
    film.setHeight(30);
    film.setVerzeichnis(folder);
    ASSERT_FALSE(film.FrameList().empty());
    // 60 wide, 15 high centred at 7..22: edges 8 and 22, so 14 + 2.
    EXPECT_EQ(film.FrameList()[0].bitmap->size(), QSize(62, 16));
}

// Each picture gets its own shade of red, so no two files are the same.
TEST_F(TfilmTest, PlaysEveryPassAndStartsLaterPassesAtZero) {
    std::vector<std::string> lines;
    for (int i = 0; i < 12; ++i) {
        // Built in steps: GCC 12 warns falsely on "p" + std::to_string(i).
        std::string name = std::to_string(i);
        name.insert(0, 1, 'p');
        name += ".png";
        Png(name, QColor(10 + i, 0, 0));
        lines.push_back(name);
    }
    Control(lines);
    Tfilm film;
    film.transparent = false;
    film.setVerzeichnis(folder);
    // Arguments used here: delay 0, three passes, start entry 10.
    film.Play(0, 0, 0, 3, 0, 10, &canvas);
    PlayToEnd(film);
    // Pass 1 draws entries 10 and 11, passes 2 and 3 all 12.
    EXPECT_EQ(canvas.presents, 2 + 12 + 12);
    EXPECT_EQ(film.CurrentRepeat, 3);
}

TEST_F(TfilmTest, StartFrameBeyondTheEndStartsAtZero) {
    Png("a.png");
    Png("b.png");
    Control({"a.png", "b.png"});
    Tfilm film;
    film.setVerzeichnis(folder);
    // With one pass and start entry 1 both pictures are drawn, so the pass begins at entry 0.
    film.Play(0, 0, 0, 1, 0, 1, &canvas);
    PlayToEnd(film);
    EXPECT_EQ(canvas.presents, 2);
}

TEST_F(TfilmTest, NumbersTakeEffectOnlyWithBilddelay) {
    Png("a.png");
    Control({"a.png", "500"});
    Tfilm film;
    film.setVerzeichnis(folder);
    // Without bilddelay the 500 in the control file is ignored and the delay given to Play stays.
    film.Play(0, 0, 7, 1, 0, 0, &canvas);
    PlayToEnd(film);
    EXPECT_EQ(film.delay, 7);

    // With bilddelay the number line replaces the delay, 7 becoming 3.
    film.bilddelay = true;
    Control({"a.png", "3"});
    film.setVerzeichnis(folder);
    film.Play(0, 0, 7, 1, 0, 0, &canvas);
    PlayToEnd(film);
    EXPECT_EQ(film.delay, 3);
}

TEST_F(TfilmTest, WritingStopEndsAPlayingAnimation) {
    Png("a.png");
    // The 100000 keeps the worker asleep after its first picture, far longer than the test runs.
    Control({"a.png", "100000", "a.png"});
    Tfilm film;
    film.bilddelay = true;
    film.setVerzeichnis(folder);
    film.Play(0, 0, 0, 1, 0, 0, &canvas);
    // The worker is waiting for its first drawing step or sleeping: both end.
    film.setStop(false);
    EXPECT_TRUE(film.stop());
    EXPECT_FALSE(Animation().Thread);
    EXPECT_LE(canvas.presents, 1);
    // A queued end-of-thread call arriving later does nothing harmful.
    QCoreApplication::processEvents();
}

// other has never played, yet its Stop ends the one shared animation.
TEST_F(TfilmTest, AnotherFilmsStopEndsTheOneAnimation) {
    Png("a.png");
    Control({"a.png", "100000"});
    Tfilm film, other;
    film.bilddelay = true;
    film.setVerzeichnis(folder);
    film.Play(0, 0, 0, 1, 0, 0, &canvas);
    other.Stop();
    EXPECT_TRUE(film.stop());
    EXPECT_FALSE(Animation().Thread);
}

TEST_F(TfilmTest, TransparentFramesLeaveTheBackgroundColourOut) {
    // Black background with a yellow square at 5..14 in both directions.
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::black);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x)
            img.setPixel(x, y, qRgb(255, 255, 0));
    img.save(QString::fromStdString(folder + "a.png"));
    Tfilm film;
    film.setWidth(20);
    film.setHeight(20);
    film.canvas = &canvas;
    film.setVerzeichnis(folder);
    // Drawn at 30,10: canvas 31,11 lies on picture pixel 1,1, which is black and so leaves the
    // blue, while 40,20 lies on picture pixel 10,10 inside the yellow square.
    film.ShowPicture(0, 30, 10);
    EXPECT_EQ(canvas.image.pixel(31, 11), QColor(Qt::blue).rgb());
    EXPECT_EQ(canvas.image.pixel(40, 20), qRgb(255, 255, 0));
    EXPECT_TRUE(film.BackgroundCaptured);
}

TEST_F(TfilmTest, BadFoldersGiveNoFrames) {
    Tfilm film;
    film.setVerzeichnis(folder + "nowhere");
    EXPECT_TRUE(film.FrameList().empty());
    // A folder that does not exist also leaves the folder name empty.
    EXPECT_EQ(film.verzeichnis(), "");
    // Empty, corrupt and GIF pictures are skipped; a control file of 10,000 lines is read.
    QFile(QString::fromStdString(folder + "empty.png")).open(QIODevice::WriteOnly);
    QFile bad(QString::fromStdString(folder + "bad.jpg"));
    bad.open(QIODevice::WriteOnly);
    // A JPEG start marker followed by bytes that are no picture.
    bad.write("\xFF\xD8\xFF\xE0garbage");
    bad.close();
    Png("x.gif");
    Png("ok.png");
    TextList many(10000, "ok.png");
    Control(many);
    film.setVerzeichnis(folder);
    // Only ok.png is named, ten thousand times, so every line becomes an entry.
    EXPECT_EQ(film.FrameList().size(), 10000u);
    // Play and an immediate Stop on the long list only have to return.
    film.Play(0, 0, 0, 1, 0, 0, &canvas);
    film.Stop();
}

TEST_F(TfilmTest, PictureStripFiles) {
    // Two blocks of 2245 bytes, all zero but two.
    std::string strip(2 * 2245, '\0');
    strip[4] = char(0x80);      // plane 0, row 0, x 0
    strip[4 + 10] = char(0xFF); // plane 1: not drawn
    const std::string path = folder + "strip.bin";
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(strip.data(), strip.size());
    f.close();
    Tfilm film;
    film.setVerzeichnis(path);
    // Alternating entries: a picture named by file and index, then a 100 delay.
    ASSERT_EQ(film.FrameList().size(), 24u);
    EXPECT_EQ(film.FrameList()[0].text, "strip.bin 0");
    EXPECT_EQ(film.FrameList()[1].text, "100");
    const QImage& frame = *film.FrameList()[0].bitmap;
    EXPECT_EQ(frame.size(), QSize(82, 58));

    // One byte more and the file is no longer read as a strip: no frames.
    f.open(QIODevice::Append);
    f.write("x");
    f.close();
    film.setVerzeichnis(path);
    EXPECT_TRUE(film.FrameList().empty());
}

} // namespace
