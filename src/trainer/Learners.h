#pragma once
// Who practises: the learners of the settings store (section "Verlauf"), the login name while
// nobody else was added, and the switch that weights drill letters by the learner's mistakes.
#include <QString>
#include <vector>

// The user's login name ($USER, else the password entry); "Kind" when neither gives one.
QString LoginName();

// The learners as stored; the login name alone when none are stored.
std::vector<QString> ReadLearners();
void WriteLearners(const std::vector<QString>& learners);
// The stored form: names percent-encoded as UTF-8, joined by ";" (any name survives the
// settings file's code page and its list syntax).
std::string EncodeLearners(const std::vector<QString>& learners);
std::vector<QString> DecodeLearners(const std::string& text);

// The list after adding, renaming or removing; the German reason when it cannot be done (an
// empty name, one that is taken, the last learner removed), the list unchanged.
struct LearnerChange {
    std::vector<QString> learners;
    QString problem;
};
LearnerChange AddLearner(const std::vector<QString>& learners, const QString& name);
LearnerChange RenameLearner(const std::vector<QString>& learners, const QString& from,
                            const QString& to);
LearnerChange RemoveLearner(const std::vector<QString>& learners, const QString& name);

// The names on page `page` (from 0) of the "Wer übt?" question, whose ten buttons hold nine
// names and "Weitere Namen …" when there are more than ten; more tells whether there are.
std::vector<QString> LearnerChoicePage(const std::vector<QString>& learners, int page, bool& more);

// "Übungsbuchstaben nach Fehlern gewichten" (off unless turned on).
bool ReadWeightedDrills();
void WriteWeightedDrills(bool on);
