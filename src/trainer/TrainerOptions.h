#pragma once
// The trainer's fourteen options and the options file "tastatur.opt".
#include <string>

struct TrainerOptions {
    int soundMode = 0;
    bool keyboardVisible = false;
    int reservedNumber = 0;
    bool fingersVisible = false;
    int punctuationSpeech = 0;
    std::string reservedText;
    int wordSentenceMode = 0;
    int articleMode = 0;
    int letterSize = 0;
    int guideLine = 0;
    int advanceMode = 0;
    int letterSpeech = 0;
    bool bellOff = false;
    bool keyColours = false;
};

TrainerOptions& Options();
// Sets the letter-sound folder of the speech calls by letterSpeech ("Zeichen" or "Z-lautiert").
void UpdateLetterSoundFolder();

// Reads Trainer().optionsPath. A missing file or a line that is no number shows a message and
// waits for a key; values read before the bad line stay, the rest keep their initial values.
void LoadOptions();
// Writes Trainer().optionsPath atomically; a failure shows a message and waits for a key.
void SaveOptions();
