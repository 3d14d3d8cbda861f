/*
 * Keeps the trainer's options in one shared TrainerOptions and moves them to and from the options
 * file. OptionFields lists the members as pointers in the order of the file's lines, so line n of
 * the file is entry n - 1. LoadOptions, SaveOptions, OptionNumber and SetOptionNumber all walk
 * that same list and act by each pointer's type. LoadOptions resets the options to defaults, reads
 * the file, pulls some values back into range and sets the letter sound folder.
 */
#include "TrainerOptions.h"

#include "TrainerState.h"
#include "common/DataPlaces.h"
#include "screen/KeyInput.h"
#include "screen/SoundCalls.h"
#include "screen/TextFileLines.h"
#include "screen/TextScreen.h"

namespace {

// Waits for a key, then reads every waiting key; the last one read is returned.
unsigned char WaitAndDrainKeys() {
    unsigned char key = ReadKey();
    while (KeyPressed())
        key = ReadKey();
    return key;
}

} // namespace

const std::array<OptionField, OptionCount>& OptionFields() {
    using O = TrainerOptions;
    // There are fourteen entries in file order; moving an entry moves its line in the file.
    static const std::array<OptionField, OptionCount> fields = {
        &O::soundMode,         &O::keyboardVisible, &O::reservedNumber,   &O::fingersVisible,
        &O::punctuationSpeech, &O::reservedText,    &O::wordSentenceMode, &O::articleMode,
        &O::letterSize,        &O::guideLine,       &O::advanceMode,      &O::letterSpeech,
        &O::bellOff,           &O::keyColours,
    };
    return fields;
}

int OptionNumber(const TrainerOptions& options, int line) {
    // line counts from 1, and at() throws std::out_of_range for any line outside 1 to OptionCount;
    // a text field gives 0.
    const OptionField& field = OptionFields().at(static_cast<std::size_t>(line - 1));
    if (const auto number = std::get_if<int TrainerOptions::*>(&field))
        return options.**number;
    if (const auto flag = std::get_if<bool TrainerOptions::*>(&field))
        return options.**flag ? 1 : 0;
    if (const auto mode = std::get_if<SoundMode TrainerOptions::*>(&field))
        return static_cast<int>(options.**mode);
    return 0;
}

void SetOptionNumber(TrainerOptions& options, int line, int value) {
    const OptionField& field = OptionFields().at(static_cast<std::size_t>(line - 1));
    // A text field is left unchanged, and any value other than zero sets a flag.
    if (const auto number = std::get_if<int TrainerOptions::*>(&field))
        options.** number = value;
    else if (const auto flag = std::get_if<bool TrainerOptions::*>(&field))
        options.** flag = value != 0;
    else if (const auto mode = std::get_if<SoundMode TrainerOptions::*>(&field))
        options.** mode = static_cast<SoundMode>(value);
}

TrainerOptions& Options() {
    static TrainerOptions options;
    return options;
}

void UpdateLetterSoundFolder() {
    // letterSpeech 0 selects "Zeichen"; any other value selects "Z-lautiert".
    LetterSoundFolder() = Options().letterSpeech == 0 ? "Zeichen" : "Z-lautiert";
}

void LoadOptions() {
    auto& o = Options();
    // Starting from defaults means a short file or a garbled line leaves every later option at its
    // default.
    o = TrainerOptions();
    bool ok = false, textRead = false;
    TextFileIn f;
    if (f.Open(ReadablePath(Trainer().optionsPath), OptionsFileLimit)) {
        try {
            for (const OptionField& field : OptionFields()) {
                if (const auto number = std::get_if<int TrainerOptions::*>(&field)) {
                    ReadNumberLine(f, o.**number);
                } else if (const auto flag = std::get_if<bool TrainerOptions::*>(&field)) {
                    ReadFlagLine(f, o.**flag);
                } else if (const auto mode = std::get_if<SoundMode TrainerOptions::*>(&field)) {
                    int number = static_cast<int>(o.**mode);
                    ReadNumberLine(f, number);
                    o.** mode = static_cast<SoundMode>(number);
                } else if (!f.AtEnd()) {
                    ReadTextLine(f, o.*std::get<std::string TrainerOptions::*>(field));
                    textRead = true;
                }
            }
            ok = true;
        } catch (const ConversionError&) {
            // A garbled line must not close the program at every start: keep what was read.
        }
    }
    // This is also reached when the file cannot be opened. The message waits for a key, and
    // reservedText gets "00W" only when the file did not supply it.
    if (!ok) {
        WriteLn("Die Datei >tastatur.opt< kann nicht geladen werden!");
        Trainer().lastKey = WaitAndDrainKeys();
        if (!textRead)
            o.reservedText = "00W";
    }
    // Values above 1 are pulled back to a fixed choice for each option; for example,
    // punctuationSpeech 3 becomes 1 and articleMode 3 becomes 0.
    if (o.punctuationSpeech > 1)
        o.punctuationSpeech = 1;
    if (o.articleMode > 1)
        o.articleMode = 0;
    if (o.letterSize > 1)
        o.letterSize = 0;
    if (o.guideLine > 1)
        o.guideLine = 1;
    if (o.letterSpeech > 1)
        o.letterSpeech = 1;
    UpdateLetterSoundFolder();
    // This is cleared here, so EndTrainer saves the options only if something sets it again.
    Trainer().optionsVisited = false;
    Trainer().keyRowCode = 0;
}

void SaveOptions() {
    const auto& o = Options();
    TextFileOut f(WritablePath(Trainer().optionsPath));
    for (int line = 1; line <= OptionCount; ++line) {
        const OptionField& field = OptionFields()[static_cast<std::size_t>(line - 1)];
        if (const auto text = std::get_if<std::string TrainerOptions::*>(&field))
            WriteFileLine(f, o.**text);
        else
            WriteFileLine(f, OptionNumber(o, line));
    }
    // If closing the file fails, a message is shown and the key pressed is stored in menuKey.
    if (!f.Close()) {
        WriteLn("Die >Optionen< konnten nicht gespeichert werden!");
        Trainer().menuKey = ReadKey();
    }
}
