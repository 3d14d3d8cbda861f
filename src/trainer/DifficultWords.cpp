/*
 * Turns the error marks of protocol lines into words for the difficult-word list. Marks are
 * positions with a length inside an entry; every scan steps over a mark as a whole, so marked text
 * never enters a word and blanks inside a mark never split one. Sentence lines map each mark to
 * the word around it, word lines give the whole entry.
 */
#include "DifficultWords.h"

#include "common/Trim.h"

#include <algorithm>

namespace {

// The length of the mark that starts at pos, 0 when none does.
std::size_t MarkAt(const std::vector<ErrorMark>& marks, std::size_t pos) {
    // The first mark at pos decides; a length below 1 counts as 1, so the scans over the entry
    // still move on.
    for (const auto& m : marks)
        if (m.at >= 0 && static_cast<std::size_t>(m.at) == pos)
            return static_cast<std::size_t>(std::max(m.length, 1));
    return 0;
}

bool IsWordCharacter(char c) {
    // Any byte from 'A' up counts, bytes above 127 included; digits, blanks and most punctuation
    // do not.
    return static_cast<unsigned char>(c) >= 'A';
}

// The word that starts at start, marks left out: quotes or dashes in front are skipped, the first
// other character below "A" ends it. Returns the position after the word.
std::size_t CopyWord(const std::string& s, const std::vector<ErrorMark>& marks, std::size_t start,
                     std::string& word) {
    // Example without marks: from 0 in "\"Haus, da" the quote is skipped, "Haus" is copied and the
    // comma ends it, returning 5. A blank before the first word character ends the scan with an
    // empty word.
    std::size_t i = start;
    while (i < s.size()) {
        if (const auto mark = MarkAt(marks, i)) {
            i += mark;
        } else if (IsWordCharacter(s[i])) {
            word += s[i++];
        } else if (word.empty() && s[i] != ' ') {
            ++i;
        } else {
            break;
        }
    }
    // A mark reaching past the entry's end leaves i beyond it.
    return std::min(i, s.size());
}

// Where the word holding pos starts: after the last blank before it outside a mark.
std::size_t WordStart(const std::string& s, const std::vector<ErrorMark>& marks, std::size_t pos) {
    // Example without marks: "ein Hund" with pos 5 gives 4.
    std::size_t start = 0;
    for (std::size_t i = 0; i < pos && i < s.size();) {
        if (const auto mark = MarkAt(marks, i)) {
            i += mark;
            continue;
        }
        if (s[i] == ' ')
            start = i + 1;
        ++i;
    }
    return start;
}

void SentenceWords(const std::string& entry, const LineNotes& notes,
                   std::vector<std::string>& words) {
    // Sorted by position, so after only moves forward and several marks in one word give that word
    // once.
    std::vector<ErrorMark> marks = notes.marks;
    std::sort(marks.begin(), marks.end(),
              [](const ErrorMark& a, const ErrorMark& b) { return a.at < b.at; });
    std::size_t after = 0; // marks before this lie in a word already taken
    for (const auto& m : marks) {
        if (m.at < 0 || static_cast<std::size_t>(m.at) < after)
            continue;
        if (static_cast<int>(words.size()) >= MaxDifficultWords)
            return;
        std::string word;
        after =
            CopyWord(entry, marks, WordStart(entry, marks, static_cast<std::size_t>(m.at)), word);
        // When the mark sits on a character that ends the word, CopyWord stops before it; moving
        // past the mark keeps the next turn from taking the same word again.
        after = std::max(after, static_cast<std::size_t>(m.at) + 1);
        // The run ended inside this word when the word reaches the entry's end.
        const bool fragment = notes.endsInsideWord && after >= entry.size();
        if (!word.empty() && !fragment)
            words.push_back(word);
    }
}

} // namespace

std::string WithoutErrorMarks(const std::string& entry, const std::vector<ErrorMark>& marks) {
    std::string out;
    for (std::size_t i = 0; i < entry.size();) {
        if (const auto mark = MarkAt(marks, i)) {
            i += mark;
        } else {
            out += entry[i++];
        }
    }
    return out;
}

std::vector<std::string> CollectDifficultWords(const std::vector<std::string>& typedLines,
                                               const std::vector<LineNotes>& notes,
                                               const std::array<Segment, SegmentSlots>& segments,
                                               int segmentCount) {
    std::vector<std::string> words;
    // Lines beyond either vector or LastTypedLine are never read; with an empty vector lastLine is
    // -1 and no line is.
    const int lastLine = std::min({static_cast<int>(typedLines.size()) - 1,
                                   static_cast<int>(notes.size()) - 1, LastTypedLine});
    const int count = std::clamp(segmentCount, 0, MaxSegments);
    for (int s = 0; s < count; ++s) {
        const Segment& seg = segments[static_cast<std::size_t>(s)];
        const int first = std::max(seg.firstLine, 0), last = std::min(seg.lastLine, lastLine);
        for (int line = first; line <= last; ++line) {
            const std::string& entry = typedLines[static_cast<std::size_t>(line)];
            const LineNotes& note = notes[static_cast<std::size_t>(line)];
            if (note.marks.empty())
                continue;
            if (seg.kind == ExerciseKind::Sentences) {
                SentenceWords(entry, note, words);
            } else if (!IsDrill(seg.kind) && !note.endsInsideWord &&
                       static_cast<int>(words.size()) < MaxDifficultWords) {
                const std::string word = Trim(WithoutErrorMarks(entry, note.marks));
                if (!word.empty())
                    words.push_back(word);
            }
        }
    }
    return words;
}
