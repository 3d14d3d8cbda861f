// Joins checked sample by sample.
#include "ReadOnlyFolder.h"
#include "TemporaryProgramFolder.h"
#include "TestWaves.h"
#include "common/DataPlaces.h"
#include "common/TextList.h"
#include "speech/SpeechState.h"
#include "speech/WaveEdit.h"
#include "speech/twav6.h"

#include <gtest/gtest.h>

namespace {

class WaveJoinTest : public TemporaryProgramFolder {
  protected:
    void SetUp() override {
        TemporaryProgramFolder::SetUp();
        ASSERT_TRUE(WriteWave(root() + "x.wav", Ramp(10, 100))); // 100..109
        ASSERT_TRUE(WriteWave(root() + "y.wav", Ramp(6, 1000))); // 1000..1005
    }
    std::vector<int> Joined(const TextList& list, int pause = 0) {
        const std::string out = root() + "out.wav";
        EXPECT_TRUE(sounds.JoinSounds(out, list, true, pause)) << list.front();
        return ReadSamples(out);
    }
    static std::vector<int> Slice(const std::vector<int>& v, int from, int to) {
        return std::vector<int>(v.begin() + from, v.begin() + to);
    }
    twav6 sounds;
};

TEST_F(WaveJoinTest, OnePathWithoutOptionsIsACopy) {
    EXPECT_EQ(Joined({root() + "x.wav"}), Ramp(10, 100));
    EXPECT_EQ(sounds.PiecePositions, std::vector<std::int32_t>({10}));
    // Start 0 and end 0 mean the whole recording, without a cut.
    EXPECT_EQ(Joined({root() + "x.wav,0,0,100,0"}), Ramp(10, 100));
}

TEST_F(WaveJoinTest, StartEndAndVolumeCutAndScale) {
    const auto joined = Joined({root() + "x.wav,2,6,50", root() + "y.wav"});
    EXPECT_EQ(joined, Join({51, 51, 52, 52}, Ramp(6, 1000)));
    EXPECT_EQ(sounds.PiecePositions, std::vector<std::int32_t>({4, 10}));
    // The cut piece leaves nothing behind.
    EXPECT_TRUE(ListFiles(root(), "_laut_*").empty());
    // An end before the start means up to the end.
    EXPECT_EQ(Joined({root() + "x.wav,8,3"}), Ramp(2, 108));
    // A cut piece with volume 0 or below is silence; without a cut the volume is not applied.
    EXPECT_EQ(Joined({root() + "x.wav,2,6,0"}), std::vector<int>(4, 0));
    EXPECT_EQ(Joined({root() + "x.wav,2,6,-50"}), std::vector<int>(4, 0));
    EXPECT_EQ(Joined({root() + "x.wav,0,0,0"}), Ramp(10, 100));
}

TEST_F(WaveJoinTest, DelaysPausesAndOverlaps) {
    // A negative delay on the first line is no delay at all.
    EXPECT_EQ(Joined({root() + "x.wav,0,-1,100,-4", root() + "y.wav"}),
              Join(Ramp(10, 100), Ramp(6, 1000)));
    // Positive delay: silence before the piece.
    EXPECT_EQ(Joined({root() + "x.wav", root() + "y.wav,0,-1,100,2"}),
              Join(Join(Ramp(10, 100), {0, 0}), Ramp(6, 1000)));
    // Negative delay: y starts 4 frames before the end of x, mixed half and half there.
    const auto mixed = Joined({root() + "x.wav", root() + "y.wav,0,-1,100,-4"});
    ASSERT_EQ(mixed.size(), 12u);
    EXPECT_EQ(Slice(mixed, 0, 6), Ramp(6, 100));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(mixed[6 + i], ((106 + i) * 50 + (1000 + i) * 50) / 100) << i;
    EXPECT_EQ(Slice(mixed, 10, 12), std::vector<int>({1004, 1005}));
    // A pause field applies to its line and all later ones; the caller's pause wins.
    EXPECT_EQ(Joined({root() + "y.wav", root() + "y.wav,0,-1,100,0,2", root() + "y.wav"}),
              Join(Join(Join(Ramp(6, 1000), Ramp(6, 1000)), {0, 0}), Join(Ramp(6, 1000), {0, 0})));
    EXPECT_EQ(sounds.PiecePositions, std::vector<std::int32_t>({6, 14, 22}));
    EXPECT_EQ(Joined({root() + "y.wav,0,-1,100,0,2"}, 4), Join(Ramp(6, 1000), {0, 0, 0, 0}));
}

TEST_F(WaveJoinTest, ListLinesWithKeysQuotesBlanksAndCommas) {
    ASSERT_TRUE(WriteWave(root() + "a b,c.wav", Ramp(4, 7)));
    const std::string quoted = std::string(1, '"').append(root()).append("a b,c.wav\"");
    const std::vector<std::pair<std::string, std::vector<int>>> table = {
        {quoted, Ramp(4, 7)},
        {root() + "a b,c.wav", Ramp(4, 7)},
        {root() + "a b,c.wav,1,3", Ramp(2, 8)},
        {"W=" + root() + "a b,c.wav", Ramp(4, 7)},
        {quoted + " 1 3", Ramp(2, 8)},
    };
    for (const auto& [line, expected] : table)
        EXPECT_EQ(Joined({line}), expected) << line;
    // A missing file and a line with junk fields are left out; the rest is joined.
    EXPECT_EQ(Joined({root() + "nothere.wav", root() + "x.wav,abc", root() + "y.wav"}),
              Ramp(6, 1000));
    EXPECT_EQ(sounds.PiecePositions, std::vector<std::int32_t>({6}));
}

TEST_F(WaveJoinTest, RelativeNamesAreFoundThroughTheSearchPaths) {
    ASSERT_TRUE(WriteWave(root() + "lib/deep/z.wav", Ramp(3, 5)));
    ASSERT_TRUE(SaveTextList("intern\\suchpfad.txt", {root() + "lib/deep"}));
    twav6 withPaths;
    EXPECT_NE(
        std::find(withPaths.SearchPaths.begin(), withPaths.SearchPaths.end(), root() + "lib/deep/"),
        withPaths.SearchPaths.end());
    ASSERT_TRUE(withPaths.JoinSounds(root() + "out.wav", {"z.wav", "x.wav"}, true, 0));
    EXPECT_EQ(ReadSamples(root() + "out.wav"), Join(Ramp(3, 5), Ramp(10, 100)));
}

TEST_F(WaveJoinTest, TempFilesLiveUntilStopAll) {
    const std::string joined = sounds.JoinToTempFile({root() + "x.wav"}, 0);
    EXPECT_EQ(joined, root() + "tempwav\\_new_0.wav");
    EXPECT_TRUE(FileExistsSafe(joined));
    EXPECT_EQ(sounds.TempFiles, TextList({joined}));
    sounds.StopAll();
    EXPECT_FALSE(FileExistsSafe(joined));
    EXPECT_TRUE(sounds.TempFiles.empty());
}

TEST_F(WaveJoinTest, WithoutAnyWritableTempFolderNothingIsJoined) {
    makeFolder("cache");
    makeFolder("daten");
    Speech().fallbackTempFolder = root() + "cache/tempwav";
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(native("daten")));
    ForgetProgramFolderWritable();
    {
        ReadOnlyFolder programFolder(native(""));
        ReadOnlyFolder data(native("daten"));
        ReadOnlyFolder cache(native("cache"));
        twav6 locked;
        EXPECT_EQ(locked.JoinToTempFile({root() + "x.wav"}, 0), "");
        EXPECT_TRUE(locked.TempUnavailable);
    }
    // With the program folder and the user's data folder locked, the cache folder stands in.
    {
        ReadOnlyFolder programFolder(native(""));
        ReadOnlyFolder data(native("daten"));
        twav6 fallback;
        EXPECT_EQ(fallback.JoinToTempFile({root() + "x.wav"}, 0),
                  root() + "cache/tempwav/_new_0.wav");
    }
    // With the program folder locked only, the user's data folder holds the temporary files.
    {
        ReadOnlyFolder programFolder(native(""));
        twav6 own;
        EXPECT_EQ(own.JoinToTempFile({root() + "x.wav"}, 0),
                  UserDataFolder() + "tempwav\\_new_0.wav");
    }
    qputenv("XDG_DATA_HOME", savedDataHome);
    ForgetProgramFolderWritable();
    Speech().Reset();
}

TEST_F(WaveJoinTest, FileLevelBuildingBlocks) {
    const std::string out = root() + "built.wav";
    ASSERT_TRUE(AppendSilence(out, 2, true)); // a new 16-bit file
    ASSERT_TRUE(AppendWave(out, root() + "y.wav"));
    ASSERT_TRUE(AppendOverlapped(out, root() + "x.wav", -2, true));
    EXPECT_EQ(
        ReadSamples(out),
        Join(Join({0, 0}, Ramp(4, 1000)),
             Join({(100 * 50 + 1004 * 50) / 100, (101 * 50 + 1005 * 50) / 100}, Ramp(8, 102))));
    ASSERT_TRUE(CutWave(root() + "x.wav", root() + "cut.wav", 2000, 4, 1, true));
    EXPECT_EQ(ReadSamples(root() + "cut.wav"), std::vector<int>({202, 204, 206}));
    // Eight-bit silence is the middle value.
    ASSERT_TRUE(WriteWave(root() + "u8.wav", {200, 60}, 1, 8));
    ASSERT_TRUE(AppendSilence(root() + "u8.wav", 2, true));
    const auto bytes = WaveBuffer::Load(root() + "u8.wav");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->Samples(), std::string("\xC8\x3C\x80\x80", 4));
}

} // namespace
