#pragma once
// Speech from espeak-ng, one process per text, several at a time. Every spoken text is kept,
// trimmed and levelled, in a cache folder under a name made from the text and the way it is
// spoken, so that later builds only speak what is new.
#include "Wave.h"

#include <map>
#include <string>
#include <vector>

struct SpeechText {
    enum class Style { Word, Sentence, Letter, Phonemes };
    Style style = Style::Word;
    std::string text; // UTF-8; for Phonemes espeak-ng's mnemonics without the [[ ]]

    bool operator<(const SpeechText& o) const {
        return style != o.style ? style < o.style : text < o.text;
    }
};

class SpeechSynth {
  public:
    SpeechSynth(std::string cacheFolder, int jobs, std::string program = "espeak-ng");

    // Speaks every text not yet in the cache; false with a message when one cannot be spoken.
    bool Prepare(const std::vector<SpeechText>& texts, std::string* error);
    // The cached sound of a prepared text; empty when missing or unreadable.
    const Wave* Sound(const SpeechText& text);
    int spokenCount() const { return spoken_; }

    static std::string CacheName(const SpeechText& text);

  private:
    std::string CachePath(const SpeechText& text) const;
    std::vector<std::string> Arguments(const SpeechText& text, const std::string& output) const;
    bool Finish(const SpeechText& text, const std::string& rawPath, std::string* error);

    std::string cacheFolder_;
    int jobs_;
    std::string program_;
    int spoken_ = 0;
    std::map<SpeechText, Wave> loaded_;
};
