// The shared output device through SDL's dummy driver: voices mixed side by side, closing,
// positions in frames of the file, the device shut while nothing plays.
#include "speech/AudioOutput.h"
#include "TemporaryProgramFolder.h"
#include "TestWaves.h"
#include "speech/SdlLibrary.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr int kPatienceMs = 20000; // only a bound against hanging, never a measure

// The threads SDL runs for open devices.
int SdlAudioThreads() {
    int n = 0;
    for (const QString& task :
         QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm("/proc/self/task/" + task + "/comm");
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("SDLAudio"))
            ++n;
    }
    return n;
}

class AudioOutputTest : public TemporaryProgramFolder {
  protected:
    void SetUp() override {
        TemporaryProgramFolder::SetUp();
        ASSERT_TRUE(WriteWave(root() + "short.wav", Tone(441)));       // 20 ms
        ASSERT_TRUE(WriteWave(root() + "medium.wav", Tone(4410)));     // 0.2 s
        ASSERT_TRUE(WriteWave(root() + "long.wav", Tone(22050 * 10))); // 10 s
    }
    void TearDown() override {
        AudioOutput::Instance().CloseAll();
        TemporaryProgramFolder::TearDown();
    }
    AudioOutput& output = AudioOutput::Instance();
    QObject context;
    std::vector<AudioOutput::DeviceId> ended;
    AudioOutput::Done record = [this](AudioOutput::DeviceId id) { ended.push_back(id); };
};

// SDL is opened with the first sound, not linked: the installed one must have every function.
TEST(SdlLibrary, TheInstalledLibraryHasEveryFunctionTheOutputUses) {
    const SdlLibrary& sdl = SdlLibrary::Get();
    ASSERT_TRUE(sdl.Loaded()) << sdl.Failure().toStdString();
    EXPECT_EQ(&sdl, &SdlLibrary::Get());
    const SdlLibrary foreign("libm.so.6");
    EXPECT_FALSE(foreign.Loaded());
    EXPECT_EQ(foreign.Failure().toStdString(),
              "In der Bibliothek libm.so.6 fehlt die Funktion SDL_AudioInit.");
}

TEST_F(AudioOutputTest, VoicesPlayingTogetherEachFinishAndReportTheirEnd) {
    const auto a = output.Open(root() + "short.wav");
    const auto b = output.Open(root() + "medium.wav");
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    ASSERT_TRUE(output.Play(b, -1, &context, record, false));
    ASSERT_TRUE(output.Play(a, -1, &context, record, false));
    EXPECT_TRUE(output.IsPlaying(b));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.size() == 2; }, kPatienceMs));
    EXPECT_EQ(ended, (std::vector<AudioOutput::DeviceId>{a, b})); // the shorter one first
    EXPECT_FALSE(output.IsPlaying(a));
    EXPECT_FALSE(output.IsPlaying(b));
    EXPECT_EQ(output.Position(a), 441);
    EXPECT_EQ(output.Position(b), 4410);
    // Ended voices stay open until closed.
    EXPECT_TRUE(output.IsOpen(a));
    EXPECT_TRUE(output.Close(a));
    EXPECT_FALSE(output.Close(a));
    EXPECT_EQ(output.Position(a), -1);
}

TEST_F(AudioOutputTest, AClosedVoiceNeverReportsAnEnd) {
    const auto playing = output.Open(root() + "long.wav");
    ASSERT_TRUE(output.Play(playing, -1, &context, record, false));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return output.FirstSampleTime(playing).has_value(); }, kPatienceMs));
    // Closed just as its end is reported, too: the end is not handed on.
    const auto ending = output.Open(root() + "short.wav");
    ASSERT_TRUE(output.Play(ending, -1, &context, record, false));
    while (output.IsPlaying(ending))
        QThread::msleep(1);
    EXPECT_TRUE(output.Close(playing));
    EXPECT_TRUE(output.Close(ending));
    EXPECT_FALSE(output.IsOpen(playing));
    // A later voice's end shows the notices have been delivered.
    const auto later = output.Open(root() + "short.wav");
    ASSERT_TRUE(output.Play(later, -1, &context, record, false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ended.empty(); }, kPatienceMs));
    QTest::qWait(50);
    EXPECT_EQ(ended, std::vector<AudioOutput::DeviceId>{later});
}

TEST_F(AudioOutputTest, PlayingAgainReplacesTheEndOfTheEarlierPlay) {
    const auto id = output.Open(root() + "medium.wav");
    ASSERT_TRUE(output.Play(id, 441, &context, record, false));
    while (output.IsPlaying(id))
        QThread::msleep(1);
    // The first end is still in the queue when the voice plays on.
    ASSERT_TRUE(output.Play(id, -1, &context, record, false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ended.empty(); }, kPatienceMs));
    QTest::qWait(50);
    EXPECT_EQ(ended, std::vector<AudioOutput::DeviceId>{id});
    EXPECT_EQ(output.Position(id), 4410);
}

TEST_F(AudioOutputTest, TheDeviceShutsWhenIdleAndOpensForTheNextSound) {
    const auto id = output.Open(root() + "long.wav");
    ASSERT_TRUE(output.Play(id, -1, &context, record, false));
    EXPECT_TRUE(output.DeviceOpen());
    // The device's thread names itself once it runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return SdlAudioThreads() == 1; }, kPatienceMs));
    output.Close(id);
    // No device thread is left to wake the program while it waits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !output.DeviceOpen(); }, kPatienceMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return SdlAudioThreads() == 0; }, kPatienceMs));
    // Voices opened before stay usable.
    const auto kept = output.Open(root() + "short.wav");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !output.DeviceOpen(); }, kPatienceMs));
    ASSERT_TRUE(output.Play(kept, -1, &context, record, false));
    // Opened again by the device thread: the caller, a key's tone, never waits for the driver.
    ASSERT_TRUE(QTest::qWaitFor([&] { return output.DeviceOpen(); }, kPatienceMs));
    EXPECT_NE(output.DeviceOpenedBy(), std::this_thread::get_id());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ended.empty(); }, kPatienceMs));
    EXPECT_EQ(ended, std::vector<AudioOutput::DeviceId>{kept});
    EXPECT_EQ(output.Position(kept), 441);
}

TEST_F(AudioOutputTest, PositionsAreFramesOfTheFileWhateverItsFormat) {
    struct Case {
        const char* name;
        int channels, bits, rate;
    };
    for (const Case c :
         {Case{"8 bit 11025 Hz mono", 1, 8, 11025}, Case{"16 bit 44100 Hz stereo", 2, 16, 44100},
          Case{"16 bit 8000 Hz mono", 1, 16, 8000}, Case{"16 bit 22050 Hz mono", 1, 16, 22050}}) {
        SCOPED_TRACE(c.name);
        const int frames = c.rate / 5;
        std::vector<int> samples;
        for (int i = 0; i < frames * c.channels; ++i)
            samples.push_back(c.bits == 8 ? 128 + (i % 50) : (i % 2000) - 1000);
        const std::string path = root() + "format.wav";
        ASSERT_TRUE(WriteFileAtomic(path, WaveBytes(samples, c.channels, c.bits, c.rate)));
        const auto id = output.Open(path);
        ASSERT_NE(id, 0u);
        EXPECT_EQ(output.Frames(id), frames);
        EXPECT_EQ(output.Position(id), 0);
        ended.clear();
        for (const std::int64_t to : {std::int64_t{frames / 3}, std::int64_t{frames / 3 + 1},
                                      std::int64_t{frames - 7}, std::int64_t{-1}}) {
            ASSERT_TRUE(output.Play(id, to, &context, record, false));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !ended.empty(); }, kPatienceMs));
            ended.clear();
            EXPECT_EQ(output.Position(id), to < 0 ? frames : to);
        }
        output.Close(id);
    }
}

} // namespace
