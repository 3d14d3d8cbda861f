/*
 * Routes the screen's sound calls through the twav6 component and the SoundSequence kept in the
 * screen record. SetSoundComponent sets or clears both. Each call returns false or does nothing
 * while no component is set. Wave files play directly, or queued with waiting. Texts become a
 * SoundRequest that the component joins into one file. That file is played piece by piece
 * (SpeakText) or at once (SpeakTextQueued). Both speaking calls stop current sound first and reset
 * the sequence's piece counter.
 */
#include "SoundCalls.h"

#include "Clock.h"
#include "KeyInput.h"
#include "ScreenState.h"
#include "Waits.h"
#include "common/DataPlaces.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "speech/SoundSequence.h"
#include "speech/twav6.h"

namespace {

// The file beside the program is preferred; otherwise the name is used as given.
std::string ProgramFileOrName(const std::string& name) {
    const std::string beside = ReadablePath(name);
    return FileExistsSafe(beside) ? beside : name;
}

// Leading characters of the text that are silent are spoken all the same.
std::string SpokenLeadingChars(const std::string& text, std::string silent) {
    for (char c : text) {
        if (silent.find(c) == std::string::npos)
            break;
        std::erase(silent, c);
    }
    return silent;
}

// Folders are searched from a list of five. Word exercises use folderKind again in place of "2".
// Trainer requests use the syllable folder and the current letter folder, and keep blanks; the
// others use "3" and "Zeichen".
SoundRequest RequestFor(const std::string& text, int pauseAfter, const std::string& folderKind,
                        const std::string& silentChars, bool announceCapitals,
                        const std::string& ext, bool trainer) {
    SoundRequest r;
    r.text = text;
    r.SetRoots(SoundRoots("sounds\\"));
    const bool wordExercise = folderKind.find("Wort\xFC"
                                              "bungen") != std::string::npos;
    r.folders = {folderKind, "1", wordExercise ? folderKind : "2", trainer ? "Silben" : "3",
                 trainer ? LetterSoundFolder() : "Zeichen"};
    r.ext = ext;
    r.pauseAfter = pauseAfter;
    r.announceCapitals = announceCapitals;
    r.silentChars = SpokenLeadingChars(text, silentChars);
    r.keepBlanks = trainer;
    return r;
}

} // namespace

void SetSoundComponent(twav6* component, SoundSequence* mainWindowSequence) {
    Screen().Sounds = component;
    Screen().Sequence = mainWindowSequence;
}

twav6* MainSounds() {
    return Screen().Sounds;
}

std::string& LetterSoundFolder() {
    return Screen().LetterSoundFolder;
}

// Busy is cleared only after the stop, a 1 ms delay and a second message pump.
void StopSound() {
    PumpMessages(false);
    if (twav6* sounds = MainSounds())
        sounds->StopAll();
    DelayMs(1);
    PumpMessages(false);
    if (twav6* sounds = MainSounds()) // the window may have gone meanwhile
        sounds->Busy = false;
}

// Starts playback without waiting; false for an empty name, no component, a missing file or a
// refused start.
bool PlayWavFile(const std::string& name) {
    twav6* const sounds = MainSounds();
    if (name.empty() || !sounds)
        return false;
    const std::string path = ProgramFileOrName(name);
    bool started = false;
    if (FileExistsSafe(path))
        started = sounds->PlayFile(nullptr, path, false);
    PumpMessages(false);
    return started;
}

// Queues the file with waiting. Afterwards it handles the clock's pending work and sleeps 2 ms
// before pumping messages.
bool PlayWavFileWait(const std::string& name) {
    twav6* const sounds = MainSounds();
    if (name.empty() || !sounds)
        return false;
    const std::string path = ProgramFileOrName(name);
    bool started = false;
    if (FileExistsSafe(path))
        started = sounds->PlayQueued(nullptr, path, {.allowDuplicate = true, .wait = true});
    CurrentClock().ProcessPending();
    CurrentClock().Sleep(2, false);
    PumpMessages(false);
    return started;
}

// FindSounds fills PiecePositions; with no pieces or no joined file nothing plays.
bool SpeakText(const std::string& text, int pauseAfter, const std::string& folderKind,
               const std::string& silentChars, bool announceCapitals, const std::string& ext) {
    StopSound();
    twav6* const sounds = MainSounds();
    SoundSequence* const sequence = Screen().Sequence;
    if (text.empty() || !sounds)
        return false;
    const std::string joined = sounds->FindSounds(
        RequestFor(text, pauseAfter, folderKind, silentChars, announceCapitals, ext, true));
    if (sequence)
        sequence->Piece() = 0;
    if (sounds->PiecePositions.empty() || joined.empty())
        return false;
    // Piece by piece: the first play ends after the first piece, each notice plays the next.
    const std::int64_t to = sounds->PiecePositions.size() > 1 ? sounds->PiecePositions[0] : -1;
    const bool started = sounds->PlayFile(sequence, joined, true, to);
    // Busy mirrors whether playback started.
    sounds->Busy = started;
    return started;
}

bool SpeakTextQueued(const std::string& text, int pauseAfter, const std::string& folderKind,
                     const std::string& silentChars, bool announceCapitals,
                     const std::string& ext) {
    // Busy is set before playing, whatever PlayQueued then returns.
    StopSound();
    twav6* const sounds = MainSounds();
    SoundSequence* const sequence = Screen().Sequence;
    if (text.empty() || !sounds)
        return false;
    const std::string joined = sounds->FindSoundsPlain(
        RequestFor(text, pauseAfter, folderKind, silentChars, announceCapitals, ext, false));
    if (sequence)
        sequence->Piece() = 0;
    if (sounds->PiecePositions.empty() || joined.empty())
        return false;
    sounds->Busy = true;
    // The whole file at once; the notices that follow run through the remaining pieces.
    return sounds->PlayQueued(sequence, joined,
                              {.enqueue = true,
                               .clearWaiting = true,
                               .allowDuplicate = true,
                               .deleteTemp = true,
                               .wait = true});
}

// Forgets the component's spoken parts; does nothing without a component.
void ClearSoundList() {
    if (twav6* sounds = MainSounds())
        sounds->SpokenParts.reset();
}
