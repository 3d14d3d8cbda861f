/*
 * Builds the names and word lists the library is laid out by, working on Windows-1252 bytes: a
 * line's recording name without closing marks or file-name-breaking characters, "#<code>" names
 * for marks, one-letter prefix folders, swapped article-noun names, and a split of text into
 * words.
 */
#include "SoundNaming.h"

#include "CharCase.h"

#include <cstring>

namespace {
const unsigned char kPilcrow = 0xB6;

bool IsTrailingMark(unsigned char c) {
    return c == '!' || c == ',' || c == '.' || c == ';' || c == '?' || c == kPilcrow;
}

bool IsForbiddenInName(unsigned char c) {
    // The c != 0 test is needed because strchr also finds the string's terminating null, so a zero
    // byte would otherwise count as forbidden.
    return c != 0 && std::strchr("\"*/:;<>?\\", c);
}
} // namespace

std::string LineSoundName(const std::string& line) {
    std::string name = line;
    // Only the end is stripped, mark after mark: "Ja?!" becomes "Ja". Marks inside the line are
    // kept or turned into '#'.
    while (!name.empty() && IsTrailingMark(static_cast<unsigned char>(name.back())))
        name.pop_back();
    for (char& c : name)
        if (IsForbiddenInName(static_cast<unsigned char>(c)))
            c = '#';
    std::size_t start = 0;
    // Bytes up to 32 (controls and the blank) are skipped at the start only: "  Hallo! " keeps its
    // trailing blank.
    while (start < name.size() && static_cast<unsigned char>(name[start]) <= 32)
        ++start;
    return name.substr(start);
}

std::string CharacterCodeName(unsigned char c) {
    std::string name(1, '#');
    name += std::to_string(c);
    return name;
}

std::string PrefixFolder(const std::string& word) {
    if (word.empty())
        return {};
    return std::string(1, static_cast<char>(LowerChar(static_cast<unsigned char>(word[0]))));
}

std::string SwappedName(const std::string& article, const std::string& noun) {
    return noun + " " + LowerText(article);
}

bool IsWordChar(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    // Every code from 0xC0 up counts as a letter except 0xD7 and 0xF7; codes 0x80 to 0xBF never
    // do.
    return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

std::vector<std::string> WordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string current;
    for (char c : text) {
        if (IsWordChar(static_cast<unsigned char>(c))) {
            current += c;
        } else if (!current.empty()) {
            words.push_back(current);
            current.clear();
        }
    }
    if (!current.empty())
        words.push_back(current);
    return words;
}

bool IsArticle(const std::string& word) {
    const std::string lower = LowerText(word);
    return lower == "der" || lower == "die" || lower == "das";
}
