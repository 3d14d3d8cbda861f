/*
 * Turns stored runs and per-character counts into the figures the progress window and class
 * overview draw: daily chart points, per-key error rates, merged weakest letters, trend classes,
 * heat-map colours and German titles. Nothing here paints. KeyCharacter maps a typed character to
 * the key table's capital byte, and KeyRates uses it so every character typed on one key adds to
 * that key. The trend functions share one threshold test and differ only in step size. HeatColour
 * and LegendRates share the same top rate of 0.25, so the legend's last swatch is the reddest key
 * colour.
 */
#include "ProgressFigures.h"

#include "history/WeakLetters.h"
#include "trainer/KeyTables.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace ProgressFigures {

// An empty name returns the input unchanged, matching the empty first entry of TrainerChoices.
std::vector<RunRow> OfTrainer(const std::vector<RunRow>& runs, const QString& trainer) {
    if (trainer.isEmpty())
        return runs;
    std::vector<RunRow> kept;
    for (const RunRow& run : runs)
        if (run.trainer == trainer)
            kept.push_back(run);
    return kept;
}

// Runs are bucketed by calendar day in a std::map, so the points come out in ascending date order.
Charts ChartsOf(const std::vector<RunRow>& runs) {
    struct Day {
        double speedSeconds = 0; // characters per minute times seconds
        double seconds = 0;
        double speedSum = 0; // plain sum, for days whose runs have no seconds
        int runs = 0;
        qint64 keys = 0, wrong = 0;
    };
    std::map<QDate, Day> days;
    for (const RunRow& run : runs) {
        // Dropping runs with no keys guarantees every stored day has keys > 0, so the accuracy
        // division below never divides by zero.
        if (run.keys <= 0 || !run.started.isValid())
            continue;
        Day& d = days[run.started.date()];
        // Negative seconds count as zero, so a run without a duration adds nothing to the weighted
        // sum but still adds to speedSum.
        d.speedSeconds += double(run.charactersPerMinute) * std::max(0, run.seconds);
        d.seconds += std::max(0, run.seconds);
        d.speedSum += run.charactersPerMinute;
        ++d.runs;
        d.keys += run.keys;
        // Clamping wrong to [0, keys] keeps each day's accuracy between 0 and 100.
        d.wrong += std::clamp(run.wrong, 0, run.keys);
    }
    Charts charts;
    for (const auto& [day, d] : days) {
        // Example: 200 cpm over 60 s and 100 cpm over 30 s give 15000 / 90 ≈ 166.7. If neither run
        // has seconds, the plain mean (200 + 100) / 2 = 150 is used instead.
        const double speed = d.seconds > 0 ? d.speedSeconds / d.seconds : d.speedSum / d.runs;
        charts.speed.push_back({day, speed});
        charts.accuracy.push_back({day, 100.0 * double(d.keys - d.wrong) / double(d.keys)});
    }
    return charts;
}

std::optional<unsigned char> KeyCharacter(const QString& character) {
    if (character.size() != 1)
        return std::nullopt;
    const QChar c = character.at(0);
    // The capital of ß is "SS" in Unicode; on the keyboard it is its own key.
    const QChar upper = c == QChar(0xDF) ? c : c.toUpper();
    // The key table holds single bytes, so characters beyond Latin-1 can have no key.
    if (upper.unicode() > 0xFF)
        return std::nullopt;
    const auto ch = static_cast<unsigned char>(upper.unicode());
    if (!KeyTables::FindKey(ch))
        return std::nullopt;
    return ch;
}

std::vector<KeyRate> KeyRates(const std::vector<CharCount>& chars) {
    std::vector<KeyRate> rates;
    for (const CharCount& count : chars) {
        const auto ch = KeyCharacter(count.character);
        if (!ch)
            continue;
        // FindKey succeeded inside KeyCharacter, so dereferencing is safe here. Characters sharing
        // a position, such as a and A, merge into one entry.
        const auto place = *KeyTables::FindKey(*ch);
        auto it = std::find_if(rates.begin(), rates.end(), [&](const KeyRate& r) {
            return r.keyX == place.keyX && r.keyY == place.keyY;
        });
        if (it == rates.end())
            it = rates.insert(rates.end(), KeyRate{place.keyX, place.keyY, 0, 0});
        // Negative counts are clamped to zero so they cannot lower a key's rate.
        it->right += std::max(0, count.right);
        it->wrong += std::max(0, count.wrong);
    }
    return rates;
}

std::vector<WeakLetter> WeakestLetters(const std::vector<CharCount>& chars, int count) {
    std::vector<CharCount> letters;
    for (const CharCount& c : chars) {
        if (c.character.size() != 1 || !c.character.at(0).isLetter())
            continue;
        const QChar ch = c.character.at(0);
        // Small and capital forms merge under the capital, so "e" and "E" are counted as one
        // letter.
        const QString letter = ch == QChar(0xDF) ? QString(ch) : QString(ch.toUpper());
        auto it = std::find_if(letters.begin(), letters.end(),
                               [&](const CharCount& l) { return l.character == letter; });
        if (it == letters.end())
            it = letters.insert(letters.end(), CharCount{letter, 0, 0, 0});
        it->right += std::max(0, c.right);
        it->wrong += std::max(0, c.wrong);
        it->rightMs += std::max<qint64>(0, c.rightMs);
    }
    std::vector<WeakLetter> weakest;
    // The ranking comes from the history's WeakestLetters over the merged counts. The matching
    // merged entry is then looked up again for each ranked letter to copy its numbers.
    for (const QString& letter : ::WeakestLetters(letters, count)) {
        const auto it = std::find_if(letters.begin(), letters.end(),
                                     [&](const CharCount& l) { return l.character == letter; });
        weakest.push_back({letter, it->right, it->wrong, it->rightMs});
    }
    return weakest;
}

namespace {
// Without an earlier value (before <= 0) there is no trend. A change exactly equal to step already
// counts as Up or Down.
Trend TrendBy(double now, double before, double step) {
    if (before <= 0)
        return Trend::None;
    if (now >= before + step)
        return Trend::Up;
    if (now <= before - step)
        return Trend::Down;
    return Trend::Same;
}
} // namespace

Trend SpeedTrend(double now, double before) {
    // Example: before 100 gives step 5, so 105 is Up and 104 is Same. Before 10 gives step 1, not
    // 0.5.
    return TrendBy(now, before, std::max(1.0, 0.05 * before));
}

Trend AccuracyTrend(double now, double before) {
    return TrendBy(now, before, 1.0);
}

QString TrendArrow(Trend trend) {
    switch (trend) {
    case Trend::Up:
        return QStringLiteral("\u2191");
    case Trend::Same:
        return QStringLiteral("\u2192");
    case Trend::Down:
        return QStringLiteral("\u2193");
    case Trend::None:
        break;
    }
    return {};
}

QString TrendWords(Trend trend) {
    switch (trend) {
    case Trend::Up:
        return QStringLiteral("besser");
    case Trend::Same:
        return QStringLiteral("gleich");
    case Trend::Down:
        return QStringLiteral("schlechter");
    case Trend::None:
        break;
    }
    return {};
}

// Rates are scaled so 0.25 maps to t = 1. Example: 0.05 gives t = 0.2, 40 % of the way from green
// to yellow. 0.20 gives t = 0.8, 60 % of the way from yellow to red. Negative rates stay green.
QColor HeatColour(double rate) {
    // Light tints, so that black key letters keep a contrast far above 4.5:1.
    const QColor green(0xA8, 0xE0, 0x9A), yellow(0xFF, 0xE0, 0x70), red(0xFF, 0x9A, 0x8A);
    const double t = std::clamp(rate / 0.25, 0.0, 1.0);
    const auto mix = [](const QColor& a, const QColor& b, double f) {
        return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * f),
                                float(a.greenF() + (b.greenF() - a.greenF()) * f),
                                float(a.blueF() + (b.blueF() - a.blueF()) * f));
    };
    return t < 0.5 ? mix(green, yellow, t * 2) : mix(yellow, red, (t - 0.5) * 2);
}

QColor UntypedKeyColour() {
    return QColor(0xE4, 0xE4, 0xE4);
}

std::vector<double> LegendRates() {
    // Steps of 0.05 up to 0.25, the rate at which HeatColour reaches full red.
    return {0.0, 0.05, 0.10, 0.15, 0.20, 0.25};
}

} // namespace ProgressFigures

namespace ProgressFigures {

const std::vector<TrainerChoice>& TrainerChoices() {
    // The first, empty name also makes TrainerTitle turn an empty trainer into "alle Trainer".
    static const std::vector<TrainerChoice> choices = {
        {QString(), QStringLiteral("alle Trainer")},
        {QStringLiteral("finger"), QStringLiteral("Finger-Trainer")},
        {QStringLiteral("tastatur"), QStringLiteral("Tastatur-Trainer")},
        {QStringLiteral("diktat"), QStringLiteral("Diktat-Trainer")},
    };
    return choices;
}

QString TrainerTitle(const QString& trainer) {
    for (const TrainerChoice& c : TrainerChoices())
        if (c.name == trainer)
            return c.title;
    return trainer;
}

QString ModeTitle(const QString& mode) {
    // The size check comes first, so the string comparison with "1".."4" only accepts the single
    // digits 1 to 4.
    if (mode.size() == 1 && mode >= QLatin1String("1") && mode <= QLatin1String("4"))
        return QStringLiteral("Buchstaben %1").arg(mode);
    if (mode == QLatin1String("5"))
        return QStringLiteral("W\u00F6rter");
    if (mode == QLatin1String("6"))
        return QStringLiteral("S\u00E4tze");
    return mode;
}

} // namespace ProgressFigures
