#pragma once
// What a unit of a run is: a letter drill with one of four letter sets, a finger exercise, a word
// or a sentence. The numbers are those of the protocol's segments and the mode menu's rows.
enum class ExerciseKind {
    Letters1 = 1,
    Letters2 = 2,
    Letters3 = 3,
    Letters4 = 4,
    Finger = 5,
    Words = 6,
    Sentences = 7,
};

constexpr int KindNumber(ExerciseKind k) {
    return static_cast<int>(k);
}
// Drills: one random letter at a time.
constexpr bool IsDrill(ExerciseKind k) {
    return KindNumber(k) < KindNumber(ExerciseKind::Finger);
}
// Words and sentences: the units collected for the difficult words.
constexpr bool IsWordsOrSentences(ExerciseKind k) {
    return k == ExerciseKind::Words || k == ExerciseKind::Sentences;
}
// The drill of menu row 1..4, the finger exercise for row 5 and the sentences for row 6.
constexpr ExerciseKind DrillKind(int row) {
    return static_cast<ExerciseKind>(row);
}
