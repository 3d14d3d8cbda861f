// zelvorin-sounds on a small library, run from a current folder of its own.
#include "SoundsTool.h"
#include "StopSignals.h"
#include "TemporaryProgramFolder.h"
#include "TestWaves.h"
#include "common/FileLayer.h"
#include "common/TextList.h"
#include "speech/SpeechState.h"
#include "speech/WaveEdit.h"

#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class SoundsToolTest : public TemporaryProgramFolder {
  protected:
    void SetUp() override {
        TemporaryProgramFolder::SetUp();
        for (const char* c : {"a", "b", "c"})
            ASSERT_TRUE(WriteWave(root() + "sounds/Zeichen/" + c + ".wav", Tone(441)));
        ASSERT_TRUE(WriteWave(root() + "sounds/2/H/Hund der.wav",
                              Join(Join(Tone(4410), std::vector<int>(2205, 0)), Tone(4410))));
        // Relative paths on the command line are taken against the current folder.
        makeFolder("work");
        previous_ = QDir::currentPath();
        QDir::setCurrent(native("work"));
    }
    void TearDown() override {
        QDir::setCurrent(previous_);
        TemporaryProgramFolder::TearDown();
    }
    int Run(const std::vector<std::string>& args, bool terminal = false) {
        out.str("");
        err.str("");
        return RunSoundsTool(args, {out, err, terminal});
    }
    std::ostringstream out, err;

  private:
    QString previous_;
};

TEST_F(SoundsToolTest, ListPrintsPathsRelativeToTheProgramFolder) {
    EXPECT_EQ(Run({"list", "abc"}), 0) << err.str();
    EXPECT_EQ(out.str(), "sounds/Zeichen/a.wav\nsounds/Zeichen/b.wav\nsounds/Zeichen/c.wav\n");
    EXPECT_EQ(Run({"list", "Hund"}), 0) << err.str();
    EXPECT_EQ(out.str().rfind("sounds/2/H/Hund der.wav,", 0), 0u) << out.str();
    EXPECT_EQ(Run({"list", "--silent", "b", "abc"}), 0);
    EXPECT_EQ(out.str(), "sounds/Zeichen/a.wav\nsounds/Zeichen/c.wav\n");
    // Characters without a recording are passed over; nothing at all to speak fails, saying so.
    EXPECT_EQ(Run({"list", "xyz"}), 1);
    EXPECT_NE(err.str().find("\"xyz\": not covered"), std::string::npos) << err.str();
    EXPECT_EQ(Run({"list"}), 2);
    EXPECT_EQ(Run({"frobnicate", "x"}), 2);
}

TEST_F(SoundsToolTest, DamagedRecordingsAreMarkedAndReported) {
    writeNative("sounds/Zeichen/b.wav", "RIFF junk");
    EXPECT_EQ(Run({"list", "ab"}), 1);
    EXPECT_EQ(out.str(), "sounds/Zeichen/a.wav\nsounds/Zeichen/b.wav (damaged)\n");
    EXPECT_EQ(err.str(), "sounds/Zeichen/b.wav: damaged recording (not a readable WAV file)\n");
    EXPECT_EQ(Run({"join", "ab", "-o", "ab.wav"}), 1);
    EXPECT_NE(err.str().find("b.wav: damaged"), std::string::npos) << err.str();
    EXPECT_FALSE(QFileInfo::exists(native("work/ab.wav")));
}

TEST_F(SoundsToolTest, JoinWritesTheFileAndPrintsPieceEnds) {
    EXPECT_EQ(Run({"join", "ab", "-o", "ab.wav"}), 0) << err.str();
    EXPECT_EQ(out.str(), "441\n882\n");
    EXPECT_EQ(ReadWaveInfo(SystemPath(native("work/ab.wav"))).frames, 882);
    EXPECT_EQ(Run({"join", "xyz", "-o", "none.wav"}), 1);
    EXPECT_NE(err.str().find("not covered"), std::string::npos) << err.str();
    EXPECT_FALSE(QFileInfo::exists(native("work/none.wav")));
    // Missing folders are not made.
    EXPECT_EQ(Run({"join", "ab", "-o", "out/ab.wav"}), 1);
    EXPECT_NE(err.str().find("out/ab.wav: the folder"), std::string::npos) << err.str();
    EXPECT_FALSE(QFileInfo::exists(native("work/out")));
}

TEST_F(SoundsToolTest, JoinWritesThroughLinksAndIntoPipesAndStandardOutput) {
    EXPECT_EQ(Run({"join", "ab", "-o", "-"}), 0) << err.str();
    const std::string wav = out.str();
    EXPECT_EQ(wav.size(), 44u + 882 * 2);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // A link stays a link; its target gets the file.
    writeNative("target.wav", "old");
    ASSERT_TRUE(QFile::link(native("target.wav"), native("work/link.wav")));
    EXPECT_EQ(Run({"join", "ab", "-o", "link.wav"}), 0) << err.str();
    EXPECT_TRUE(QFileInfo(native("work/link.wav")).isSymLink());
    EXPECT_EQ(readNative("target.wav").toStdString(), wav);
    // A pipe is written into, not replaced.
    const QByteArray fifo = QFile::encodeName(native("work/pipe"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(Run({"join", "ab", "-o", "pipe"}), 0) << err.str();
    std::string piped(wav.size() + 16, '\0');
    const auto got = ::read(reader, piped.data(), piped.size());
    ::close(reader);
    EXPECT_EQ(piped.substr(0, static_cast<std::size_t>(std::max<ssize_t>(got, 0))), wav);
    EXPECT_FALSE(QFileInfo(native("work/pipe")).isFile());
    EXPECT_EQ(Run({"join", "ab", "-o", "/dev/null"}), 0) << err.str();
    EXPECT_FALSE(QFileInfo("/dev/null").isFile());
}

TEST_F(SoundsToolTest, JoinSaysWhenNoTemporaryFolderCanBeMade) {
    // Files where the folders would have to be: no permissions to lean on when run as root.
    writeNative("tempwav", "a file");
    writeNative("cache", "a file");
    Speech().fallbackTempFolder = root() + "cache/tempwav";
    EXPECT_EQ(Run({"join", "ab", "-o", "ab.wav"}), 1);
    Speech().Reset();
    EXPECT_NE(err.str().find("no temporary folder"), std::string::npos) << err.str();
    EXPECT_FALSE(QFileInfo::exists(native("work/ab.wav")));
}

TEST_F(SoundsToolTest, CheckPrintsEveryUncoveredLine) {
    ASSERT_TRUE(WriteWave(root() + "sounds/Diktate/D1/Der Hund bellt.wav", Tone(441)));
    ASSERT_TRUE(SaveTextList("Diktate/D1.txt", {"Der Hund bellt.", "abc", "", "Katze"}));
    // Relative to the current folder, also when it is not the program folder.
    EXPECT_EQ(Run({"check", "../Diktate/D1.txt"}), 1);
    // A line needs a recording per word; letters spoken one by one do not count.
    EXPECT_EQ(out.str(), "../Diktate/D1.txt:2: abc\n");
    EXPECT_EQ(Run({"check", "Diktate/D1.txt"}), 1);
    EXPECT_EQ(err.str(), "Diktate/D1.txt: cannot be read\n");
    ASSERT_TRUE(SaveTextList("Diktate/D2.txt", {"abc"}));
    // A dictation without its own sound folder counts as not covered.
    EXPECT_EQ(Run({"check", "../Diktate/D2.txt"}), 1);
    ASSERT_TRUE(SaveTextList("Material/M.txt", {"a b c", "c"}));
    EXPECT_EQ(Run({"check", "../Material/M.txt"}), 0) << out.str();
}

TEST_F(SoundsToolTest, CheckShowsProgressOnlyOnATerminal) {
    ASSERT_TRUE(SaveTextList("Material/Long.txt", TextList(400, "a b c")));
    EXPECT_EQ(Run({"check", "../Material/Long.txt"}), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(Run({"check", "../Material/Long.txt"}, true), 0);
    EXPECT_NE(err.str().find("line 351 of 400"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}

TEST_F(SoundsToolTest, PlayEndsOnSigintAndRemovesItsFiles) {
    // Twenty seconds of sound: only the signal ends this play early.
    ASSERT_TRUE(WriteWave(root() + "sounds/Zeichen/z.wav", Tone(441000)));
    const StopSignals stop;
    QTimer::singleShot(200, [] { std::raise(SIGINT); });
    EXPECT_EQ(Run({"play", "z"}), 1);
    EXPECT_NE(err.str().find("interrupted"), std::string::npos) << err.str();
    EXPECT_TRUE(ListFiles(root() + "tempwav", "*").empty());
}

} // namespace
