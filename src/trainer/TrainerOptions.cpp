#include "TrainerOptions.h"

#include "TrainerState.h"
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

TrainerOptions& Options() {
    static TrainerOptions options;
    return options;
}

void UpdateLetterSoundFolder() {
    LetterSoundFolder() = Options().letterSpeech == 0 ? "Zeichen" : "Z-lautiert";
}

void LoadOptions() {
    auto& o = Options();
    o = TrainerOptions();
    bool ok = false;
    TextFileIn f;
    if (f.Open(Trainer().optionsPath)) {
        try {
            ReadNumberLine(f, o.soundMode);
            ReadFlagLine(f, o.keyboardVisible);
            ReadNumberLine(f, o.reservedNumber);
            ReadFlagLine(f, o.fingersVisible);
            ReadNumberLine(f, o.punctuationSpeech);
            if (!f.AtEnd())
                ReadTextLine(f, o.reservedText);
            ReadNumberLine(f, o.wordSentenceMode);
            ReadNumberLine(f, o.articleMode);
            ReadNumberLine(f, o.letterSize);
            ReadNumberLine(f, o.guideLine);
            ReadNumberLine(f, o.advanceMode);
            ReadNumberLine(f, o.letterSpeech);
            ReadFlagLine(f, o.bellOff);
            ReadFlagLine(f, o.keyColours);
            ok = true;
        } catch (const ConversionError&) {
            // A garbled line must not close the program at every start: keep what was read.
        }
    }
    if (!ok) {
        WriteLn("Die Datei >tastatur.opt< kann nicht geladen werden!");
        Trainer().lastKey = WaitAndDrainKeys();
        o.reservedText = "00W";
    }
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
    Trainer().optionsVisited = false;
    Trainer().keyRowCode = 0;
}

void SaveOptions() {
    const auto& o = Options();
    TextFileOut f(Trainer().optionsPath);
    WriteFileLine(f, o.soundMode);
    WriteFileLine(f, o.keyboardVisible ? 1 : 0);
    WriteFileLine(f, o.reservedNumber);
    WriteFileLine(f, o.fingersVisible ? 1 : 0);
    WriteFileLine(f, o.punctuationSpeech);
    WriteFileLine(f, o.reservedText);
    WriteFileLine(f, o.wordSentenceMode);
    WriteFileLine(f, o.articleMode);
    WriteFileLine(f, o.letterSize);
    WriteFileLine(f, o.guideLine);
    WriteFileLine(f, o.advanceMode);
    WriteFileLine(f, o.letterSpeech);
    WriteFileLine(f, o.bellOff ? 1 : 0);
    WriteFileLine(f, o.keyColours ? 1 : 0);
    if (!f.Close()) {
        WriteLn("Die >Optionen< konnten nicht gespeichert werden!");
        Trainer().menuKey = ReadKey();
    }
}
