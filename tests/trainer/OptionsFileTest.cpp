// The options file: reading with its range corrections and damaged files, writing atomically.
#include "ReadOnlyInstallation.h"
#include "TrainerFixture.h"
#include "screen/SoundCalls.h"
#include "trainer/TrainerOptions.h"

#include <sys/stat.h>

namespace {

// Each test points optionsPath at tastatur.opt in the fixture's program folder, so LoadOptions and
// SaveOptions work on files written by Write and checked by Read.
class OptionsFileTest : public TrainerFixture {
  protected:
    void SetUp() override {
        TrainerFixture::SetUp();
        Trainer().optionsPath = ProgramFolder() + "tastatur.opt";
    }
    // Fourteen lines with one replaced.
    static std::string File(int line = 0, const std::string& value = "", const char* end = "\r\n") {
        const char* defaults[14] = {"1", "1", "42", "1", "0", "00W", "1",
                                    "1", "1", "0",  "1", "1", "0",   "1"};
        std::string text;
        for (int i = 1; i <= 14; ++i)
            text += (i == line ? value : std::string(defaults[i - 1])) + end;
        return text;
    }
    // The load message may land on any row, so all 25 are searched for its text.
    bool MessageShown() {
        for (int r = 1; r <= 25; ++r)
            if (CellRowText(r).find("kann nicht geladen werden") != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(OptionsFileTest, RangeCorrectionsAndFlags) {
    struct {
        int line;
        const char* value;
        std::function<int()> field;
        int expected;
    } cases[] = {
        {8, "7", [] { return Options().articleMode; }, 0},
        {10, "7", [] { return Options().guideLine; }, 1},
        {1, "7", [] { return static_cast<int>(Options().soundMode); }, 7},
        {5, "9", [] { return Options().punctuationSpeech; }, 1},
        {9, "3", [] { return Options().letterSize; }, 0},
        {12, "2", [] { return Options().letterSpeech; }, 1},
        {2, "5", [] { return Options().keyboardVisible ? 1 : 0; }, 1},
        {3, "-12", [] { return Options().reservedNumber; }, -12},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Write("tastatur.opt", File(c.line, c.value)));
        LoadOptions();
        EXPECT_EQ(c.field(), c.expected) << "line " << c.line << " = " << c.value;
        EXPECT_FALSE(MessageShown());
    }
    EXPECT_EQ(LetterSoundFolder(), "Z-lautiert");
}

TEST_F(OptionsFileTest, FlagFiveIsWrittenBackAsOne) {
    ASSERT_TRUE(Write("tastatur.opt", File(13, "5")));
    LoadOptions();
    SaveOptions();
    EXPECT_EQ(Read("tastatur.opt"), File(13, "1"));
}

// The installation's file is read first; a save goes to the user's folder, later loads prefer that
// copy, and the installation's file still holds 7 when the scope ends.
TEST_F(OptionsFileTest, ReadOnlyInstallationKeepsTheOptionsInTheUsersFolder) {
    ASSERT_TRUE(Write("tastatur.opt", File(3, "7")));
    {
        ReadOnlyInstallation installed(QString::fromStdString(ProgramFolder()));
        if (!installed.enforced())
            GTEST_SKIP() << "folder permissions are not enforced here";
        LoadOptions(); // the installation's until the user saves
        EXPECT_EQ(Options().reservedNumber, 7);
        Options().reservedNumber = 9;
        SaveOptions();
        EXPECT_FALSE(MessageShown());
        QFile own(installed.UserFolder() + "tastatur.opt");
        ASSERT_TRUE(own.open(QIODevice::ReadOnly));
        EXPECT_EQ(own.readAll().toStdString(), File(3, "9"));
        // Clearing the field before reloading shows that the 9 comes from the user's file.
        Options().reservedNumber = 0;
        LoadOptions();
        EXPECT_EQ(Options().reservedNumber, 9);
    }
    EXPECT_EQ(Read("tastatur.opt"), File(3, "7"));
}

TEST_F(OptionsFileTest, LineEndsShortAndLongFiles) {
    ASSERT_TRUE(Write("tastatur.opt", File(0, "", "\n")));
    LoadOptions();
    EXPECT_EQ(Options().reservedNumber, 42);
    EXPECT_EQ(Options().reservedText, "00W");
    ASSERT_TRUE(Write("tastatur.opt", File(0, "", "\r")));
    LoadOptions();
    EXPECT_TRUE(Options().keyColours);
    // Three lines: the rest keep their initial values, no message.
    ASSERT_TRUE(Write("tastatur.opt", "2\r\n1\r\n9\r\n"));
    LoadOptions();
    EXPECT_EQ(Options().soundMode, SoundMode::Silent);
    EXPECT_EQ(Options().reservedNumber, 9);
    EXPECT_FALSE(Options().fingersVisible);
    EXPECT_EQ(Options().reservedText, "");
    EXPECT_FALSE(MessageShown());
    // Extra lines are ignored; an empty file reads nothing.
    ASSERT_TRUE(Write("tastatur.opt", File() + "99\r\nmehr\r\n"));
    LoadOptions();
    EXPECT_TRUE(Options().keyColours);
    ASSERT_TRUE(Write("tastatur.opt", ""));
    LoadOptions();
    // An empty file leaves soundMode at its initial Speech.
    EXPECT_EQ(Options().soundMode, SoundMode::Speech);
    EXPECT_FALSE(MessageShown());
}

TEST_F(OptionsFileTest, GarbledLineShowsTheMessageAndKeepsWhatWasRead) {
    for (const char* bad : {"abc", "", "99999999999999", "1.5"}) {
        // Clearing the screen keeps the previous round's message from being found again.
        ClrScr();
        // The message waits for a key; this space answers it, and an empty script afterwards
        // proves it was used up.
        Type({Ch(' ')});
        ASSERT_TRUE(Write("tastatur.opt", File(4, bad)));
        LoadOptions(); // does not throw
        EXPECT_TRUE(MessageShown()) << bad;
        EXPECT_EQ(Options().soundMode, SoundMode::Tones) << bad; // read before the bad line
        EXPECT_EQ(Options().reservedNumber, 42) << bad;
        EXPECT_FALSE(Options().fingersVisible) << bad;   // the bad line: initial value
        EXPECT_EQ(Options().wordSentenceMode, 0) << bad; // after it: initial values
        EXPECT_EQ(Options().reservedText, "00W") << bad;
        EXPECT_TRUE(script.empty()) << "waited for a key";
    }
}

TEST_F(OptionsFileTest, GarbledLineAfterTheTextKeepsTheText) {
    Type({Ch(' ')});
    ASSERT_TRUE(Write("tastatur.opt", File(9, "x")));
    LoadOptions();
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(Options().reservedText, "00W"); // as read: the default file holds "00W"
    Type({Ch(' ')});
    std::string text = File(9, "x");
    text.replace(text.find("00W"), 3, "42Q");
    ASSERT_TRUE(Write("tastatur.opt", text));
    LoadOptions();
    EXPECT_EQ(Options().reservedText, "42Q");
    EXPECT_EQ(Options().wordSentenceMode, 1); // lines 7 and 8 are read too
    EXPECT_EQ(Options().letterSize, 0);       // the bad line keeps its initial value
}

TEST_F(OptionsFileTest, FarTooLargeFileIsDamagedWithoutBeingRead) {
    // Sparse: reading it whole would take many seconds and gigabytes.
    QFile huge(dir.path() + "/tastatur.opt");
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write("1\r\n1\r\n");
    // Resizing to 1 GiB extends the file without writing its contents.
    ASSERT_TRUE(huge.resize(qint64(1) << 30));
    huge.close();
    Type({Ch('x')});
    LoadOptions();
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(Options().soundMode, SoundMode::Speech);
    EXPECT_EQ(Options().reservedText, "00W");
}

TEST_F(OptionsFileTest, MissingFileShowsTheMessage) {
    Type({Ch('x')});
    LoadOptions();
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(Options().reservedText, "00W");
    // The key that closes the message is the one typed, 'x'.
    EXPECT_EQ(Trainer().lastKey, 'x');
}

TEST_F(OptionsFileTest, FailedSaveKeepsTheOldFileWhole) {
    ASSERT_TRUE(Write("tastatur.opt", File()));
    LoadOptions();
    Options().soundMode = SoundMode::Silent;
    // The target is a folder's name now: nothing can replace it.
    Trainer().optionsPath = ProgramFolder() + "ordner";
    // The subfolder "x" makes the folder non-empty, so a save cannot replace it with a file.
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/ordner/x"));
    Type({Ch('q')});
    SaveOptions();
    // The failed save's message took the typed 'q' as its answer.
    EXPECT_EQ(Trainer().menuKey, 'q');
    bool shown = false;
    for (int r = 1; r <= 25; ++r)
        shown |= CellRowText(r).find("konnten nicht gespeichert werden") != std::string::npos;
    EXPECT_TRUE(shown);
    // The file loaded at the start is left exactly as it was written.
    EXPECT_EQ(Read("tastatur.opt"), File());
}

} // namespace
