#pragma once
// One trainer mode of one run as the learner history keeps it.
#include <QDateTime>
#include <QString>
#include <vector>

// Keys of one letter in a run; rightMs is the time the right keys took (each from the key before
// it), for the slowest letters.
struct CharCount {
    QString character; // one letter as shown: "A", "ä", "ß"
    int right = 0;
    int wrong = 0;
    qint64 rightMs = 0;
};

struct RunRow {
    qint64 id = 0; // given by the store
    QString learner;
    QString trainer; // "finger", "tastatur" or "diktat"
    QString mode;    // the training mode: "1" to "4" letter drills, "5" words, "6" sentences
    QString file;    // the exercise file as the trainer names it; empty for letter drills
    QDateTime started;
    int seconds = 0;
    int keys = 0;
    int wrong = 0;
    int charactersPerMinute = 0;
    std::vector<CharCount> chars; // only letters typed in the run
};
