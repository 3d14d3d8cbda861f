#pragma once
// The trainer's fourteen options and the options file "tastatur.opt".
#include "SoundMode.h"

#include <array>
#include <string>
#include <variant>

struct TrainerOptions {
    SoundMode soundMode = SoundMode::Speech;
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

// One option: a number, a flag (written as 0 or 1) or a text.
using OptionField = std::variant<int TrainerOptions::*, bool TrainerOptions::*,
                                 std::string TrainerOptions::*, SoundMode TrainerOptions::*>;
constexpr int OptionCount = 14;
// The options in file order: line n of "tastatur.opt" is OptionFields()[n - 1].
const std::array<OptionField, OptionCount>& OptionFields();
// A number or flag option (file line 1 to 14) as a number; a flag is 0 or 1.
int OptionNumber(const TrainerOptions& options, int line);
void SetOptionNumber(TrainerOptions& options, int line, int value);

TrainerOptions& Options();
// Sets the letter-sound folder of the speech calls by letterSpeech ("Zeichen" or "Z-lautiert").
void UpdateLetterSoundFolder();

// Reads Trainer().optionsPath. A missing, far too large or garbled file (a line that is no
// number) shows a message and waits for a key; values read before the bad line stay, the rest
// keep their initial values; the text of line 6 is "00W" unless it was read.
void LoadOptions();
// Writes Trainer().optionsPath atomically; a failure shows a message and waits for a key.
void SaveOptions();
