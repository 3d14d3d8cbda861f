#pragma once
// The text screen's sound calls, over the main window's sound component.
#include <string>

class twav6;
class SoundSequence;

// Set by the main window when it creates its sound component (nullptrs when it goes).
void SetSoundComponent(twav6* sounds, SoundSequence* sequence);
twav6* MainSounds();
// The character folder of the trainer's lookups: "Zeichen" or "Z-lautiert" (letter sounds).
std::string& LetterSoundFolder();

void StopSound();
bool PlayWavFile(const std::string& name);
bool PlayWavFileWait(const std::string& name);
// folderKind: the exercise's path relative to the program folder, without extension. pauseAfter
// is silence after each piece in frames; announceCapitals speaks "groß" before a capital.
bool SpeakText(const std::string& text, int pauseAfter, const std::string& folderKind,
               const std::string& silentChars, bool announceCapitals,
               const std::string& ext = "wav");
bool SpeakTextQueued(const std::string& text, int pauseAfter, const std::string& folderKind,
                     const std::string& silentChars, bool announceCapitals,
                     const std::string& ext = "wav");
void ClearSoundList();
