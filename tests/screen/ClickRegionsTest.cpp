// Click regions: the ".mtb" line format, levels, stepping through overlapping regions, the
// special codes and the Escape corner.
#include "screen/ClickRegions.h"
#include "TestScreen.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "screen/KeyInput.h"
#include "screen/TextScreen.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A number counts only when some character follows it; a line whose last run is unterminated, or
// that holds no numbers, takes its final character as the code. So "65" at the end yields '5',
// "Kommentar" yields 'r' with every bound 0, and a trailing "300 " keeps only its low byte, 44.
TEST(ClickRegionLine, NumbersNeedAFollowingCharacter) {
    struct {
        const char* line;
        int left, right, top, bottom, code;
    } cases[] = {
        {"3 20 5 5 j", 3, 20, 5, 5, 'j'},
        {"3 20 5 5 106 ", 3, 20, 5, 5, 'j'},
        {"3 20 5 5 65", 3, 20, 5, 5, '5'}, // the last run has nothing after it
        {"3,20;5/5=200x", 3, 20, 5, 5, 200},
        {"1 2 3 4 5 6 7 ", 1, 2, 3, 4, 5},
        {"7 9 K", 7, 9, 0, 0, 'K'},
        {"Kommentar", 0, 0, 0, 0, 'r'},
        {"1 2 3 4 300 ", 1, 2, 3, 4, 300 & 0xFF},
    };
    for (const auto& c : cases) {
        ClickRegion r;
        // ASSERT stops this case's checks at a parse failure, since the fields would then be
        // meaningless.
        ASSERT_TRUE(ParseClickRegion(c.line, r)) << c.line;
        EXPECT_EQ(r.Left, c.left) << c.line;
        EXPECT_EQ(r.Right, c.right) << c.line;
        EXPECT_EQ(r.Top, c.top) << c.line;
        EXPECT_EQ(r.Bottom, c.bottom) << c.line;
        EXPECT_EQ(r.Code, c.code) << c.line;
    }
    ClickRegion r;
    // An empty line has no final character to fall back on, so parsing fails.
    EXPECT_FALSE(ParseClickRegion("", r));
}

// Each test gets a fresh temporary program folder and the screen on an 800x600 image host. Click
// regions are reset in both SetUp and TearDown, so no levels loaded by one test reach the next.
class ClickRegionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetProgramFolder(dir.path().toStdString() + "/");
        InitScreen(&host, nullptr); // 800x600: cells of 10 x 24
        InitClickRegions("fehlt");
    }
    void TearDown() override {
        // The host is a fixture member destroyed after the test, so the global screen must stop
        // pointing at it.
        Screen().Host = nullptr;
        InitClickRegions("fehlt");
        SetProgramFolder("");
    }
    // LoadMouseMenu in these tests reads the files written here, below the program folder.
    void Mtb(const std::string& name, const std::string& text) {
        ASSERT_TRUE(WriteFileAtomic(ProgramFolder() + "MAUSTXT/" + name, text));
    }
    // Centre of a 1-based cell in window pixels.
    int Click(int col, int row) {
        // With 10x24 cells, Click(6, 4) gives pixel x = 5 * 10 + 5 = 55 and y = 3 * 24 + 12 = 84.
        const auto& s = Screen();
        return MouseToKey((col - 1) * s.CellWidth + s.CellWidth / 2,
                          (row - 1) * s.CellHeight + s.CellHeight / 2);
    }
    QTemporaryDir dir;
    ImageHost host{800, 600};
};

// Region b (columns 5-20, rows 3-8) overlaps region a (columns 1-10, rows 1-5) at cell (6, 4). The
// first click there answers b, the later line, and each repeat moves on to the next region
// covering the cell, wrapping back to b.
TEST_F(ClickRegionsTest, RepeatedClicksStepThroughOverlappingRegions) {
    Mtb("a.mtb", "1 10 1 5 a\r\n5 20 3 8 b\r\n");
    LoadMouseMenu("", "a.mtb");
    EXPECT_EQ(Click(6, 4), 'b');
    EXPECT_TRUE(ExtendedKey());
    EXPECT_EQ(Click(6, 4), 'a');
    EXPECT_EQ(Click(6, 4), 'b');
    EXPECT_EQ(Click(2, 2), 'a'); // only one region there
    EXPECT_EQ(Click(2, 2), 'a');
    // A click on no region gives 0 and clears the flag that ExtendedKey reports.
    EXPECT_EQ(Click(30, 20), 0);
    EXPECT_FALSE(ExtendedKey());
}

TEST_F(ClickRegionsTest, TopRightCornerIsEscapeWhenNothingIsThere) {
    // Only the single cell in column 80, row 1 acts as Escape, and only while no region covers it.
    EXPECT_EQ(Click(80, 1), 27);
    EXPECT_EQ(Click(80, 2), 0);
    EXPECT_EQ(Click(79, 1), 0);
    Mtb("ecke.mtb", "80 80 1 1 x\r\n");
    LoadMouseMenu("", "ecke.mtb");
    EXPECT_EQ(Click(80, 1), 'x');
}

TEST_F(ClickRegionsTest, ListRegionGivesTheClickedRow) {
    Mtb("liste.mtb", "2 30 4 10 199 \r\n");
    LoadMouseMenu("", "liste.mtb");
    // The list region spans rows 4-10, so row 6 is two rows into it.
    EXPECT_EQ(Click(5, 6), 199);
    int v = 0;
    EXPECT_TRUE(TakeClickedRow(v, 10, 11));
    EXPECT_EQ(v, 11); // 10 + 2, limited to 11
    // The clicked row can be taken only once per click.
    EXPECT_FALSE(TakeClickedRow(v, 10, 11));
    EXPECT_EQ(Click(5, 4), 199);
    EXPECT_TRUE(TakeClickedRow(v, 10, 11));
    EXPECT_EQ(v, 10);
}

TEST_F(ClickRegionsTest, SpecialCodes) {
    Mtb("s.mtb", "1 5 1 1 203 \r\n1 5 2 2 232 \r\n1 5 3 3 K\r\n1 5 4 4 255 \r\n1 5 5 5 0 \r\n");
    LoadMouseMenu("", "s.mtb");
    int v = -5;
    EXPECT_EQ(Click(1, 1), 203);
    EXPECT_TRUE(TakeClickedRow(v, 1, 12));
    EXPECT_EQ(v, 4);
    // After code 203 the remembered last region is 0.
    EXPECT_EQ(LastRegion(), 0);
    EXPECT_EQ(Click(1, 2), 232);
    EXPECT_TRUE(TakeClickedItem(v, 0, 2));
    EXPECT_EQ(v, 2);
    EXPECT_EQ(LastRegion(), 0); // item regions keep the region before
    EXPECT_EQ(Click(1, 3), 'K');
    EXPECT_EQ(LastRegion(), 0);
    EXPECT_EQ(Click(1, 4), 255);
    // The fourth line, index 3, is the region hit: with five regions, 5 - 3 - 1 = 1 counts it from
    // the end.
    EXPECT_EQ(ClickedFromEnd(), RegionCount() - 3 - 1);
    // A region whose code is 0 answers the same as a click on nothing.
    EXPECT_EQ(Click(1, 5), 0);
}

TEST_F(ClickRegionsTest, LevelsLimitsAndMissingFiles) {
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += "1 1 1 1 x\r\n";
    Mtb("viele.mtb", many);
    // Loading still pushes a level, which holds no regions.
    LoadMouseMenu("", "fehlt.mtb"); // a missing file is an empty level
    EXPECT_EQ(RegionCount(), 0);
    LoadMouseMenu("", "viele.mtb");
    // Of the 300 lines only MaxClickRegions are kept.
    EXPECT_EQ(RegionCount(), MaxClickRegions);
    PopMouseMenu();
    EXPECT_EQ(RegionCount(), 0);
    // Popping more often than there are levels leaves the depth at 0.
    PopMouseMenu();
    PopMouseMenu();
    EXPECT_EQ(RegionDepth(), 0);

    Mtb("eins.mtb", "1 1 1 1 a\r\n");
    InitClickRegions("fehlt");
    // Each load adds one region, so the count reaches 20 even though the depth stops at
    // MaxRegionLevel.
    for (int i = 0; i < 20; ++i)
        LoadMouseMenu("", "eins.mtb");
    EXPECT_EQ(RegionDepth(), MaxRegionLevel);
    EXPECT_EQ(RegionCount(), 20);
    PopMouseMenu(); // the deepest level's count was overwritten by the later loads
    EXPECT_EQ(RegionCount(), 19);
}

TEST_F(ClickRegionsTest, GraphicsCellsRoundTowardMinusInfinity) {
    // 1000x600: the 800x600 plane starts 100 pixels in; a logical unit is 1.25 pixels.
    host.SetSize(1000, 600);
    InitScreen(&host, nullptr);
    Screen().GraphicsMode = true;
    Mtb("g.mtb", "1 1 1 1 a\r\n2 2 1 1 b\r\n");
    LoadMouseMenu("", "g.mtb");
    const struct {
        int x, y, key;
    } cases[] = {
        {100, 0, 'a'},      // logical (0, 0)
        {100 + 9, 9, 'a'},  // logical (7, 7)
        {100 + 10, 0, 'b'}, // logical 8: the second column
        {97, 0, 0},         // logical -2: left of the plane, not column 1
        {100 - 9, 0, 0},    // logical -7
    };
    for (const auto& c : cases) {
        // Clears the last hit region so one case's click cannot decide which region the next case
        // steps to.
        LastRegion() = -1;
        EXPECT_EQ(MouseToKey(c.x, c.y), c.key) << c.x << "," << c.y;
    }
    // The screen is global, so graphics mode is switched back for the tests that follow.
    Screen().GraphicsMode = false;
}

TEST_F(ClickRegionsTest, RegionsBelowActiveFromAreIgnored) {
    Mtb("a.mtb", "1 10 1 5 a\r\n");
    Mtb("b.mtb", "20 30 1 5 b\r\n");
    LoadMouseMenu("", "a.mtb");
    // Regions with an index below ActiveFrom are skipped, so a's region stops answering clicks
    // while b's, loaded after, still works.
    ActiveFrom() = RegionCount();
    LoadMouseMenu("", "b.mtb");
    EXPECT_EQ(Click(2, 2), 0);
    EXPECT_EQ(Click(21, 2), 'b');
    ActiveFrom() = 0;
    EXPECT_EQ(Click(2, 2), 'a');
}

} // namespace
