// The training-mode menu: keys and clicks, what each mode leaves for the engine, the click
// regions of "tastatur.mft" against the drawn menu.
#include "ModesFixture.h"
#include "screen/GraphicsStyles.h"
#include "screen/GraphicsText.h"
#include "screen/PlaneCoordinates.h"
#include "trainer/TrainingModes.h"

#include <sstream>

namespace {

class TrainingModesTest : public ModesFixture {
  protected:
    // Runs the menu; false when the script ran out first.
    bool Choose() {
        try {
            mode = ChooseTrainingMode(screen);
        } catch (const AbortError&) {
            return false;
        }
        return true;
    }
    grundschirm screen;
    int mode = 0;
};

// Cells of a logical rectangle (inclusive corners): 8x8 logical units per cell, counted from 1.
ClickRegion Cells(int left, int top, int right, int bottom, unsigned char code) {
    return {left / 8 + 1, right / 8 + 1, top / 8 + 1, bottom / 8 + 1, code};
}

// The regions of "tastatur.mft" follow from the menu's layout: each row is a band across the
// panel from its text's top to the next row's top (the last one as high as the others), the
// ENTER line a band down to the panel's bottom. Every drawn text must lie inside its band.
TEST_F(TrainingModesTest, ShippedRegionsLieOnTheMenuRows) {
    const auto& rows = ModeMenuRows();
    const int pitch = rows[1].y - rows[0].y;
    std::vector<ClickRegion> expected;
    std::vector<PlaneRect> drawn;
    SetMenuRowStyle();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int next = i + 1 < rows.size() ? rows[i + 1].y : rows[i].y + pitch;
        // A cell belongs to the row whose top lies in it or above it.
        auto band = Cells(MenuPanelLeft, rows[i].y, MenuPanelRight, next, 0);
        band.Bottom -= 1;
        band.Code = static_cast<unsigned char>('1' + i);
        expected.push_back(band);
        PlaneRect bounds;
        OutTextXY(MenuTextX, rows[i].y, rows[i].text, bounds);
        drawn.push_back(bounds);
    }
    expected.push_back(
        Cells(MenuPanelLeft, MenuEnterY, MenuPanelRight, MenuPanelBottom, Key::Enter));
    SetMenuEnterStyle();
    drawn.emplace_back();
    OutTextXY(MenuTextX, MenuEnterY, MenuEnterText, drawn.back());

    for (size_t i = 0; i < expected.size(); ++i) {
        const ClickRegion text = Cells(drawn[i].Left, drawn[i].Top, drawn[i].Right - 1,
                                       drawn[i].Bottom - 1, 0);
        EXPECT_TRUE(text.Left >= expected[i].Left && text.Right <= expected[i].Right &&
                    text.Top >= expected[i].Top && text.Bottom <= expected[i].Bottom)
            << "row " << i + 1 << " drawn in cells " << text.Left << ".." << text.Right << " x "
            << text.Top << ".." << text.Bottom;
        if (i > 0) {
            EXPECT_LT(expected[i - 1].Bottom, expected[i].Top) << "row " << i + 1;
        }
    }

    std::ostringstream file;
    for (const auto& r : expected)
        file << r.Left << ' ' << r.Right << ' ' << r.Top << ' ' << r.Bottom << ' '
             << int(r.Code) << ' ' << (r.Code == Key::Enter ? "ENTER" : "Zeile") << "\n";
    const int before = RegionCount();
    LoadMouseMenu("", "tastatur.mft");
    ASSERT_EQ(RegionCount() - before, static_cast<int>(expected.size()))
        << "tastatur.mft should read:\n"
        << file.str();
    for (size_t i = 0; i < expected.size(); ++i) {
        const ClickRegion& got = RegionAt(before + static_cast<int>(i));
        EXPECT_TRUE(got.Left == expected[i].Left && got.Right == expected[i].Right &&
                    got.Top == expected[i].Top && got.Bottom == expected[i].Bottom &&
                    got.Code == expected[i].Code)
            << "region " << i << "; tastatur.mft should read:\n"
            << file.str();
    }
    PopMouseMenu();
}

} // namespace
