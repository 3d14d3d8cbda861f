/*
 * Turns a finished run's record into history rows. RunRowsOf makes one RunRow for each mode part
 * that judged a key; it takes the learner, trainer and start time from the RunContext and converts
 * the file name and characters from Windows-1252.
 */
#include "RunRows.h"

#include "common/CodePage.h"

#include <cmath>

namespace {

// The character of a charStats row, the inverse of CharStatRow.
char RowCharacter(int row) {
    // The table is built once, on first use, by passing codes 1 to 255 through CharStatRow. A row
    // that no code maps to holds '\0', and where two codes share a row the higher code is kept.
    static const std::string rows = [] {
        std::string s(CharStatRows, '\0');
        for (int c = 1; c < 256; ++c)
            if (const int r = CharStatRow(static_cast<unsigned char>(c)); r >= 0)
                s[static_cast<std::size_t>(r)] = static_cast<char>(c);
        return s;
    }();
    return rows[static_cast<std::size_t>(row)];
}

} // namespace

QString TrainerName(int selectedProgram, bool dictation) {
    if (dictation)
        return QStringLiteral("diktat");
    return selectedProgram == 1 ? QStringLiteral("finger") : QStringLiteral("tastatur");
}

QString HistoryMode(ExerciseKind kind) {
    // Drill kinds keep their own KindNumber, sentences give 6 and every other kind gives 5.
    const int mode = IsDrill(kind) ? KindNumber(kind) : kind == ExerciseKind::Sentences ? 6 : 5;
    return QString::number(mode);
}

std::vector<RunRow> RunRowsOf(const TypingRecord& record, const RunContext& context) {
    std::vector<RunRow> rows;
    for (const ModePart& part : record.modeParts) {
        if (part.keys == 0)
            continue;
        RunRow row;
        row.learner = context.learner;
        row.trainer = context.trainer;
        row.mode = HistoryMode(part.kind);
        row.file = FromWindows1252(part.file);
        row.started = context.started;
        row.keys = part.keys;
        // Wrong keys are worked out as keys minus right.
        row.wrong = part.keys - part.right;
        // As the result screen reckons them (SummarizeRun).
        row.seconds = static_cast<int>(std::lround(part.activeMs / 1000));
        // Below one second of active time, speed stays at RunRow's default; 150 right keys in
        // 90000 ms give 150 * 60000 / 90000 = 100 per minute.
        if (part.activeMs >= 1000)
            row.charactersPerMinute =
                static_cast<int>(std::lround(part.right * 60000.0 / part.activeMs));
        for (int r = 0; r < CharStatRows; ++r) {
            const CharStat& s = part.charStats[static_cast<std::size_t>(r)];
            if (s.correct == 0 && s.wrong == 0)
                continue;
            CharCount c;
            c.character = FromWindows1252(std::string(1, RowCharacter(r)));
            c.right = s.correct;
            c.wrong = s.wrong;
            c.rightMs = static_cast<qint64>(std::llround(s.rightMs));
            row.chars.push_back(c);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
