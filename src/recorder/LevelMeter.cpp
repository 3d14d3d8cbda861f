/*
 * Turns a peak sample value into the lit share of a bar on a decibel scale and paints that share
 * in three colour zones. SetPeak stores the share and repaints only when it changes. paintEvent
 * draws a dark background, then green up to 36/48 of the inner width, yellow up to 45/48 and red
 * beyond, and finally the frame.
 */
#include "LevelMeter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

LevelMeter::LevelMeter(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(24);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LevelMeter::SetPeak(int peak) {
    constexpr double Floor = -48.0;
    // Example: a peak of 16384 gives 20·log10(0.5) ≈ -6.0 dB, so the fill is (-6.0 + 48) / 48 ≈
    // 0.87. A peak of 0 maps to the floor and 32768 maps to 0 dB, giving a fill of 1. Peaks below
    // about 130 clamp to 0.
    const double db = peak > 0 ? 20.0 * std::log10(peak / 32768.0) : Floor;
    const double fill = std::clamp((db - Floor) / -Floor, 0.0, 1.0);
    if (fill != fill_) {
        fill_ = fill;
        update();
    }
}

void LevelMeter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(frame, QColor(40, 40, 40));
    // The width minus 2 is the inside of the one-pixel frame, so a fill of 1 reaches the right
    // edge.
    const int lit = static_cast<int>(fill_ * (frame.width() - 2));
    // Zones at -12 dB and -3 dB of full scale.
    const int yellowFrom = static_cast<int>((36.0 / 48.0) * (frame.width() - 2));
    const int redFrom = static_cast<int>((45.0 / 48.0) * (frame.width() - 2));
    const QRect bar = frame.adjusted(1, 1, 0, 0);
    painter.fillRect(QRect(bar.left(), bar.top(), std::min(lit, yellowFrom), bar.height()),
                     QColor(60, 190, 60));
    // Each further zone is painted only when the lit part reaches past the zone's start, and it is
    // cut off where the lit part ends.
    if (lit > yellowFrom)
        painter.fillRect(QRect(bar.left() + yellowFrom, bar.top(),
                               std::min(lit, redFrom) - yellowFrom, bar.height()),
                         QColor(230, 200, 40));
    if (lit > redFrom)
        painter.fillRect(QRect(bar.left() + redFrom, bar.top(), lit - redFrom, bar.height()),
                         QColor(220, 50, 40));
    painter.setPen(QColor(120, 120, 120));
    painter.drawRect(frame);
}
