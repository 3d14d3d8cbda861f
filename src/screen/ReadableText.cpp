#include "ReadableText.h"

#include "ReadableColours.h"
#include "ScreenCanvas.h"
#include "ScreenState.h"

#include <unordered_map>

QColor CommonColourUnder(const QRect& area) {
    if (!CanvasReady())
        return QColor(0, 0, 0);
    const QImage& image = CanvasImage();
    const QRect r = area.intersected(image.rect());
    if (r.isEmpty())
        return QColor(0, 0, 0);
    std::unordered_map<QRgb, int> counts;
    QRgb best = 0;
    int bestCount = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb rgb = line[x] | 0xFF000000u;
            const int n = ++counts[rgb];
            if (n > bestCount) {
                bestCount = n;
                best = rgb;
            }
        }
    }
    return QColor::fromRgb(best);
}

ReadablePen::ReadablePen(const std::string& text, const QRect& area,
                         std::optional<QColor> background)
    : text_(text), area_(area) {
    auto& s = Screen();
    given_ = s.FontColor;
    // Classic colours, XOR drawing and text erased in the colour it lies on stay as given.
    if (!s.ReadableText || s.XorMode)
        return;
    const QColor under = background ? *background : CommonColourUnder(area);
    if (under.rgb() == given_.rgb())
        return;
    s.FontColor = ReadableOn(given_, under, RequiredContrastAt(area));
}

double RequiredContrastAt(const QRect& area) {
    const auto& s = Screen();
    // Cells of the text screen are ordinary text; graphics text counts in plane pixels, the
    // size it has in the smallest window.
    if (!s.GraphicsMode || s.PlaneHeight <= 0)
        return RequiredContrast(0);
    return RequiredContrast(area.height() * 480 / s.PlaneHeight);
}

ReadablePen::~ReadablePen() {
    auto& s = Screen();
    s.FontColor = given_;
    if (s.TextDrawn)
        s.TextDrawn(text_, area_);
}
