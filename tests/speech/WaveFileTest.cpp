// The RIFF reader on good and bad files, and what the join does with the bad ones.
#include "TemporaryProgramFolder.h"
#include "TestWaves.h"
#include "speech/WaveEdit.h"
#include "speech/twav6.h"

#include <gtest/gtest.h>

namespace {

// The bits and stereo fields are compared only when frames is not -1.
struct Case {
    const char* name;
    std::string bytes;
    std::int64_t frames; // -1: refused
    int bits;
    bool stereo;
};

// Puts a LIST chunk at offset 36, between the fmt chunk and the data chunk header. Its size field
// says claimedSize but it holds only realSize bytes, so 1<<30 with 8 bytes points far past the end
// of the file.
std::string WithChunkBeforeData(std::uint32_t claimedSize, std::size_t realSize) {
    std::string f = WaveBytes(Ramp(8));
    std::string chunk = "LIST";
    for (int i = 0; i < 4; ++i)
        chunk += static_cast<char>((claimedSize >> (8 * i)) & 0xff);
    chunk += std::string(realSize, 'x');
    f.insert(36, chunk);
    return f;
}

std::vector<Case> Cases() {
    std::string truncated = WaveBytes(Ramp(100));
    // The fmt chunk spans bytes 12 to 36, so cutting the file to 30 bytes ends it inside that
    // chunk.
    truncated.resize(30);
    std::string dataBeyondFile = WaveBytes(Ramp(100));
    // 44 header bytes plus 20 data bytes hold ten 16-bit frames, and the table expects 10.
    dataBeyondFile.resize(44 + 20); // claims 200 bytes, holds 20
    std::string fmt18 = WaveBytes(Ramp(4));
    // Byte 16 is the low byte of the fmt chunk size. The two zero bytes inserted at 36 are the
    // extra-size field that the 18-byte chunk now holds.
    fmt18[16] = 18; // an 18-byte format chunk with extra size 0
    fmt18.insert(36, std::string(2, '\0'));
    std::string bits24 = WaveBytes(Ramp(4));
    // Offset 34 holds bits per sample and offset 22 the channel count.
    bits24[34] = 24;
    std::string noChannels = WaveBytes(Ramp(4));
    noChannels[22] = 0;
    // The ADPCM case writes 256 bytes under format tag 2, then sets bits to 4 at offset 34. The
    // table then expects 512 frames, two per byte.
    return {
        {"not RIFF", "RIFX" + WaveBytes(Ramp(4)).substr(4), -1, 0, false},
        {"empty", "", -1, 0, false},
        {"truncated in the format chunk", truncated, -1, 0, false},
        {"data chunk beyond the file", dataBeyondFile, 10, 16, false},
        {"chunk before data claims more than the file", WithChunkBeforeData(1u << 30, 8), -1, 0,
         false},
        {"18-byte format chunk", fmt18, 4, 16, false},
        {"8-bit", WaveBytes({128, 130, 126}, 1, 8), 3, 8, false},
        {"stereo", WaveBytes(Ramp(8), 2), 4, 16, true},
        {"4-bit ADPCM", WaveBytes(std::vector<int>(256, 0x11), 1, 8, 22050, 2).replace(34, 1, 1, 4),
         512, 4, false},
        {"zero frames", WaveBytes({}), 0, 16, false},
        {"24 bits", bits24, -1, 0, false},
        {"no channels", noChannels, -1, 0, false},
    };
}

class WaveFileTest : public TemporaryProgramFolder {};

TEST_F(WaveFileTest, ReadWaveInfoAcceptsOrRefusesEachFile) {
    // Every case overwrites the same f.wav in turn.
    for (const Case& c : Cases()) {
        const std::string path = root() + "f.wav";
        ASSERT_TRUE(WriteFileAtomic(path, c.bytes));
        const WaveInfo info = ReadWaveInfo(path);
        EXPECT_EQ(info.frames, c.frames) << c.name;
        if (c.frames >= 0) {
            EXPECT_EQ(info.bits, c.bits) << c.name;
            EXPECT_EQ(info.stereo, c.stereo) << c.name;
        }
    }
}

// Only the refused cases go into the join list, followed by the big-header file, a file that does
// not exist and one good file.
TEST_F(WaveFileTest, JoinSkipsBadFilesAndKeepsTheRestOfTheList) {
    twav6 sounds;
    TextList list;
    int n = 0;
    for (const Case& c : Cases()) {
        if (c.frames >= 0)
            continue;
        const std::string path = root() + "bad" + std::to_string(n++) + ".wav";
        ASSERT_TRUE(WriteFileAtomic(path, c.bytes));
        list.push_back(path);
    }
    // A header over 64 KiB is readable but not copied.
    std::string big = WaveBytes(Ramp(4));
    // A JUNK chunk whose little-endian size field 00 00 01 00 is 65536, followed by that many
    // bytes. It sits before the data chunk, so the header grows past 64 KiB.
    big.insert(36, "JUNK" + std::string("\x00\x00\x01\x00", 4) + std::string(65536, 'j'));
    ASSERT_TRUE(WriteFileAtomic(root() + "big.wav", big));
    EXPECT_EQ(ReadWaveInfo(root() + "big.wav").frames, 4);
    list.push_back(root() + "big.wav");
    list.push_back(root() + "missing.wav");
    ASSERT_TRUE(WriteWave(root() + "good.wav", Ramp(6)));
    list.push_back(root() + "good.wav");

    ASSERT_TRUE(sounds.JoinSounds(root() + "out.wav", list, true, 0));
    // The output holds exactly good.wav's six samples: nothing from the other files reaches it.
    EXPECT_EQ(ReadSamples(root() + "out.wav"), Ramp(6));
    // There is a single piece end, at frame 6, so the skipped files add no pieces.
    EXPECT_EQ(sounds.PiecePositions, std::vector<std::int32_t>({6}));
}

TEST_F(WaveFileTest, CreatedFilesReadBackWithTheCommonHeader) {
    ASSERT_TRUE(CreateWave(root() + "new.wav", 11025, true));
    const auto bytes = ReadFileBytes(root() + "new.wav");
    ASSERT_TRUE(bytes);
    // A file with no frames is just the 44-byte header.
    EXPECT_EQ(bytes->size(), 44u);
    const WaveInfo info = ReadWaveInfo(root() + "new.wav");
    EXPECT_EQ(info.frames, 0);
    EXPECT_EQ(info.rate, 11025);
    EXPECT_TRUE(info.stereo);
    // A 16-byte format chunk as written here must be taken by our own header copy.
    ASSERT_TRUE(CopyWaveHeader(root() + "copy.wav", root() + "new.wav"));
    // The copied header must match the created file byte for byte.
    EXPECT_EQ(ReadFileBytes(root() + "copy.wav"), bytes);
}

TEST(WaveTones, TheBuiltTonesArePlayableRecordings) {
    for (const char* name : {"tippton.wav", "fehlerton.wav", "return.wav"}) {
        // ZELVORIN_PROGRAM_DIR gives the folder holding the built tones.
        const WaveInfo info = ReadWaveInfo(std::string(ZELVORIN_PROGRAM_DIR) + "/wavs/" + name);
        EXPECT_GT(info.frames, 100) << name;
        EXPECT_EQ(info.rate, 22050) << name;
        EXPECT_EQ(info.bits, 16) << name;
    }
}

} // namespace
