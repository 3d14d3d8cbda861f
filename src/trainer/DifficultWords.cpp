#include "DifficultWords.h"

#include "common/Trim.h"

#include <algorithm>

namespace {

// Length of the error mark starting at pos: "(" + typed key + ")"; a "(" without that form
// reaches to the next ")" (or the end).
size_t MarkLength(const std::string& s, size_t pos) {
    if (pos + 2 < s.size() && s[pos + 2] == ')')
        return 3;
    const auto close = s.find(')', pos + 1);
    return close == std::string::npos ? s.size() - pos : close - pos + 1;
}

// Copies the word starting at start, leaving out marks, up to the first character below "A"
// outside a mark; returns the position after the word.
size_t CopyWord(const std::string& s, size_t start, std::string& word) {
    size_t i = start;
    // Quotes or dashes in front of the word are not part of it.
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 'A' && s[i] != '(')
        ++i;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '(') {
            i += MarkLength(s, i);
        } else if (c < 'A') {
            break;
        } else {
            word += s[i];
            ++i;
        }
    }
    return i;
}

} // namespace

std::string WithoutErrorMarks(const std::string& entry) {
    std::string out;
    for (size_t i = 0; i < entry.size();) {
        if (entry[i] == '(') {
            i += MarkLength(entry, i);
        } else {
            out += entry[i];
            ++i;
        }
    }
    return out;
}

std::vector<std::string> CollectDifficultWords(const std::vector<std::string>& typedLines,
                                               const std::array<Segment, SegmentSlots>& segments,
                                               int segmentCount) {
    std::vector<std::string> words;
    const int lastLine = std::min(static_cast<int>(typedLines.size()) - 1, LastTypedLine);
    const int count = std::clamp(segmentCount, 0, MaxSegments);
    for (int s = 0; s < count; ++s) {
        const Segment& seg = segments[static_cast<size_t>(s)];
        const int first = std::max(seg.firstLine, 0), last = std::min(seg.lastLine, lastLine);
        for (int line = first; line <= last; ++line) {
            const std::string& entry = typedLines[static_cast<size_t>(line)];
            if (seg.kind == 7) {
                for (size_t i = 0; i < entry.size();) {
                    if (entry[i] != '(') {
                        ++i;
                        continue;
                    }
                    if (static_cast<int>(words.size()) >= MaxDifficultWords)
                        break;
                    const auto blank = i == 0 ? std::string::npos : entry.rfind(' ', i - 1);
                    const size_t start = blank == std::string::npos ? 0 : blank + 1;
                    std::string word;
                    i = std::max(CopyWord(entry, start, word), i + 1);
                    words.push_back(word);
                }
            } else if ((seg.kind == 5 || seg.kind == 6) && entry.find('(') != std::string::npos &&
                       static_cast<int>(words.size()) < MaxDifficultWords) {
                words.push_back(Trim(WithoutErrorMarks(entry)));
            }
        }
    }
    return words;
}
