#include "screen/ReadableColours.h"

#include <gtest/gtest.h>

namespace {

QColor Rgb(unsigned rgb) {
    return QColor::fromRgb(rgb);
}

} // namespace

// The pairs children could not read, and pairs that already read well and must stay as they are.
TEST(ReadableColours, TextTakesTheNearestReadableShadeOfItsHue) {
    struct Case {
        const char* what;
        unsigned text, background;
        double ratio;
        bool changes;
    } cases[] = {
        {"typed text green on teal", 0x00E000, 0x00C0A0, 4.5, true},
        {"after an error cyan on teal", 0x00FFFF, 0x00C0A0, 4.5, true},
        {"the big drill letter white on teal", 0xFFFFFF, 0x00C0A0, 3.0, true},
        {"rank names purple on teal", 0x8000F0, 0x00C0A0, 4.5, true},
        {"highlighted option red on grey", 0xFF0000, 0xA0A0A0, 4.5, true},
        {"blue heading on black", 0x0000FF, 0x000000, 4.5, true},
        {"dark grey hint on navy", 0x404040, 0x000080, 4.5, true},
        {"black on teal", 0x000000, 0x00C0A0, 4.5, false},
        {"yellow on blue", 0xFFFF40, 0x000080, 4.5, false},
        {"cyan help on black", 0x00FFFF, 0x000000, 4.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QColor given = Rgb(c.text), background = Rgb(c.background);
        const QColor readable = ReadableOn(given, background, c.ratio);
        EXPECT_GE(ContrastRatio(readable, background), c.ratio);
        EXPECT_EQ(readable != given, c.changes);
        // Only the lightness moves: a colour keeps its hue, a grey stays grey.
        if (given.hslHue() >= 0 && readable.hslSaturation() > 0) {
            EXPECT_NEAR(readable.hslHue(), given.hslHue(), 2);
        }
        if (given.hslSaturation() == 0) {
            EXPECT_EQ(readable.hslSaturation(), 0);
        }
        // The smaller step: on a light background darker, on a dark one lighter.
        if (c.changes) {
            EXPECT_EQ(readable.lightness() < given.lightness(),
                      RelativeLuminance(background) > 0.18);
        }
    }
}

TEST(ReadableColours, RatiosAndTheirEnds) {
    EXPECT_NEAR(ContrastRatio(Rgb(0xFFFFFF), Rgb(0x000000)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Rgb(0x00E000), Rgb(0x00C0A0)), 1.29, 0.01);
    EXPECT_NEAR(ContrastRatio(Rgb(0x00C0A0), Rgb(0x00E000)), 1.29, 0.01);
    EXPECT_EQ(RequiredContrast(kLargeTextHeight - 1), 4.5);
    EXPECT_EQ(RequiredContrast(kLargeTextHeight), 3.0);
    // A middle grey reaches 7:1 with neither shade: the better of black and white.
    EXPECT_EQ(ReadableOn(Rgb(0xFF0000), Rgb(0x777777), 7.0), Rgb(0x000000));
    EXPECT_EQ(ReadableOn(Rgb(0xFF0000), Rgb(0x5A5A5A), 7.0), Rgb(0xFFFFFF));
}
