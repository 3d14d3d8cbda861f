// zelvorin-sounds on a small library.
#include "SoundsTool.h"
#include "TemporaryProgramFolder.h"
#include "TestWaves.h"
#include "common/TextList.h"
#include "speech/WaveEdit.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

class SoundsToolTest : public TemporaryProgramFolder {
  protected:
    void SetUp() override {
        TemporaryProgramFolder::SetUp();
        for (const char* c : {"a", "b", "c"})
            ASSERT_TRUE(WriteWave(root() + "sounds/Zeichen/" + c + ".wav", Tone(441)));
        ASSERT_TRUE(WriteWave(root() + "sounds/2/H/Hund der.wav",
                              Join(Join(Tone(4410), std::vector<int>(2205, 0)), Tone(4410))));
    }
    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return RunSoundsTool(args, out, err);
    }
    std::ostringstream out, err;
};

TEST_F(SoundsToolTest, ListPrintsPathsRelativeToTheProgramFolder) {
    EXPECT_EQ(Run({"list", "abc"}), 0) << err.str();
    EXPECT_EQ(out.str(), "sounds/Zeichen/a.wav\nsounds/Zeichen/b.wav\nsounds/Zeichen/c.wav\n");
    EXPECT_EQ(Run({"list", "Hund"}), 0) << err.str();
    EXPECT_EQ(out.str().rfind("sounds/2/H/Hund der.wav,", 0), 0u) << out.str();
    EXPECT_EQ(Run({"list", "--silent", "b", "abc"}), 0);
    EXPECT_EQ(out.str(), "sounds/Zeichen/a.wav\nsounds/Zeichen/c.wav\n");
    // Characters without a recording are passed over; nothing at all to speak fails.
    EXPECT_EQ(Run({"list", "xyz"}), 1);
    EXPECT_EQ(Run({"list"}), 2);
    EXPECT_EQ(Run({"frobnicate", "x"}), 2);
}

TEST_F(SoundsToolTest, JoinWritesTheFileAndPrintsPieceEnds) {
    EXPECT_EQ(Run({"join", "ab", "-o", "out/ab.wav"}), 0) << err.str();
    EXPECT_EQ(out.str(), "441\n882\n");
    EXPECT_EQ(ReadWaveInfo(root() + "out/ab.wav").frames, 882);
    EXPECT_EQ(Run({"join", "xyz", "-o", "out/none.wav"}), 1);
    EXPECT_FALSE(FileExistsSafe(root() + "out/none.wav"));
}

TEST_F(SoundsToolTest, CheckPrintsEveryUncoveredLine) {
    ASSERT_TRUE(WriteWave(root() + "sounds/Diktate/D1/Der Hund bellt.wav", Tone(441)));
    ASSERT_TRUE(SaveTextList("Diktate/D1.txt", {"Der Hund bellt.", "abc", "", "Katze"}));
    EXPECT_EQ(Run({"check", "Diktate/D1.txt"}), 1);
    // A line needs a recording per word; letters spoken one by one do not count.
    EXPECT_EQ(out.str(), "Diktate/D1.txt:2: abc\n");
    ASSERT_TRUE(SaveTextList("Diktate/D2.txt", {"abc"}));
    // A dictation without its own sound folder counts as not covered.
    EXPECT_EQ(Run({"check", "Diktate\\D2.txt"}), 1);
    ASSERT_TRUE(SaveTextList("Material/M.txt", {"a b c", "c"}));
    EXPECT_EQ(Run({"check", "Material/M.txt"}), 0) << out.str();
    EXPECT_EQ(Run({"check", "nothere.txt"}), 1);
}

} // namespace
