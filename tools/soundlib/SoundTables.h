#pragma once
// The fixed part of the library: what the character folders say for each character, and the
// phrases and syllables of the general and syllable folders. Texts are UTF-8.
#include <string>
#include <vector>

struct CharacterSound {
    unsigned char code; // Windows-1252
    std::string spoken;
    bool held = false; // a sound that can be held (vowels, f, l, m, n, s, w)
};

// Letters in lower case (a-z, ä, ö, ü, ß) and digits: spoken by espeak-ng as the character itself.
std::vector<unsigned char> SpelledCharacters();
// Punctuation marks and other signs, by their German names. Not the blank: the trainer never
// speaks it, and a recording of it would count one piece per blank in the coverage check.
std::vector<CharacterSound> CharacterNames();
// Letters as sounds in espeak-ng phoneme mnemonics, for learners who read by sounding out.
// Sounds that can be held are lengthened in the library (kHeldSoundMs).
std::vector<CharacterSound> LetterSounds();
// Phrases of the general folder. Whole phrases only: the lookup tries this folder before the
// word folder and without a word-boundary test, so a single word here would also match the
// start of longer words.
std::vector<std::string> GeneralPhrases();
// Syllables of two or more letters for words without a recording of their own.
std::vector<std::string> Syllables();
