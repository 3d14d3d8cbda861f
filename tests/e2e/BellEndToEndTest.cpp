// The bell of the finger trainer in a real X server with the German layout: a letter drill typed
// fast enough that the speed gauge reaches the top. The bell's first picture stands in its box at
// the top right before and after it rings; with "Weltmeister" = "Glocke ein" its sound reaches the
// audio output (SDL's disk driver writes it to a file), with "Glocke aus" nothing sounds. Every
// other sound is off ("Diktat/Ton" = "aus"), so the output file holds the bell alone.
#include "XTestSupport.h"

#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The bell's box on a 1920 x 1080 screen: the plane is 1440 x 1080 from x 240, the box
// (580, 0, 60, 30) of the plane scaled by 2.25.
const QRect BellBox(1545, 0, 135, 67);

// Pixels of the box that are not the background around it (its top-left corner).
int BellPixels(const QImage& shot) {
    const QRgb background = shot.pixel(BellBox.topLeft()) & 0xFFFFFF;
    int n = 0;
    for (int y = BellBox.top(); y <= BellBox.bottom(); ++y)
        for (int x = BellBox.left(); x <= BellBox.right(); ++x)
            n += (shot.pixel(x, y) & 0xFFFFFF) != background ? 1 : 0;
    return n;
}

// Bytes of the audio output that are not silence (signed 16-bit output: silence is 0).
long long SoundingBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    long long n = 0;
    for (char c : f.readAll())
        n += c != 0 ? 1 : 0;
    return n;
}

class BellEndToEnd : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "setxkbmap", "import"})
            ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " missing";
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(x.Start("1920x1080"));
        folder = tmp.path() + "/Programm";
        ASSERT_TRUE(MakeProgramFolder(folder));
        record = tmp.path() + "/screen.txt";
        audio = tmp.path() + "/audio.raw";
        env = ProgramEnvironment(x.display, tmp.path(), record);
        env.insert("SDL_AUDIODRIVER", "disk");
        env.insert("SDL_DISKAUDIOFILE", audio);
        ASSERT_TRUE(RunTool("setxkbmap", {"-display", x.display, "de"}, env));
        QDir().mkpath("test-output");
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }
    // The options file: all as shipped but no sound, and the bell on or off.
    void WriteOptions(bool bellOff) {
        const char* lines[] = {
            "2", "1", "0", "1", "0", "00W", "0", "0", "0", "1", "1", "0", bellOff ? "1" : "0", "1"};
        QFile f(folder + "/tastatur.opt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const char* line : lines)
            f.write(QByteArray(line) + "\r\n");
    }
    bool Xdo(const QStringList& args) { return RunTool("xdotool", args, env); }
    QImage Screenshot(const QString& name) {
        const QString shot = "test-output/" + name + ".png";
        if (!RunTool("import", {"-display", x.display, "-window", "root", shot}, env))
            return {};
        return QImage(shot);
    }
    QStringList AfterKeys(int keys, bool drill) {
        return WaitForRecord(record, [&](const QStringList& r) {
            return KeysIn(r) == keys && (!drill || ExpectedIn(r) != 0);
        });
    }

    QTemporaryDir tmp;
    XServer x;
    QString folder, record, audio;
    QProcessEnvironment env;
    QProcess program;
};

TEST_P(BellEndToEnd, TheGaugeAtTheTopRingsTheBell) {
    const bool bellOff = GetParam();
    const QString name = bellOff ? "bell-off" : "bell-on";
    WriteOptions(bellOff);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(folder + "/zelvorin", {});
    ASSERT_TRUE(program.waitForStarted(5000));
    QByteArray id;
    ASSERT_TRUE(RunTool("xdotool", {"search", "--sync", "--name", "^Zelvorin$"}, env, &id));
    const QString window = QString::fromLatin1(id).split('\n').first().trimmed();
    QStringList rows = WaitForRecord(
        record, [](const QStringList& r) { return r.join('\n').contains("Programm-Auswahl"); });
    ASSERT_TRUE(rows.join('\n').contains("Programm-Auswahl"));
    ASSERT_TRUE(Xdo({"windowfocus", "--sync", window}));

    // "f", then "1" and Enter: the first letter drill of the finger trainer.
    int keys = KeysIn(rows);
    ASSERT_TRUE(Xdo({"key", "f"}));
    AfterKeys(++keys, false);
    ASSERT_TRUE(Xdo({"key", "1", "Return"}));
    keys += 2;
    rows = AfterKeys(keys, true);
    ASSERT_NE(ExpectedIn(rows), 0) << "no drill";

    // Below the top the bell's first picture stands in its box.
    const QImage resting = Screenshot(name + "-resting");
    ASSERT_EQ(resting.size(), QSize(1920, 1080));
    const int bellPixels = BellPixels(resting);
    EXPECT_GT(bellPixels, BellBox.width() * BellBox.height() / 10) << "no bell in its box";

    // Each letter as soon as it is asked for: a gain of 20 or more per key against a loss of a
    // few per 100 ms brings the gauge from 0 to the top in well under 40 keys.
    for (int typed = 0; typed < 40; ++typed) {
        const int expected = ExpectedIn(rows);
        ASSERT_NE(expected, 0) << "no drill letter after " << typed << " letters";
        ASSERT_TRUE(Xdo({"key", KeyFor(expected)}));
        rows = AfterKeys(++keys, true);
    }
    // The bell plays 3 passes (a few seconds) and ends on its first picture; the drill waits.
    QThread::sleep(8);
    const QImage after = Screenshot(name + "-after");
    ASSERT_EQ(after.size(), QSize(1920, 1080));
    EXPECT_EQ(after.copy(BellBox), resting.copy(BellBox)) << "the bell's first picture is gone";

    const long long sounding = SoundingBytes(audio);
    if (bellOff)
        EXPECT_EQ(sounding, 0) << "a sound played with \"Glocke aus\"";
    else
        EXPECT_GT(sounding, 10000) << "the bell did not sound";
}

INSTANTIATE_TEST_SUITE_P(Weltmeister, BellEndToEnd, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GlockeAus" : "GlockeEin"; });

} // namespace
