#pragma once
// Names of the library's recordings as the sound lookup searches for them. All texts are
// Windows-1252; relative paths use '/' and no extension.
#include <string>
#include <vector>

// The recording of one line of a text: trailing "!,.;?¶" go, characters a file name cannot
// hold become '#', leading blanks and control characters go. Blanks at the end stay.
std::string LineSoundName(const std::string& line);
// "#" + decimal code, the name of a punctuation mark or other non-letter in the character folder.
std::string CharacterCodeName(unsigned char c);
// The prefix sub-folder a word lies in: its first character in lower case.
std::string PrefixFolder(const std::string& word);
// "Hund der" for the article "der" and the noun "Hund": the two-word name stored swapped.
std::string SwappedName(const std::string& article, const std::string& noun);
// Letters (ASCII and Latin-1, umlauts and ß included) and digits make up words.
bool IsWordChar(unsigned char c);
// The words of a text, in order, as maximal runs of word characters.
std::vector<std::string> WordsOf(const std::string& text);
bool IsArticle(const std::string& word); // der, die, das in any letter case
