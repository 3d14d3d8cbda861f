#pragma once
// Measures, from the pixels, how well each text the screen draws reads: the most common colour
// of its area is the background, the ink pixel farthest from it the text's colour.
#include "screen/ReadableColours.h"
#include "screen/ReadableText.h"
#include "screen/ScreenCanvas.h"
#include "screen/ScreenState.h"

#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>

struct MeasuredText {
    QColor text, background;
    double ratio = 0; // 0: no ink in the area
};

inline MeasuredText MeasureText(const QImage& image, const QRect& area) {
    MeasuredText m;
    const QRect r = area.intersected(image.rect());
    if (r.isEmpty())
        return m;
    m.background = CommonColourUnder(r);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const double ratio = ContrastRatio(c, m.background);
            if (c.rgb() != m.background.rgb() && ratio > m.ratio) {
                m.ratio = ratio;
                m.text = c;
            }
        }
    return m;
}

// Every text drawn from now on must reach its ratio, unless the classic colours are on. With a
// log, the lowest ratio measured of each text is kept there too.
inline void WatchTextsAreReadable(std::map<std::string, double>* log = nullptr) {
    Screen().TextDrawn = [log](const std::string& text, const QRect& area) {
        // A blank's area holds only the fringes of its neighbours' letters.
        if (!CanvasReady() || text.find_first_not_of(' ') == std::string::npos)
            return;
        const MeasuredText m = MeasureText(CanvasImage(), area);
        if (m.ratio == 0)
            return; // erased
        if (log) {
            const auto [it, added] = log->emplace(text, m.ratio);
            if (!added)
                it->second = std::min(it->second, m.ratio);
        }
        if (!Screen().ReadableText)
            return;
        const double needed = RequiredContrastAt(area);
        EXPECT_GE(m.ratio + 0.01, needed)
            << "\"" << text << "\": " << m.text.name().toStdString() << " on "
            << m.background.name().toStdString() << " reads at " << m.ratio << ":1";
    };
}
