/*
 * Paints the progress picture and the class overview onto any QPainter and rectangle. All sizes
 * derive from one base size computed from the area, so the same code fits whatever rectangle it is
 * given. DrawPicture writes the heading, then chooses a wide or tall layout and hands
 * sub-rectangles to DrawLineChart twice, then to DrawHeatKeyboard and DrawWeakest. The keyboard
 * returns its legend's bottom edge so the letters can move up beneath it. DrawClassOverview draws
 * one page of table rows starting at a given index and returns how many it drew, using TextsOf for
 * the same cell texts OverviewHeadings labels. Each drawing function saves and restores the
 * painter, so fonts, pens and brushes never leak to the caller.
 */
#include "ProgressPainting.h"

#include "ChartAxis.h"
#include "trainer/KeyTables.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>

using namespace ProgressFigures;

namespace ProgressPainting {

namespace {

void SetPixelFont(QPainter& painter, double pixels, bool bold = false) {
    QFont font = painter.font();
    // The pixel size is rounded and kept at least 1, because QFont rejects non-positive pixel
    // sizes.
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setBold(bold);
    painter.setFont(font);
}

QString Number(double value, int decimals = 0) {
    // German formatting uses a comma as the decimal sign, e.g. 12.5 with one decimal prints as
    // "12,5".
    return QLocale(QLocale::German).toString(value, 'f', decimals);
}

QString ShortDay(const QDate& day) {
    return day.toString(QStringLiteral("dd.MM.yy"));
}

// A section's title in bold at the top of its area, cut to the area's width; its height.
double DrawSectionTitle(QPainter& painter, const QRectF& area, double base, const QString& title) {
    // Titles are 10 % larger than the base and bold. The returned height lets each caller start
    // its content below.
    SetPixelFont(painter, base * 1.1, true);
    painter.setPen(TextColour());
    const QFontMetricsF metrics(painter.font());
    painter.drawText(QRectF(area.left(), area.top(), area.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(title, Qt::ElideRight, area.width()));
    return metrics.height();
}

} // namespace

double BaseSize(const QRectF& area) {
    // Example: a 1000 × 700 area gives 700 / 50 = 14. Small areas never go below 13 pixels.
    return std::max(13.0, std::min(area.width(), area.height()) / 50.0);
}

QColor TextColour() {
    return Qt::black;
}
QColor LabelColour() {
    return QColor(0x33, 0x33, 0x33);
}
QColor SpeedColour() {
    return QColor(0x1F, 0x4E, 0x9C);
}
QColor AccuracyColour() {
    return QColor(0x1B, 0x6E, 0x2E);
}

QString EmptyText(const QString& learner) {
    // An empty learner name means nobody is chosen, so the text speaks of no run at all rather
    // than of one person.
    if (learner.isEmpty())
        return QStringLiteral("Hier ist noch nichts zu sehen: es wurde noch keine \u00DCbung "
                              "gespeichert.\nNach der ersten \u00DCbung zeigt dieses Fenster, wie "
                              "schnell und wie genau getippt wurde.");
    return QStringLiteral("%1 hat hier noch keine \u00DCbung gemacht.\nNach der ersten \u00DCbung "
                          "zeigt dieses Fenster, wie schnell und wie genau getippt wurde.")
        .arg(learner);
}

void DrawLineChart(QPainter& painter, const QRectF& area, double base, const QString& title,
                   const std::vector<ChartPoint>& points, const QColor& colour, bool percent,
                   const QString& unit) {
    painter.save();
    const double titleHeight = DrawSectionTitle(painter, area, base, title);
    SetPixelFont(painter, base);
    const QFontMetricsF metrics(painter.font());

    // The speed axis reaches at least 10 and the percent axis at least 100. Percent also gets a
    // lower bound 5 points below the worst day, never below 0. Example: a worst day of 92 % starts
    // the axis near 87.
    double low = 0, high = percent ? 100 : 10;
    for (const ChartPoint& p : points)
        high = std::max(high, p.value);
    if (percent && !points.empty()) {
        low = 100;
        for (const ChartPoint& p : points)
            low = std::min(low, p.value);
        low = std::max(0.0, std::min(low, 100.0) - 5);
    }
    const std::vector<double> ticks = ChartAxis::ValueTicks(low, high, 6);
    // The axis runs from the first to the last tick ChartAxis returns, not from the raw extremes.
    low = ticks.front();
    high = ticks.back();
    double labelWidth = 0;
    for (double t : ticks)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(Number(t)));
    // Room is left for the value labels and a gap on the left, for the title plus one unit line
    // above, and for one line of day labels below.
    const QRectF plot(area.left() + labelWidth + base * 0.8,
                      area.top() + titleHeight + metrics.height() * 2,
                      area.width() - labelWidth - base * 1.8,
                      area.height() - titleHeight - metrics.height() * 3.0);
    // When the area is too small, only the title is drawn.
    if (plot.width() < 10 || plot.height() < 10) {
        painter.restore();
        return;
    }
    const auto yOf = [&](double v) {
        return plot.bottom() - (v - low) / (high - low) * plot.height();
    };
    // The unit above the value axis, the grid and the values.
    painter.setPen(LabelColour());
    painter.drawText(
        QRectF(area.left(), plot.top() - metrics.height() * 1.2, plot.width(), metrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, unit);
    for (double t : ticks) {
        const double y = yOf(t);
        // Pen width 0 is Qt's cosmetic one-pixel pen, which stays thin at any scale, including
        // when printing.
        painter.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(LabelColour());
        painter.drawText(
            QRectF(area.left(), y - metrics.height() / 2, labelWidth, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, Number(t));
    }
    painter.setPen(QPen(LabelColour(), std::max(1.0, base / 12)));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    // Axes and grid are still drawn without points, so an empty chart keeps its frame.
    if (points.empty()) {
        painter.restore();
        return;
    }
    // Days along the time axis; a single day sits in the middle.
    const QDate first = points.front().day, last = points.back().day;
    // span is at least 1 so xOf never divides by zero. The first == last branch centres a single
    // day anyway.
    const double span = std::max<qint64>(1, first.daysTo(last));
    const auto xOf = [&](const QDate& day) {
        if (first == last)
            return plot.center().x();
        return plot.left() + double(first.daysTo(day)) / span * plot.width();
    };
    // Counts how many date labels fit with 60 % spacing between them, but never fewer than 2.
    // Example: a 400 px plot with 50 px labels allows 400 / 80 = 5.
    const int most = std::max(2, int(plot.width() / (metrics.horizontalAdvance("00.00.00") * 1.6)));
    for (const QDate& day : ChartAxis::DayTicks(first, last, most)) {
        const double x = xOf(day);
        const QString text = ShortDay(day);
        const double w = metrics.horizontalAdvance(text);
        // Labels at the ends are pushed inside the area instead of being cut at its edge.
        const double left = std::clamp(x - w / 2, area.left(), area.right() - w);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + base / 3));
        painter.drawText(QRectF(left, plot.bottom() + base / 2, w + 2, metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, text);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath line;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Values are clamped to the axis range so the line never leaves the plot.
        const QPointF p(xOf(points[i].day), yOf(std::clamp(points[i].value, low, high)));
        if (i == 0)
            line.moveTo(p);
        else
            line.lineTo(p);
    }
    painter.setPen(
        QPen(colour, std::max(2.0, base / 6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
    // Dots while they stay apart; one day alone would otherwise be invisible.
    if (points.size() <= std::size_t(plot.width() / (base / 2))) {
        painter.setBrush(colour);
        const double r = std::max(2.5, base / 4);
        for (const ChartPoint& p : points)
            painter.drawEllipse(QPointF(xOf(p.day), yOf(std::clamp(p.value, low, high))), r, r);
    }
    painter.restore();
}

double DrawHeatKeyboard(QPainter& painter, const QRectF& area, double base,
                        const std::vector<KeyRate>& keys, int keyRuns) {
    using namespace KeyTables;
    painter.save();
    const double titleHeight = DrawSectionTitle(
        painter, area, base,
        keyRuns > 0 ? QStringLiteral("Fehler je Taste (letzte %1 \u00DCbungen)").arg(keyRuns)
                    : QStringLiteral("Fehler je Taste"));

    // The faces of the table's keys in logical units.
    double minX = 1e9, maxX = -1e9;
    for (const KeyPlace& k : Keys) {
        minX = std::min<double>(minX, k.keyX - 4);
        maxX = std::max<double>(maxX, k.keyX - 4 + KeyWidth);
    }
    // The board's height runs from the top of the number row to the bottom of the space row. The
    // key faces' width was collected above from every table entry.
    const double minY = RowTop(NumberRowY), maxY = SpaceRowTop + KeyHeight;
    const double legendHeight = base * 3.2;
    const QRectF room(area.left(), area.top() + titleHeight * 1.3, area.width(),
                      area.height() - titleHeight * 1.3 - legendHeight);
    // One scale fits the board into both width and height. The board is then centred horizontally
    // and placed at the top of the room.
    const double scale = std::min(room.width() / (maxX - minX), room.height() / (maxY - minY));
    // A room with no height leaves scale at or below zero. The keyboard is then skipped and the
    // area's bottom is returned as the legend's end.
    if (scale <= 0) {
        painter.restore();
        return area.bottom();
    }
    const QPointF origin(room.left() + (room.width() - (maxX - minX) * scale) / 2, room.top());
    const auto face = [&](double x, double y, double w, double h) {
        return QRectF(origin.x() + (x - minX) * scale, origin.y() + (y - minY) * scale, w * scale,
                      h * scale);
    };
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = scale * 3;
    QFont keyFont = painter.font();
    keyFont.setBold(true);
    keyFont.setPixelSize(std::max(1, int(KeyHeight * scale * 0.42)));
    QFont smallFont = keyFont;
    smallFont.setPixelSize(std::max(1, int(KeyHeight * scale * 0.32)));
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        const KeyPlace& k = Keys[i];
        // The table can list several characters at one position. Only the first entry draws the
        // key, so each face is painted once.
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j)
            seen = Keys[j].keyX == k.keyX && Keys[j].keyY == k.keyY;
        if (seen)
            continue;
        QString label;
        // Gathers every character at this position in table order: the first is the plain sign,
        // the rest the shifted ones.
        for (std::size_t j = i; j < Keys.size(); ++j)
            if (Keys[j].keyX == k.keyX && Keys[j].keyY == k.keyY)
                label.append(QChar(Keys[j].ch)); // the key characters are Latin-1
        // Rates are matched by position, the same key identity KeyRates uses, so a key counts as
        // typed only if it has right or wrong counts.
        const auto rate = std::find_if(keys.begin(), keys.end(), [&](const KeyRate& r) {
            return r.keyX == k.keyX && r.keyY == k.keyY;
        });
        const bool typed = rate != keys.end() && rate->right + rate->wrong > 0;
        const QRectF r = face(k.keyX - 4, RowTop(k.keyY), KeyWidth, KeyHeight);
        painter.setPen(QPen(LabelColour(), std::max(1.0, scale / 2)));
        painter.setBrush(typed ? HeatColour(rate->rate()) : UntypedKeyColour());
        painter.drawRoundedRect(r, radius, radius);
        painter.setPen(TextColour());
        if (label.size() == 1) {
            painter.setFont(keyFont);
            painter.drawText(r, Qt::AlignCenter, label);
        } else {
            // The shifted sign above, the plain one below, as printed on the keys.
            painter.setFont(smallFont);
            painter.drawText(r.adjusted(scale * 3, 0, 0, -r.height() / 2),
                             Qt::AlignLeft | Qt::AlignVCenter, label.mid(1));
            painter.drawText(r.adjusted(scale * 3, r.height() / 2, 0, 0),
                             Qt::AlignLeft | Qt::AlignVCenter, label.left(1));
        }
    }
    painter.setPen(QPen(LabelColour(), std::max(1.0, scale / 2)));
    painter.setBrush(UntypedKeyColour());
    // The space bar is drawn apart in the untyped colour, since KeyRates leaves space out.
    painter.drawRoundedRect(face(SpaceLeft, SpaceRowTop, SpaceRight - SpaceLeft, KeyHeight), radius,
                            radius);

    // The legend: a swatch per rate and one for keys not typed.
    SetPixelFont(painter, base * 0.9);
    const QFontMetricsF metrics(painter.font());
    double top = origin.y() + (maxY - minY) * scale + base * 0.8;
    const double swatch = metrics.height();
    double x = area.left();
    const auto entry = [&](const QColor& colour, const QString& text) {
        const double w = metrics.horizontalAdvance(text);
        // A legend wider than the area goes on in a second line.
        if (x > area.left() && x + swatch * 1.6 + w > area.right()) {
            x = area.left();
            top += swatch * 1.4;
        }
        painter.setPen(QPen(LabelColour(), 1));
        painter.setBrush(colour);
        painter.drawRect(QRectF(x, top, swatch * 1.4, swatch));
        painter.setPen(TextColour());
        painter.drawText(QRectF(x + swatch * 1.6, top, w + 2, swatch),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        x += swatch * 1.6 + w + base;
    };
    const std::vector<double> rates = LegendRates();
    for (std::size_t i = 0; i < rates.size(); ++i) {
        // Produces labels "0 %" to "25 % und mehr". The last one covers every rate that HeatColour
        // clamps to red.
        const QString text = Number(rates[i] * 100) + QStringLiteral(" %") +
                             (i + 1 == rates.size() ? QStringLiteral(" und mehr") : QString());
        entry(HeatColour(rates[i]), text);
    }
    entry(UntypedKeyColour(), QStringLiteral("nicht ge\u00FCbt"));
    painter.restore();
    // The bottom of the last legend line. DrawPicture uses it to place the letters.
    return top + swatch;
}

namespace {

void DrawWeakest(QPainter& painter, const QRectF& area, double base,
                 const std::vector<WeakLetter>& weakest, bool anyKeys) {
    painter.save();
    const double titleHeight = DrawSectionTitle(
        painter, area, base, QStringLiteral("Die f\u00FCnf schw\u00E4chsten Buchstaben"));
    SetPixelFont(painter, base);
    const QFontMetricsF metrics(painter.font());
    double y = area.top() + titleHeight * 1.3;
    // anyKeys tells apart a learner with no typed keys at all from one whose letters have too few
    // keys for the ranking.
    if (weakest.empty()) {
        painter.drawText(QRectF(area.left(), y, area.width(), metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         anyKeys ? QStringLiteral("Noch zu wenige Buchstaben getippt.")
                                 : QStringLiteral("Noch keine Buchstaben ge\u00FCbt."));
        painter.restore();
        return;
    }
    int place = 1;
    for (const WeakLetter& w : weakest) {
        // Letters that would not fit below the area's bottom are left out rather than overlapping
        // what follows.
        if (y + metrics.height() > area.bottom())
            break;
        // Example: 6 wrong of 50 prints "1.  E   12 % falsch (6 von 50)". The rate is rounded to
        // whole percent.
        QString text = QStringLiteral("%1.  %2   %3 % falsch (%4 von %5)")
                           .arg(place++)
                           .arg(w.letter)
                           .arg(Number(w.rate() * 100))
                           .arg(w.wrong)
                           .arg(w.right + w.wrong);
        // The time is left out when no right keys or no time were recorded.
        if (w.secondsPerKey() > 0)
            text += QStringLiteral(", %1 s je Anschlag").arg(Number(w.secondsPerKey(), 1));
        painter.drawText(QRectF(area.left(), y, area.width(), metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        y += metrics.height() * 1.25;
    }
    painter.restore();
}

} // namespace

void DrawPicture(QPainter& painter, const QRectF& area, const ProgressPicture& picture) {
    painter.save();
    painter.fillRect(area, Qt::white);
    const double base = BaseSize(area);
    SetPixelFont(painter, base * 1.5, true);
    painter.setPen(TextColour());
    const QFontMetricsF headMetrics(painter.font());
    const QString head =
        QStringLiteral("Fortschritt: %1 \u2013 %2")
            .arg(headMetrics.elidedText(picture.learner, Qt::ElideRight, area.width() * 0.6),
                 picture.trainerTitle);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), headMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     headMetrics.elidedText(head, Qt::ElideRight, area.width()));
    const QRectF body = area.adjusted(0, headMetrics.height() * 1.4, 0, 0);
    // The charts skip runs with no keys, so an empty speed chart means nothing was typed. An
    // explanation is shown instead of empty figures.
    if (picture.charts.speed.empty()) {
        SetPixelFont(painter, base * 1.2);
        painter.drawText(body, Qt::AlignCenter | Qt::TextWordWrap, EmptyText(picture.learner));
        painter.restore();
        return;
    }
    const double gap = base * 1.5;
    QRectF speed, accuracy, keyboard, weakest;
    // Example: a 1200 × 800 body is wide, since 1200 ≥ 880. A page-shaped 800 × 1100 body stacks
    // its parts.
    if (body.width() >= body.height() * 1.1) {
        // Wide: the charts left, keyboard and letters right.
        const double leftWidth = (body.width() - gap) * 0.5;
        const double chartHeight = (body.height() - gap) / 2;
        speed = QRectF(body.left(), body.top(), leftWidth, chartHeight);
        accuracy = QRectF(body.left(), body.top() + chartHeight + gap, leftWidth, chartHeight);
        const QRectF right(body.left() + leftWidth + gap, body.top(),
                           body.width() - leftWidth - gap, body.height());
        keyboard = QRectF(right.left(), right.top(), right.width(), right.height() * 0.6);
        weakest = QRectF(right.left(), keyboard.bottom() + gap, right.width(),
                         right.bottom() - keyboard.bottom() - gap);
    } else {
        // Tall, as a page: one part below the other.
        const double h = (body.height() - 3 * gap) / 4;
        speed = QRectF(body.left(), body.top(), body.width(), h);
        accuracy = QRectF(body.left(), speed.bottom() + gap, body.width(), h);
        keyboard = QRectF(body.left(), accuracy.bottom() + gap, body.width(), h * 1.3);
        weakest = QRectF(body.left(), keyboard.bottom() + gap, body.width(),
                         body.bottom() - keyboard.bottom() - gap);
    }
    DrawLineChart(painter, speed, base, QStringLiteral("Tempo: Anschl\u00E4ge pro Minute"),
                  picture.charts.speed, SpeedColour(), false, QStringLiteral("Anschl./Min."));
    DrawLineChart(painter, accuracy, base, QStringLiteral("Genauigkeit: richtige Anschl\u00E4ge"),
                  picture.charts.accuracy, AccuracyColour(), true, QStringLiteral("%"));
    const double keyboardBottom =
        DrawHeatKeyboard(painter, keyboard, base, picture.keys, picture.keyRuns);
    // The letters follow right below the keyboard's legend.
    weakest.setTop(std::min(weakest.top(), keyboardBottom + gap));
    DrawWeakest(painter, weakest, base, picture.weakest, !picture.keys.empty());
    painter.restore();
}

QStringList OverviewHeadings() {
    return {QStringLiteral("Name"),
            QStringLiteral("Letzte \u00DCbung"),
            QStringLiteral("Trainer"),
            QStringLiteral("Modus"),
            QStringLiteral("Tempo"),
            QStringLiteral("Genauigkeit"),
            QStringLiteral("Schw\u00E4chste Buchstaben")};
}

OverviewTexts TextsOf(const LearnerOverview& row) {
    OverviewTexts t;
    t.learner = row.learner;
    // Runs without a valid start time leave the cell empty.
    t.lastRun = row.lastRun.started.isValid()
                    ? row.lastRun.started.toString(QStringLiteral("dd.MM.yyyy HH:mm"))
                    : QString();
    t.trainer = TrainerTitle(row.lastRun.trainer);
    t.mode = ModeTitle(row.lastRun.mode);
    const auto withArrow = [](const QString& value, Trend trend) {
        const QString arrow = TrendArrow(trend);
        // No arrow is added for Trend::None, so learners without earlier runs show the plain
        // value.
        return arrow.isEmpty() ? value : value + QStringLiteral(" ") + arrow;
    };
    t.speed = withArrow(Number(row.speedNow) + QStringLiteral(" Anschl./Min."),
                        SpeedTrend(row.speedNow, row.speedBefore));
    t.accuracy = withArrow(Number(row.accuracyNow, 1) + QStringLiteral(" %"),
                           AccuracyTrend(row.accuracyNow, row.accuracyBefore));
    QStringList letters;
    // Shown as capitals, as on the keys and in the progress window.
    for (const QString& l : row.weakestLetters) {
        // ß is kept as is because toUpper would turn it into "SS". Capitalising can make
        // duplicates, such as "e" and "E", so each capital is listed once.
        const QString shown = l == QStringLiteral("\u00DF") ? l : l.toUpper();
        if (!letters.contains(shown))
            letters << shown;
    }
    t.weakest = letters.join(QStringLiteral(" "));
    return t;
}

int DrawClassOverview(QPainter& painter, const QRectF& area,
                      const std::vector<LearnerOverview>& rows, int first) {
    painter.save();
    painter.fillRect(area, Qt::white);
    // A smaller base than BaseSize (area / 75, at least 10) lets seven columns fit across a page.
    const double base = std::max(10.0, std::min(area.width(), area.height()) / 75.0);
    SetPixelFont(painter, base * 1.5, true);
    painter.setPen(TextColour());
    const QFontMetricsF headMetrics(painter.font());
    painter.drawText(QRectF(area.left(), area.top(), area.width(), headMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Klassen\u00FCbersicht"));
    // Column shares of the width.
    const double shares[] = {0.20, 0.14, 0.13, 0.10, 0.15, 0.12, 0.16};
    const QStringList headings = OverviewHeadings();
    SetPixelFont(painter, base, true);
    const QFontMetricsF metrics(painter.font());
    const double rowHeight = metrics.height() * 1.5;
    double y = area.top() + headMetrics.height() * 1.5;
    // Cells use whatever font is set when the row is drawn: the headings are bold and the rows
    // that follow are regular.
    const auto drawRow = [&](const QStringList& cells) {
        double x = area.left();
        for (int c = 0; c < cells.size(); ++c) {
            const double w = area.width() * shares[c];
            const QFontMetricsF m(painter.font());
            painter.drawText(QRectF(x, y, w - base / 2, rowHeight),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             m.elidedText(cells[c], Qt::ElideRight, w - base / 2));
            x += w;
        }
        y += rowHeight;
        painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 0));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(TextColour());
    };
    drawRow(headings);
    SetPixelFont(painter, base);
    int drawn = 0;
    if (rows.empty()) {
        painter.drawText(QRectF(area.left(), y, area.width(), rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Es wurde noch keine \u00DCbung gespeichert."));
    }
    // A negative first index starts at 0. An index past the end draws only the headings and
    // returns 0.
    for (std::size_t i = std::size_t(std::max(0, first)); i < rows.size(); ++i) {
        // At least one row is drawn on each page even if it overflows, so a caller that adds the
        // returned count to first always advances.
        if (drawn > 0 && y + rowHeight > area.bottom())
            break;
        const OverviewTexts t = TextsOf(rows[i]);
        drawRow({t.learner, t.lastRun, t.trainer, t.mode, t.speed, t.accuracy, t.weakest});
        ++drawn;
    }
    painter.restore();
    return drawn;
}

} // namespace ProgressPainting
