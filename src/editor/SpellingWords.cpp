/*
 * Splits Windows-1252 text into the words a spelling check walks through, cuts each word down to
 * what the dictionary is asked about, finds a word case-blind within a range, and finds the first
 * two blanks in a row. The four functions keep no state. SpellingWords gives the order of the
 * words, SpellingQuestion gives the question for each one, and FindWordIgnoringCase lets a caller
 * locate each word after the previous one.
 */
#include "SpellingWords.h"

#include "common/CharCase.h"
#include "common/TextParsing.h"
#include "common/Trim.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

// ASCII punctuation and the Windows-1252 quotes, dashes, ellipsis, bullets and marks.
bool Punctuation(std::uint8_t c) {
    // Below 0x80, the four ranges cover every printable ASCII character that is neither a letter
    // nor a digit. The blank 0x20 and control characters are not punctuation.
    if (c < 0x80)
        return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
               (c >= 0x7B && c <= 0x7E);
    // Quotes, dagger, ellipsis, guillemets, bullet, dashes, marks, "¶" and "·".
    constexpr std::string_view marks = "\x82\x84\x85\x86\x87\x8B\x91\x92\x93\x94\x95\x96\x97\x9B"
                                       "\xA1\xA6\xA7\xAB\xB6\xB7\xBB\xBF";
    return marks.find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

std::vector<std::string> SpellingWords(const std::string& text) {
    std::vector<std::string> pieces;
    // Each blank-separated piece is trimmed and empty pieces are skipped. The rest are joined with
    // line feeds, so the second split treats blank and line-break boundaries alike.
    SplitText(text, " ", pieces, false);
    std::string joined;
    for (const std::string& piece : pieces) {
        const std::string word = TrimBlanksAndControls(piece);
        if (word.empty())
            continue;
        if (!joined.empty())
            joined += '\n';
        joined += word;
    }
    // Two words with only a line break between them are two words; any line end counts, and
    // the empty lines between paragraphs are no words.
    std::replace(joined.begin(), joined.end(), '\r', '\n');
    // For "Haus\r\nBaum", the replace gives "Haus\n\nBaum". If the split yields an empty middle
    // piece, erase_if removes it, leaving two words.
    std::vector<std::string> words;
    SplitText(joined, "\n", words, false);
    std::erase_if(words, [](const std::string& w) { return w.empty(); });
    return words;
}

std::string SpellingQuestion(const std::string& word) {
    std::size_t first = 0;
    std::size_t last = word.size();
    while (first < last && Punctuation(static_cast<std::uint8_t>(word[first])))
        ++first;
    while (last > first && Punctuation(static_cast<std::uint8_t>(word[last - 1])))
        --last;
    // A word made only of punctuation, such as "--", leaves first equal to last, so nothing is
    // asked.
    if (first == last)
        return {};
    // Dots right after the last letter are put back even though they count as punctuation. For
    // "usw.)", first stays 0, last drops to 3 and dots reaches 4, so the question is "usw.".
    std::size_t dots = last;
    while (dots < word.size() && word[dots] == '.')
        ++dots;
    return word.substr(first, dots - first);
}

int FindWordIgnoringCase(const std::string& text, const std::string& word, int start, int length) {
    const long long size = static_cast<long long>(text.size());
    // A negative start counts as zero. The end is clamped to the text size, and 64-bit arithmetic
    // keeps from + length clear of int overflow.
    const long long from = std::max(0, start);
    const long long end = std::min<long long>(size, static_cast<long long>(from) + length);
    const long long n = static_cast<long long>(word.size());
    // An empty word never matches. A range shorter than the word, or a negative length, returns -1
    // at once.
    if (n == 0 || end - from < n)
        return -1;
    const auto lower = [](char c) { return LowerChar(static_cast<std::uint8_t>(c)); };
    const std::uint8_t head = lower(word[0]);
    // Each position is tested on the lowered first letter before the inner loop compares the rest.
    for (long long p = from; p + n <= end; ++p) {
        if (lower(text[static_cast<std::size_t>(p)]) != head)
            continue;
        long long i = 1;
        while (i < n && lower(text[static_cast<std::size_t>(p + i)]) ==
                            lower(word[static_cast<std::size_t>(i)]))
            ++i;
        if (i == n)
            return static_cast<int>(p);
    }
    return -1;
}

int FirstDoubleBlank(const std::string& text) {
    // Only two literal spaces count, not tabs. For "a  b" the result is 1.
    const auto at = text.find("  ");
    return at == std::string::npos ? -1 : static_cast<int>(at);
}
