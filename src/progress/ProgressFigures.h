#pragma once
// What the progress window shows, decided apart from drawing: the points of the speed and
// accuracy charts, each key's error rate for the keyboard, the weakest letters, the trend of a
// learner in the class overview and the colours of the heat map.
#include "history/RunRow.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace ProgressFigures {

// One point of a chart: a day and the day's value.
struct ChartPoint {
    QDate day;
    double value = 0;
};

// The charts show one point per day: a child practises many short runs a day, and ten thousand
// runs must still read as a line. Speed is the day's characters per minute weighted by the
// seconds of each run; accuracy the share of right keys among all keys of the day, in percent.
// Runs in which nothing was typed are left out.
struct Charts {
    std::vector<ChartPoint> speed;
    std::vector<ChartPoint> accuracy;
};
Charts ChartsOf(const std::vector<RunRow>& runs);

// The runs of one trainer ("finger", "tastatur", "diktat"); all runs for an empty name.
std::vector<RunRow> OfTrainer(const std::vector<RunRow>& runs, const QString& trainer);

// A key of the German keyboard (as KeyTables places it: its x and y) and how often it was
// typed wrong. Small and capital letters and both signs of a key count for the same key.
struct KeyRate {
    int keyX = 0, keyY = 0;
    int right = 0, wrong = 0;
    double rate() const { return right + wrong > 0 ? double(wrong) / (right + wrong) : 0; }
};
// One entry per key of the table that was typed; characters without a key (space) are left out.
std::vector<KeyRate> KeyRates(const std::vector<CharCount>& chars);

// The key character of the table (Windows-1252, capital form) for a typed character; nullopt
// for characters that have no key of their own.
std::optional<unsigned char> KeyCharacter(const QString& character);

// A letter, its error rate and its time per right key; letters typed in small and capital form
// count together and are shown as capitals.
struct WeakLetter {
    QString letter;
    int right = 0, wrong = 0;
    qint64 rightMs = 0;
    double rate() const { return right + wrong > 0 ? double(wrong) / (right + wrong) : 0; }
    double secondsPerKey() const { return right > 0 ? rightMs / 1000.0 / right : 0; }
};
// Up to `count` letters, weakest first, by the history's rule that the class overview uses too
// (enough keys typed, error rate, then the slower letter). Signs and digits are no letters here.
std::vector<WeakLetter> WeakestLetters(const std::vector<CharCount>& chars, int count = 5);

// Whether a learner got better: speed counts as changed from 5 % of the earlier speed (at least 1
// character per minute), accuracy from one percentage point. Without earlier runs there is no
// trend.
enum class Trend { None, Up, Same, Down };
Trend SpeedTrend(double now, double before);
Trend AccuracyTrend(double now, double before);
QString TrendArrow(Trend trend); // "↑", "→", "↓", empty for None
QString TrendWords(Trend trend); // "besser", "gleich", "schlechter", empty for None

// The heat map: green for a key without errors through yellow to red from a quarter of the keys
// wrong; light grey for keys not typed. Every colour is light enough for black letters to read.
QColor HeatColour(double rate);
QColor UntypedKeyColour();
// The rates the legend shows, lowest first.
std::vector<double> LegendRates();

} // namespace ProgressFigures

namespace ProgressFigures {
// The trainers the window filters by: the stored name and the German one; the first, empty
// name stands for all of them.
struct TrainerChoice {
    QString name;
    QString title;
};
const std::vector<TrainerChoice>& TrainerChoices();
QString TrainerTitle(const QString& trainer); // unknown names are shown as stored
QString ModeTitle(const QString& mode);       // "1" to "4" letter drills, "5" words, "6" sentences
} // namespace ProgressFigures
