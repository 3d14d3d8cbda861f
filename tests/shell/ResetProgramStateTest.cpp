// One call puts every record back: the values that once lived outside the records are the ones
// most easily forgotten.
#include "ResetProgramState.h"
#include "ShellState.h"
#include "TestScreen.h"
#include "animation/AnimationState.h"
#include "animation/Tfilm.h"
#include "common/ProgramPaths.h"
#include "screen/Clock.h"
#include "screen/InputState.h"
#include "screen/ScreenState.h"
#include "screen/SoundCalls.h"
#include "screen/WaitState.h"
#include "speech/SoundSequence.h"
#include "speech/SpeechState.h"
#include "speech/twav6.h"
#include "trainer/TrainerOptions.h"
#include "trainer/TrainerState.h"

#include <gtest/gtest.h>

namespace {

TEST(ResetProgramState, PutsEveryRecordBackAsAtStart) {
    // The test sets one value in each global record and in the values held beside them (program
    // folder, clock, sound component, letter-sound folder, main film), then checks that a single
    // ResetProgramState call returns every one to its starting value.
    const std::string realFolder = ProgramFolder();
    CountingClock clock;
    Tfilm film;
    twav6 sounds;
    SoundSequence sequence(sounds);

    SetProgramFolder("/tmp/elsewhere/");
    SetClock(&clock);
    SetSoundComponent(&sounds, &sequence);
    LetterSoundFolder() = "Z-lautiert";
    Screen().CursorX = 7;
    Input().KeyBuffer.push_back('x');
    Timing().SpeedFactor = 3;
    Trainer().confirmNo = true;
    Trainer().selectedProgram = 3;
    Options().soundMode = SoundMode::Silent;
    Speech().pieceSpoken = [](int, int) {};
    Shell().dataFolder = "Daten";
    Animation().MainFilm = &film;

    ResetProgramState();

    EXPECT_EQ(ProgramFolder(), realFolder);
    // This only checks that the counting clock is no longer current, not which clock replaces it.
    EXPECT_NE(&CurrentClock(), &clock);
    EXPECT_EQ(MainSounds(), nullptr);
    EXPECT_EQ(Screen().Sequence, nullptr);
    EXPECT_EQ(LetterSoundFolder(), "Zeichen");
    EXPECT_EQ(Screen().CursorX, 0);
    EXPECT_TRUE(Input().KeyBuffer.empty());
    EXPECT_EQ(Timing().SpeedFactor, 1.0);
    EXPECT_FALSE(Trainer().confirmNo);
    // These compare with freshly built records rather than literals, so the checks hold for
    // whatever defaults TrainerState and TrainerOptions give.
    EXPECT_EQ(Trainer().selectedProgram, TrainerState().selectedProgram);
    EXPECT_EQ(Options().soundMode, TrainerOptions().soundMode);
    EXPECT_FALSE(Speech().pieceSpoken);
    EXPECT_EQ(Shell().dataFolder, "Bgi7");
    EXPECT_EQ(MainFilm(), nullptr);
}

} // namespace
