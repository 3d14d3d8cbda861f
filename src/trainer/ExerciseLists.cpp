#include "ExerciseLists.h"

#include "TypingRecord.h"
#include "common/Trim.h"

namespace {

constexpr char ParagraphEnd = '\xB6';

// Control bytes cannot be typed: tabs become blanks, the rest (NUL, form feeds) goes.
std::string Typeable(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\t')
            out += ' ';
        else if (b >= 0x20)
            out += c;
    }
    return out;
}

// A line that gives the learner nothing to type (blanks, marks and "_" only) would end the run
// at once, so it counts as empty.
bool NothingToType(const std::string& line) {
    return line.find_first_not_of(std::string(" _\xAE\xB6\xF9", 5)) == std::string::npos;
}

void AddTrailingBlank(std::string& entry) {
    if (entry.empty() || entry.back() != ' ')
        entry += ' ';
}

} // namespace

TypeableLines KeepTypeableLines(const std::vector<TextList>& files, int startIndex) {
    TypeableLines kept;
    int fileLine = 0;
    for (const TextList& file : files) {
        for (const std::string& line : file) {
            if (kept.lines.size() >= static_cast<size_t>(TrainerListSize))
                return kept; // the lists hold 281 entries: longer files give their first lines
            if (fileLine++ == startIndex)
                kept.start = static_cast<int>(kept.lines.size());
            std::string typeable = Typeable(line);
            if (!NothingToType(typeable))
                kept.lines.push_back(std::move(typeable));
        }
    }
    return kept;
}

UnitLists MakeUnitLists(const std::vector<std::string>& lines, ExerciseKind kind) {
    UnitLists lists{lines, lines};
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string& word = lists.words[i];
        const auto mark = word.find(ParagraphEnd);
        if (kind == ExerciseKind::Finger) {
            if (mark != std::string::npos)
                word.erase(mark, 1);
            word = Trim(word);
        } else if (mark != std::string::npos) {
            word.erase(mark, 1);
        } else {
            AddTrailingBlank(word);
        }
        if (kind != ExerciseKind::Finger && !IsDrill(kind) && i + 1 < lines.size() &&
            lists.sentences[i].find(ParagraphEnd) == std::string::npos)
            AddTrailingBlank(lists.sentences[i]);
    }
    return lists;
}
