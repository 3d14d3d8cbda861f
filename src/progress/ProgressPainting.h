#pragma once
// Drawing of the progress picture and the class overview with a QPainter, in any area: the
// window's view and the printed page use the same functions. Sizes follow the area, so the
// picture reads at 1280x1024 as on a page.
#include "ProgressFigures.h"
#include "history/RunHistory.h"

#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

// What one learner's picture shows.
struct ProgressPicture {
    QString learner;
    QString trainerTitle; // "alle Trainer", "Finger-Trainer", ...
    int keyRuns = 0;      // how many recent runs the keyboard's rates come from
    ProgressFigures::Charts charts;
    std::vector<ProgressFigures::KeyRate> keys;
    std::vector<ProgressFigures::WeakLetter> weakest;
};

namespace ProgressPainting {

// Black on white and a dark grey for labels: both far above 4.5:1.
QColor TextColour();
QColor LabelColour();
QColor SpeedColour();
QColor AccuracyColour();

// The text an empty picture shows instead of charts.
QString EmptyText(const QString& learner);

void DrawPicture(QPainter& painter, const QRectF& area, const ProgressPicture& picture);
// The text height the picture's parts use in an area: a fiftieth of its smaller side, never
// below 13 pixels.
double BaseSize(const QRectF& area);
// A line chart of one value per day. A percent chart ends at 100 and starts a little below the
// lowest value, so that a child's changes between 85 and 99 % show; others start at 0.
void DrawLineChart(QPainter& painter, const QRectF& area, double base, const QString& title,
                   const std::vector<ProgressFigures::ChartPoint>& points, const QColor& colour,
                   bool percent, const QString& unit);
// The German keyboard of the key table, each key in the heat colour of its error rate, with a
// legend below; returns the bottom of what it drew.
double DrawHeatKeyboard(QPainter& painter, const QRectF& area, double base,
                        const std::vector<ProgressFigures::KeyRate>& keys, int keyRuns);

// The class overview's rows as a table, from row `first` on as many as fit; returns how many
// were drawn (at least one while rows remain).
int DrawClassOverview(QPainter& painter, const QRectF& area,
                      const std::vector<LearnerOverview>& rows, int first);

// The texts of one class-overview line, shared by the window's table and the page.
struct OverviewTexts {
    QString learner, lastRun, trainer, mode, speed, accuracy, weakest;
};
OverviewTexts TextsOf(const LearnerOverview& row);
QStringList OverviewHeadings();

} // namespace ProgressPainting
