/*
 * Prepares a text for the lookup of its recordings by file name. Both normalisers turn characters
 * a file name cannot hold into "#": the sound one also deletes two marks and tidies the ends, and
 * the plain one can strip "#" from the ends. SwapTwoWords builds the reversed two-word candidate
 * that the word folder also tries.
 */
#include "SoundNormalize.h"

#include "common/Trim.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view kForbidden = "\"*/:;<>?\\|";
constexpr std::string_view kPlainForbidden = "\"*/:;<>?\\\xB7\xB6";

} // namespace

std::string NormalizeSoundText(const std::string& text, bool keepBlanks) {
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        if (c == '\xB6' || c == '\xB7')
            continue;
        s += kForbidden.find(c) != std::string_view::npos ? '#' : c;
    }
    if (keepBlanks)
        return s;
    // Trailing "#" become blanks before the leading ones do, so one trim removes both: "#ab?#"
    // becomes "#ab##", then "#ab  ", then " ab  ", then "ab".
    for (auto i = s.size(); i > 0 && s[i - 1] == '#'; --i)
        s[i - 1] = ' ';
    for (std::size_t i = 0; i < s.size() && s[i] == '#'; ++i)
        s[i] = ' ';
    s = TrimBlanksAndControls(s);
    // Dots are replaced only after the first trim, so a dot that stood before trailing blanks is
    // also reached and removed by the second trim.
    for (auto i = s.size(); i > 0 && s[i - 1] == '.'; --i)
        s[i - 1] = ' ';
    return TrimBlanksAndControls(s);
}

std::string NormalizePlainText(const std::string& text, bool stripHashes) {
    std::string s = text;
    for (char& c : s)
        if (kPlainForbidden.find(c) != std::string_view::npos)
            c = '#';
    // The coverage lookup passes false, so its text keeps "#" at the ends, and Run makes "#"
    // silent for it.
    if (!stripHashes)
        return s;
    return Trim(s, "#");
}

std::string SwapTwoWords(const std::string& text) {
    const auto blank = text.find(' ');
    // "ab cd" becomes "cd ab"; "ab " (blank last) and "a b c" (two blanks) come back unchanged.
    if (blank == std::string::npos || blank + 1 >= text.size() ||
        text.find(' ', blank + 1) != std::string::npos)
        return text;
    return text.substr(blank + 1) + ' ' + text.substr(0, blank);
}
