/*
 * Plans each recording of the library as spoken pieces and silences under a relative UTF-8 path.
 * Callers fill the plan through AddCharacterFolders, AddGeneralFolders and AddTexts; Add keeps the
 * first recording for a path compared in lower case, so the order of these calls decides which
 * variant wins. Names are worked out on Windows-1252 bytes and turned into UTF-8 only when a path
 * or spoken text is formed. AddTexts collects words_ and article-noun pairs over all texts and
 * writes the word folder only at the end, so a word seen anywhere as a noun names its file in
 * capitalised form.
 */
#include "SoundPlan.h"

#include "CharCase.h"
#include "CodePage.h"
#include "SoundNaming.h"
#include "SoundTables.h"

#include <QString>
#include <set>

namespace {
const int kLetterGapMs = 120;
const int kBlankGapMs = 350;
// Changing how Wave::Hold lengthens a sound must change this, so that held sounds are rewritten.
const std::string kHoldRecipe = "hold-psola-2/";

std::string Utf8(const std::string& windows1252) {
    return FromWindows1252(windows1252).toStdString();
}
std::string Utf8(unsigned char c) {
    return Utf8(std::string(1, char(c)));
}

SoundPiece Speak(SpeechText::Style style, std::string text) {
    SoundPiece piece;
    piece.speech = {style, std::move(text)};
    return piece;
}
SoundPiece Gap(int ms) {
    SoundPiece piece;
    piece.gapMs = ms;
    return piece;
}

bool IsUpperLetter(unsigned char c) {
    // Upper case means upper-casing leaves the byte unchanged while lower-casing changes it;
    // digits and marks fail the second test.
    return UpperChar(c) == c && LowerChar(c) != c;
}

// Sentence starts: the first word of a line and words after . ! ? : or a quote.
bool StartsSentence(const std::string& line, std::size_t wordStart) {
    // Walks backward from the byte before the word: a word character first means the word
    // continues a sentence, a closing mark first means a new one, and reaching the line start
    // counts as a start. In "Er kam. Dann" at "Dann", the blank is passed and '.' returns true.
    for (std::size_t i = wordStart; i-- > 0;) {
        const char c = line[i];
        if (IsWordChar(static_cast<unsigned char>(c)))
            return false;
        if (c == '.' || c == '!' || c == '?' || c == ':' || c == '"')
            return true;
    }
    return true;
}

std::string RemovePilcrows(std::string line) {
    std::erase_if(line, [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b == 0xB6 || b == 0xAE || b == 0xF9;
    });
    return line;
}

std::string FolderOf(const ExerciseText& text) {
    // Backslashes in the text's sound name become '/', the separator Recording paths use.
    std::string folder = text.soundName();
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return Utf8(folder);
}
} // namespace

std::string Recording::Fingerprint() const {
    std::string description;
    // Each piece adds "gap" and its length, or its speech's cache name plus, when held, the hold
    // recipe and length; so any change of text, style, pause or hold length changes the
    // description.
    for (const SoundPiece& p : pieces)
        description += p.isGap() ? "gap" + std::to_string(p.gapMs)
                                 : SpeechSynth::CacheName(p.speech) +
                                       (p.holdMs ? kHoldRecipe + std::to_string(p.holdMs) : "");
    // The description is hashed through CacheName and cut before ".wav", leaving its 16 hex
    // digits.
    return SpeechSynth::CacheName({SpeechText::Style::Word, description}).substr(0, 16);
}

void SoundPlan::Add(const std::string& path, std::vector<SoundPiece> pieces) {
    const std::string lower = QString::fromStdString(path).toLower().toStdString();
    // A later path differing only in letter case is dropped silently, even when its pieces differ.
    if (byLowerPath_.count(lower))
        return;
    // The index is taken before push_back, so it equals the new recording's position.
    byLowerPath_[lower] = recordings_.size();
    recordings_.push_back({path, std::move(pieces)});
}

void SoundPlan::AddWords(const std::string& path, std::vector<SoundPiece> pieces) {
    pieces.push_back(Gap(kWordTailMs));
    Add(path, std::move(pieces));
}

std::vector<SpeechText> SoundPlan::SpeechTexts() const {
    // The set drops duplicates across recordings, so a text used by many recordings is spoken
    // once; the result comes out in the set's order.
    std::set<SpeechText> unique;
    for (const Recording& r : recordings_)
        for (const SoundPiece& p : r.pieces)
            if (!p.isGap())
                unique.insert(p.speech);
    return {unique.begin(), unique.end()};
}

void SoundPlan::AddCharacterFolder(const std::string& folder, bool letterSounds) {
    if (letterSounds) {
        for (const CharacterSound& s : LetterSounds()) {
            SoundPiece sound = Speak(SpeechText::Style::Phonemes, s.spoken);
            // A holdMs of 0 means not held; Fingerprint then adds no hold recipe.
            sound.holdMs = s.held ? kHeldSoundMs : 0;
            Add(folder + "/" + Utf8(s.code) + ".wav", {sound});
        }
    }
    // In "Z-lautiert" only the digits survive this loop: every letter path, umlauts and ß
    // included, was already taken by LetterSounds.
    for (unsigned char c : SpelledCharacters())
        Add(folder + "/" + Utf8(c) + ".wav", {Speak(SpeechText::Style::Letter, Utf8(c))});
    for (const CharacterSound& s : CharacterNames())
        Add(folder + "/" + CharacterCodeName(s.code) + ".wav",
            {Speak(SpeechText::Style::Word, s.spoken)});
    Add(folder + "/groß.wav", {Speak(SpeechText::Style::Word, "groß")});
}

void SoundPlan::AddCharacterFolders() {
    AddCharacterFolder("Zeichen", false);
    // Letters as sounds come first so that they win over the spelled letters; digits and marks
    // are the same as in the other folder, since this folder replaces it.
    AddCharacterFolder("Z-lautiert", true);
}

void SoundPlan::AddGeneralFolders() {
    for (const std::string& phrase : GeneralPhrases()) {
        // The UTF-8 phrase goes to Windows-1252 so PrefixFolder can lower-case its first byte:
        // "Schönes Wochenende" lands in "1/s/".
        const std::string first = Utf8(PrefixFolder(ToWindows1252(QString::fromStdString(phrase))));
        AddWords("1/" + first + "/" + phrase + ".wav",
                 {Speak(SpeechText::Style::Sentence, phrase)});
    }
    // Syllables are parts of a word: joined without a gap.
    for (const char* folder : kSyllableFolders)
        for (const std::string& syllable : Syllables())
            Add(std::string(folder) + "/" + syllable + ".wav",
                {Speak(SpeechText::Style::Word, syllable)});
}

std::vector<SoundPiece> SoundPlan::ArticleAndNoun(const std::string& article,
                                                  const std::string& noun) const {
    // The article is spoken lower case ("Der" as "der"); the noun keeps its case.
    return {Speak(SpeechText::Style::Word, Utf8(LowerText(article))), Gap(kArticleGapMs),
            Speak(SpeechText::Style::Word, Utf8(noun))};
}

std::vector<SoundPiece> SoundPlan::SpelledLine(const std::string& line) const {
    std::vector<SoundPiece> pieces;
    // afterSound says a letter gap is owed before the next character; a blank clears it because it
    // brings its own longer gap.
    bool afterSound = false;
    // "Ab c" gives: groß, 60 ms, a, 120 ms, b, 350 ms, c.
    for (char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            pieces.push_back(Gap(kBlankGapMs));
            afterSound = false;
            continue;
        }
        if (afterSound)
            pieces.push_back(Gap(kLetterGapMs));
        if (IsUpperLetter(c)) {
            pieces.push_back(Speak(SpeechText::Style::Word, "groß"));
            pieces.push_back(Gap(kLetterGapMs / 2));
        }
        bool named = false;
        for (const CharacterSound& s : CharacterNames())
            if (s.code == c) {
                pieces.push_back(Speak(SpeechText::Style::Word, s.spoken));
                named = true;
            }
        if (!named)
            pieces.push_back(Speak(SpeechText::Style::Letter, Utf8(LowerChar(c))));
        afterSound = true;
    }
    return pieces;
}

void SoundPlan::AddWord(const std::string& word, bool noun) {
    const std::string lower = LowerText(word);
    // emplace keeps an existing entry, so a word first seen in lower case is overwritten by its
    // capitalised form once it appears as a noun, never the reverse: "laufen" then noun "Laufen"
    // gives the file "Laufen".
    auto [it, fresh] = words_.emplace(lower, noun ? word : lower);
    if (!fresh && noun)
        it->second = word;
}

void SoundPlan::AddTexts(const std::vector<ExerciseText>& texts) {
    std::vector<std::pair<std::string, std::string>> pairs; // article, noun
    for (const ExerciseText& text : texts) {
        const std::string folder = FolderOf(text);
        for (const std::string& line : text.lines()) {
            const std::string name = LineSoundName(line);
            // Lines of nothing but marks and blanks have an empty name and get no recording.
            if (name.empty())
                continue;
            const std::string path = folder + "/" + Utf8(name) + ".wav";
            const std::vector<std::string> words = WordsOf(line);
            switch (text.kind()) {
            case ExerciseText::Kind::Finger:
                // Finger exercises are typed and spoken letter by letter.
                AddWords(path, SpelledLine(RemovePilcrows(line)));
                break;
            case ExerciseText::Kind::Words:
                // Only an exact "article blank noun" line counts: "Der Hund" does, "Der Hund." or
                // "Der  Hund" do not, since the line must equal the two words joined by one blank.
                if (words.size() == 2 && IsArticle(words[0]) && line == words[0] + " " + words[1]) {
                    AddWords(path, ArticleAndNoun(words[0], words[1]));
                    // The swapped name gets the same pieces, so both "Der Hund" and "Hund der"
                    // find a recording.
                    AddWords(folder + "/" + Utf8(SwappedName(words[0], words[1])) + ".wav",
                             ArticleAndNoun(words[0], words[1]));
                    pairs.emplace_back(words[0], words[1]);
                    AddWord(words[0], false);
                    AddWord(words[1], true);
                } else {
                    AddWords(path, {Speak(words.size() == 1 ? SpeechText::Style::Word
                                                            : SpeechText::Style::Sentence,
                                          Utf8(RemovePilcrows(line)))});
                    for (const std::string& w : words)
                        AddWord(w, IsUpperLetter(static_cast<unsigned char>(w[0])));
                }
                break;
            case ExerciseText::Kind::Dictation: {
                AddWords(path, {Speak(SpeechText::Style::Sentence, Utf8(RemovePilcrows(line)))});
                std::size_t at = 0;
                std::string previous;
                std::size_t previousEnd = std::string::npos;
                for (const std::string& w : words) {
                    // Only non-word characters lie between at and the next word, so find returns
                    // this word's own start.
                    const std::size_t start = line.find(w, at);
                    at = start + w.size();
                    const bool upper = IsUpperLetter(static_cast<unsigned char>(w[0]));
                    // A capital at a sentence start does not make a noun: in "Die Katze. Die Maus"
                    // neither "Die" is one, while both nouns are.
                    AddWord(w, upper && !StartsSentence(line, start));
                    // The article must end exactly one blank before the noun; for the first word
                    // previous is empty and IsArticle fails.
                    if (upper && IsArticle(previous) && previousEnd + 1 == start &&
                        line[previousEnd] == ' ')
                        pairs.emplace_back(previous, w);
                    previous = w;
                    previousEnd = at;
                }
                break;
            }
            }
        }
    }
    // Each word gets one file under "2/<first letter>/", named in the form words_ ended with.
    for (const auto& [lower, word] : words_)
        AddWords("2/" + Utf8(PrefixFolder(word)) + "/" + Utf8(word) + ".wav",
                 {Speak(SpeechText::Style::Word, Utf8(word))});
    for (const auto& [article, noun] : pairs) {
        // The word folder's spelling of the noun is used when present, so the swapped name agrees
        // with the noun's own file.
        const std::string named = words_.count(LowerText(noun)) ? words_[LowerText(noun)] : noun;
        AddWords("2/" + Utf8(PrefixFolder(named)) + "/" + Utf8(SwappedName(article, named)) +
                     ".wav",
                 ArticleAndNoun(article, named));
    }
}
