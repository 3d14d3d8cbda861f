/*
 * Computes WCAG luminance and contrast, and finds the nearest passing text colour along HSL
 * lightness with hue and saturation fixed. ReadableOn tries a darker and a lighter edge with
 * StepTowards, each found by bisection, then takes the nearer one. It falls back to black or white
 * when neither passes.
 */
#include "ReadableColours.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Converts an 8-bit sRGB channel to linear light.
double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Lightness is clamped to 0..1, so any target is accepted.
QColor WithLightness(const QColor& colour, double lightness) {
    const QColor hsl = colour.toHsl();
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), std::clamp(lightness, 0.0, 1.0))
        .toRgb();
}

// The lightness nearest to the colour's own, towards target (0 or 1), that reaches the ratio.
std::optional<double> StepTowards(const QColor& text, const QColor& background, double ratio,
                                  double target) {
    // When even full black or white this way falls short, no lightness on this side can pass.
    if (ContrastRatio(WithLightness(text, target), background) < ratio)
        return std::nullopt;
    double near = text.toHsl().lightnessF(), far = target;
    // Luminance moves one way with lightness, so halving the interval finds the edge.
    for (int i = 0; i < 20; ++i) {
        const double middle = (near + far) / 2;
        if (ContrastRatio(WithLightness(text, middle), background) >= ratio)
            far = middle;
        else
            near = middle;
    }
    return far;
}

} // namespace

double RelativeLuminance(const QColor& colour) {
    const QColor c = colour.toRgb();
    return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double RequiredContrast(int textHeightInPlanePixels) {
    return textHeightInPlanePixels >= kLargeTextHeight ? 3.0 : 4.5;
}

QColor ReadableOn(const QColor& text, const QColor& background, double ratio) {
    if (ContrastRatio(text, background) >= ratio)
        return text;
    // A little above the ratio, so that rounding to 8-bit channels never lands below it.
    const double aim = ratio + 0.05;
    const double own = text.toHsl().lightnessF();
    const auto darker = StepTowards(text, background, aim, 0.0);
    const auto lighter = StepTowards(text, background, aim, 1.0);
    // Ties go darker: own 0.5 with edges 0.3 and 0.7 returns 0.3.
    if (darker && (!lighter || own - *darker <= *lighter - own))
        return WithLightness(text, *darker);
    if (lighter)
        return WithLightness(text, *lighter);
    // Whichever of black and white contrasts more with the background wins; equal contrast gives
    // black.
    const QColor black(0, 0, 0), white(255, 255, 255);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}
