// Playing through SDL's dummy driver: queues, notices, piece-by-piece speech, stopping.
#include "TemporaryProgramFolder.h"
#include "TestWaves.h"
#include "screen/SoundCalls.h"
#include "speech/AudioOutput.h"
#include "speech/SoundSequence.h"
#include "speech/SpeechState.h"
#include "speech/twav6.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kPatienceMs = 20000; // only a bound against hanging, never a measure

// Keeps every notice in the order it arrives, with its code and device.
class Recorder : public SoundNoticeTarget {
  public:
    void SoundNotice(int code, SoundDevice device) override { notices.emplace_back(code, device); }
    std::vector<std::pair<int, SoundDevice>> notices;
};

class PlaybackTest : public TemporaryProgramFolder {
  protected:
    void SetUp() override {
        TemporaryProgramFolder::SetUp();
        // Both are 441-frame tones; other.wav is quieter, so the two files differ.
        ASSERT_TRUE(WriteWave(root() + "short.wav", Tone(441))); // 20 ms
        ASSERT_TRUE(WriteWave(root() + "other.wav", Tone(441, 5000)));
    }
};

TEST_F(PlaybackTest, QueuedFilesStartWhenTheDeviceBeforeThemCloses) {
    twav6 sounds;
    Recorder window;
    // Nothing is playing yet, so this file starts at once and becomes the queue's only entry.
    ASSERT_TRUE(sounds.PlayQueued(&window, root() + "short.wav", {.enqueue = true}));
    ASSERT_EQ(sounds.PlayQueue.size(), 1u);
    const std::string playing = sounds.PlayQueue[0];
    // Something plays: the next files wait; a duplicate is refused unless allowed.
    EXPECT_FALSE(sounds.PlayQueued(&window, root() + "other.wav", {.enqueue = true}));
    EXPECT_FALSE(sounds.PlayQueued(&window, root() + "other.wav", {.enqueue = true, .wait = true}));
    EXPECT_FALSE(sounds.PlayQueued(&window, root() + "other.wav",
                                   {.enqueue = true, .allowDuplicate = true, .wait = true}));
    EXPECT_EQ(sounds.PlayQueue,
              TextList({playing, "W=" + root() + "other.wav", "Z=" + root() + "other.wav"}));
    // A missing file is refused even with duplicates allowed, and the queue stays at three
    // entries.
    EXPECT_FALSE(sounds.PlayQueued(&window, root() + "missing.wav",
                                   {.enqueue = true, .allowDuplicate = true}));
    // Its end reaches the window with the device id; nothing starts by itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.notices.empty(); }, kPatienceMs));
    const SoundDevice device = window.notices[0].second;
    EXPECT_EQ(window.notices[0].first, SoundNoticeCode::Successful);
    // The playing entry is its device id, an equals sign, and the path.
    EXPECT_EQ(playing, std::to_string(device) + "=" + root() + "short.wav");
    EXPECT_EQ(sounds.PlayQueue.size(), 3u);
    // Closing it starts the first waiting file (W before Z).
    EXPECT_EQ(sounds.CloseAndContinue(device), 2);
    ASSERT_EQ(sounds.PlayQueue.size(), 2u);
    EXPECT_EQ(sounds.PlayQueue[0], "Z=" + root() + "other.wav");
    // The file that was started no longer carries the Z= prefix.
    EXPECT_NE(sounds.PlayQueue[1].rfind("Z=", 0), 0u);
    EXPECT_TRUE(sounds.StopAll());
    EXPECT_TRUE(sounds.PlayQueue.empty());
}

TEST_F(PlaybackTest, ApplicationNoticesCloseAndClearBusy) {
    twav6 sounds;
    // Busy is set by hand here, and the end of a play with no window must clear it.
    sounds.Busy = true;
    // Waiting: the call returns when the file has been played.
    ASSERT_TRUE(
        sounds.PlayQueued(nullptr, root() + "short.wav", {.allowDuplicate = true, .wait = true}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sounds.Busy; }, kPatienceMs));
    EXPECT_TRUE(sounds.PlayQueue.empty());
    // A file that no device can open is reported as a failure notice.
    ASSERT_TRUE(WriteFileAtomic(root() + "junk.wav", "not a sound"));
    Recorder window;
    EXPECT_FALSE(sounds.PlayQueued(&window, root() + "junk.wav", {.allowDuplicate = true}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.notices.empty(); }, kPatienceMs));
    // A failure comes with kNoDevice, because no device was ever opened.
    EXPECT_EQ(window.notices[0], std::make_pair(SoundNoticeCode::Failure, kNoDevice));
    EXPECT_TRUE(sounds.PlayQueue.empty());
}

TEST_F(PlaybackTest, SpeakTextPlaysPieceByPieceAndReportsEachPiece) {
    ASSERT_TRUE(WriteWave(root() + "sounds/Zeichen/a.wav", Tone(441)));
    ASSERT_TRUE(WriteWave(root() + "sounds/Zeichen/b.wav", Tone(441, 3000)));
    twav6 sounds;
    SoundSequence sequence(sounds);
    SetSoundComponent(&sounds, &sequence);
    std::vector<std::pair<int, int>> spoken;
    Speech().pieceSpoken = [&](int first, int afterLast) { spoken.emplace_back(first, afterLast); };
    ASSERT_TRUE(SpeakText("ab", 0, "Diktate\\D1", "", false));
    EXPECT_TRUE(sounds.Busy);
    // Both letters' recordings are joined into one temporary file.
    ASSERT_EQ(sounds.TempFiles.size(), 1u);
    const std::string joined = sounds.TempFiles[0];
    // Each piece's end, counted in frames of the joined file: 441 frames for a, then 441 more for
    // b.
    EXPECT_EQ(sounds.PiecePositions, std::vector<std::int32_t>({441, 882}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return spoken.size() == 2; }, kPatienceMs));
    EXPECT_EQ(spoken, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
    // After the last piece everything is stopped and the joined file is gone.
    EXPECT_FALSE(sounds.Busy);
    EXPECT_FALSE(FileExistsSafe(joined));
    EXPECT_EQ(sequence.Piece(), 2);
    // Later notices are ignored.
    sequence.SoundNotice(SoundNoticeCode::Successful, 12345);
    EXPECT_EQ(spoken.size(), 2u);

    EXPECT_FALSE(SpeakText("", 0, "Diktate\\D1", "", false));
    EXPECT_FALSE(SpeakText("xyz", 0, "Diktate\\D1", "", false)); // no recordings
    EXPECT_FALSE(sounds.Busy);
    // ClearSoundList also resets SpokenParts.
    ClearSoundList();
    EXPECT_FALSE(sounds.SpokenParts);
    // Resets the shared speech callback and sound component so that later tests do not reach this
    // test's objects.
    Speech().pieceSpoken = nullptr;
    SetSoundComponent(nullptr, nullptr);
}

TEST_F(PlaybackTest, StopAllEndsPlayingAndDeletesTheJoinedFiles) {
    // At 5 s, the tone is still playing when StopAll runs.
    ASSERT_TRUE(WriteWave(root() + "long.wav", Tone(22050 * 5)));
    twav6 sounds;
    Recorder window;
    const std::string joined = sounds.JoinToTempFile({root() + "long.wav"}, 0);
    ASSERT_TRUE(sounds.PlayFile(&window, joined, true));
    EXPECT_TRUE(sounds.Busy);
    const SoundDevice device = sounds.LastDevice;
    EXPECT_TRUE(AudioOutput::Instance().IsOpen(device));
    EXPECT_TRUE(sounds.StopAll());
    EXPECT_FALSE(sounds.Busy);
    // StopAll closes the device and resets LastDevice to 0.
    EXPECT_EQ(sounds.LastDevice, 0u);
    EXPECT_FALSE(AudioOutput::Instance().IsOpen(device));
    // The temporary file made by JoinToTempFile is deleted as well.
    EXPECT_FALSE(FileExistsSafe(joined));
    // Fire-and-forget sounds need no window.
    EXPECT_TRUE(sounds.PlayFile(nullptr, root() + "short.wav", false));
    // A file that is missing cannot be played even without a window.
    EXPECT_FALSE(sounds.PlayFile(nullptr, root() + "missing.wav", false));
}

TEST_F(PlaybackTest, WithoutASoundDeviceTheSilentDriverPlays) {
    ASSERT_TRUE(WriteWave(root() + "sounds/Zeichen/a.wav", Tone(441)));
    const QString tool = QString(ZELVORIN_PROGRAM_DIR) + "/zelvorin-sounds";
    ASSERT_TRUE(QFile::copy(tool, native("zelvorin-sounds")));
    // Owner read and execute permission is enough to run the copied tool.
    QFile::setPermissions(native("zelvorin-sounds"), QFile::ExeOwner | QFile::ReadOwner);
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    // An audio driver name that does not exist; the tool should still play and exit with 0.
    env.insert("SDL_AUDIODRIVER", "no-such-driver");
    p.setProcessEnvironment(env);
    p.start(native("zelvorin-sounds"), {"play", "a"});
    ASSERT_TRUE(p.waitForFinished(kPatienceMs));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

} // namespace
