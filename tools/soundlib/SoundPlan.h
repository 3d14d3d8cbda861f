#pragma once
// What the sound library holds: every recording with its path below the library root and the
// pieces it is made of.
#include "ExerciseText.h"
#include "SpeechSynth.h"

#include <map>
#include <string>
#include <vector>

struct SoundPiece {
    int gapMs = 0; // silence when no text is given
    SpeechText speech;
    int holdMs = 0; // a held sound lengthened to this (Wave::Hold)
    bool isGap() const { return speech.text.empty(); }
};

struct Recording {
    std::string path; // UTF-8, relative to the library root, '/' separators, with ".wav"
    std::vector<SoundPiece> pieces;
    std::string Fingerprint() const;
};

class SoundPlan {
  public:
    // Silence between an article and its noun: long enough for the lookup's pause search to
    // cut the noun off a two-word recording.
    static constexpr int kArticleGapMs = 160;
    // Quiet after every word, phrase and line: the lookup joins recordings whole, so this (with
    // the few ms left before and after the sound) is the gap between words spoken one by one.
    // Only at the end: the join's pause search takes a longer quiet lead-in for the first pause
    // and would cut a two-word recording there.
    static constexpr int kWordTailMs = 130;
    // Held letter sounds last this long, long enough to be heard as a sound of their own.
    static constexpr int kHeldSoundMs = 500;
    // The syllable folders: the trainer's lookup searches the first, the editor's and the
    // chooser's the second.
    static constexpr const char* kSyllableFolders[] = {"Silben", "3"};

    void AddCharacterFolders();
    void AddGeneralFolders();
    // Own folders of the texts, and every word of the word exercises and dictations in the
    // word folder.
    void AddTexts(const std::vector<ExerciseText>& texts);

    const std::vector<Recording>& recordings() const { return recordings_; }
    // Every text to be spoken, each once.
    std::vector<SpeechText> SpeechTexts() const;

  private:
    // The first recording of a path wins; paths differing only in letter case are one path,
    // as the lookup matches them without regard to case.
    void Add(const std::string& path, std::vector<SoundPiece> pieces);
    // A recording of a word or more, ending in the quiet that separates words.
    void AddWords(const std::string& path, std::vector<SoundPiece> pieces);
    void AddWord(const std::string& word, bool noun);
    void AddCharacterFolder(const std::string& folder, bool letterSounds);
    std::vector<SoundPiece> ArticleAndNoun(const std::string& article,
                                           const std::string& noun) const;
    std::vector<SoundPiece> SpelledLine(const std::string& line) const;

    std::vector<Recording> recordings_;
    std::map<std::string, std::size_t> byLowerPath_;
    // Words of the word folder by lower-case form: the form to name the file by.
    std::map<std::string, std::string> words_;
};
