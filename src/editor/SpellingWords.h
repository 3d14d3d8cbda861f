#pragma once
// The pure side of the spelling check, on Windows-1252 text: the word list in the order the
// check colours it, the part of a word the dictionary is asked about, and the search that finds
// each word after the previous one.
#include <string>
#include <vector>

// The text split at blanks; each piece trimmed of characters up to 32 and dropped when empty;
// pieces holding a line break split again there. Punctuation stays part of the word.
std::vector<std::string> SpellingWords(const std::string& text);

// What the dictionary is asked about: the word without punctuation, "¶" and "·" at its ends
// (a word processor would not flag "Haus," either), keeping the dots right after the letters
// so abbreviations ("usw.") still match. Empty when the word is punctuation only.
std::string SpellingQuestion(const std::string& word);

// First position >= start where word occurs, letter case ignored, ending within
// start + length (clamped to the text); -1 when there is none.
int FindWordIgnoringCase(const std::string& text, const std::string& word, int start, int length);

// Position of the first two blanks in a row, -1 when there are none.
int FirstDoubleBlank(const std::string& text);
