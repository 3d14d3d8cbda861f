#pragma once
// While one text is drawn, the font colour is the nearest colour of its hue that reads on what
// lies under the text (ReadableOn); the colour given by the caller comes back afterwards, and
// the screen's TextDrawn watcher hears of the text.
#include <QColor>
#include <QRect>
#include <optional>
#include <string>

class ReadablePen {
  public:
    // area: where the text goes, in window pixels. background: the fill the text is drawn on
    // when the caller fills it; otherwise the most common colour under the area counts.
    ReadablePen(const std::string& text, const QRect& area,
                std::optional<QColor> background = std::nullopt);
    ~ReadablePen();
    ReadablePen(const ReadablePen&) = delete;
    ReadablePen& operator=(const ReadablePen&) = delete;

  private:
    const std::string& text_;
    QRect area_;
    QColor given_;
};

// The most common colour of the canvas inside area (window pixels); black outside the canvas.
QColor CommonColourUnder(const QRect& area);

// The ratio a text drawn in area (window pixels) needs on the current screen.
double RequiredContrastAt(const QRect& area);
