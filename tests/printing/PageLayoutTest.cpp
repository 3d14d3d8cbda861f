// The page layout on a canvas that records what is drawn: fixed metrics (page 1000 x 2000 dots,
// every character 10 dots wide, lines 20 high for 10 points) make the positions exact.
#include "printing/PageLayout.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Drawn {
    std::string what; // "text", "line", "check", "page"
    int x = 0, y = 0, x2 = 0, y2 = 0;
    std::string text;
    PrintFont font;
};

class RecordingCanvas : public PageCanvas {
  public:
    int PageWidth() const override { return 1000; }
    int PageHeight() const override { return 2000; }
    void SetFont(const PrintFont& f) override { font = f.size > 0 ? f : PrintFont{}; }
    const PrintFont& Font() const override { return font; }
    int TextWidth(std::string_view t) const override { return 10 * static_cast<int>(t.size()); }
    int TextHeight(std::string_view) const override { return 2 * font.size; }
    bool DrawText(int x, int y, std::string_view t) override {
        drawn.push_back({"text", x, y, 0, 0, std::string(t), font});
        return true;
    }
    bool DrawLine(int x1, int y1, int x2, int y2, int w) override {
        drawn.push_back({"line", x1, y1, x2, y2, std::to_string(w), font});
        return true;
    }
    bool DrawCheckMark(int x, int y) override {
        drawn.push_back({"check", x, y, 0, 0, {}, font});
        return true;
    }
    bool NewPage() override {
        drawn.push_back({"page", 0, 0, 0, 0, {}, font});
        ++pages;
        return true;
    }
    int pages = 1;
    PrintFont font;
    std::vector<Drawn> drawn;
};

// Margins of the 1000 x 2000 page: left 100, top 100, body 1800; the column unit is 10.
constexpr int Left = 100, Top = 100, Body = 1800;

std::vector<PrintSegment> Lines(int n, const std::string& text = "Zeile") {
    return std::vector<PrintSegment>(static_cast<std::size_t>(n), PrintSegment{text, PrintFont{}});
}

TEST(PageLayout, LinesGoDownFromTheTopMargin) {
    RecordingCanvas canvas;
    auto segments = Lines(2);
    segments.insert(segments.begin() + 1, PrintSegment{"gross", {"Courier New", 14, true, false}});
    ASSERT_TRUE(LayOutPages(segments, canvas));
    ASSERT_EQ(canvas.drawn.size(), 3u);
    EXPECT_EQ(canvas.drawn[0].x, Left);
    EXPECT_EQ(canvas.drawn[0].y, Top);
    EXPECT_EQ(canvas.drawn[1].y, Top + 20);
    EXPECT_TRUE(canvas.drawn[1].font.bold);
    EXPECT_EQ(canvas.drawn[2].y, Top + 20 + 28); // the line as high as its font
}

TEST(PageLayout, FormFeedStartsAPageOnlyBelowTheTopFifth) {
    // At the top of a page (y = 100 is not below 1800 / 5) a form feed does nothing.
    RecordingCanvas canvas;
    auto segments = Lines(1, "\f");
    for (auto& s : Lines(3))
        segments.push_back(s);
    ASSERT_TRUE(LayOutPages(segments, canvas));
    EXPECT_EQ(canvas.pages, 1);
    EXPECT_EQ(canvas.drawn[0].y, Top);

    // 14 lines reach y = 380, below the top fifth (360): a form feed there starts page 2, and a
    // second one right after it (now at the top) does not start a third.
    RecordingCanvas second;
    segments = Lines(14);
    segments.push_back({"\f", {}});
    segments.push_back({"\f", {}});
    segments.push_back({"neu", {}});
    ASSERT_TRUE(LayOutPages(segments, second));
    EXPECT_EQ(second.pages, 2);
    EXPECT_EQ(second.drawn.back().text, "neu");
    EXPECT_EQ(second.drawn.back().y, Top);
}

TEST(PageLayout, TextReachingBelowTheBodyBreaksExceptForTheLastSegment) {
    // 86 lines of 20 dots end at y = 100 + 86 * 20 = 1820 > 1800.
    RecordingCanvas last;
    ASSERT_TRUE(LayOutPages(Lines(86), last));
    EXPECT_EQ(last.pages, 1) << "no empty page after the last segment";

    RecordingCanvas more;
    ASSERT_TRUE(LayOutPages(Lines(87), more));
    EXPECT_EQ(more.pages, 2);
    EXPECT_EQ(more.drawn.back().y, Top);
}

TEST(PageLayout, RightAlignmentDashLinesAndCheckMarks) {
    const PrintFont mark{"Courier New", 40, false, true};
    const std::vector<PrintSegment> segments = {
        {"Wort\xA0", {}},
        {"123", mark},
        {std::string(31, '-') + "--", mark},
        {"ok\xFB", mark},
        {"end", {"Courier New", 255, false, true}},
        {"links\xFB", {}},
        {"danach", {}},
    };
    RecordingCanvas canvas;
    ASSERT_TRUE(LayOutPages(segments, canvas));
    const auto& d = canvas.drawn;
    ASSERT_EQ(d.size(), 8u);
    EXPECT_EQ(d[0].what + d[0].text, "textWort");
    EXPECT_EQ(d[0].x, Left);
    // The number ends at column 40 on the word's line.
    EXPECT_EQ(d[1].what + d[1].text, "text123");
    EXPECT_EQ(d[1].x + 30, Left + 400);
    EXPECT_EQ(d[1].y, Top);
    // 33 dashes: a line 2 thick, as long as the dashes, 10 below the line's top.
    EXPECT_EQ(d[2].what, "line");
    EXPECT_EQ(d[2].text, "2");
    EXPECT_EQ(d[2].x, Left + 400 - 330);
    EXPECT_EQ(d[2].x2, Left + 400);
    EXPECT_EQ(d[2].y, Top + 20 + 10);
    EXPECT_EQ(d[3].text, "ok");
    EXPECT_EQ(d[4].what, "check");
    EXPECT_EQ(d[4].x, Left + 400 + 4);
    // Column 255 ends the alignment and moves one line down without drawing.
    EXPECT_EQ(d[5].text, "links");
    EXPECT_EQ(d[5].x, Left);
    EXPECT_EQ(d[5].y, Top + 4 * 20);
    EXPECT_EQ(d[6].what, "check");
    EXPECT_EQ(d[6].x, Left + 50);
    EXPECT_EQ(d[7].text, "danach");
}

TEST(PageLayout, TextAfterManyAlignmentEndsStartsANewPageInsteadOfFallingOffIt) {
    // Each mark of a column above 200 moves a line down without a page check.
    std::vector<PrintSegment> segments(100, PrintSegment{"abc", {"Courier New", 255, false, true}});
    segments.push_back({"sichtbar", {}});
    segments.push_back({"auch", {}});
    RecordingCanvas canvas;
    ASSERT_TRUE(LayOutPages(segments, canvas));
    ASSERT_EQ(canvas.drawn.size(), 3u);
    EXPECT_EQ(canvas.drawn[0].what, "page");
    EXPECT_EQ(canvas.drawn[1].text, "sichtbar");
    EXPECT_EQ(canvas.drawn[1].y, Top);
    EXPECT_EQ(canvas.drawn[2].y, Top + 20);
}

TEST(PageLayout, ContinuedTextMovesAlongTheLineAndControlBytesBecomeBlanks) {
    const std::vector<PrintSegment> segments = {{"ab\xA0", {}},
                                                {"c\x01"
                                                 "d\xA0",
                                                 {"Courier New", 10, true, false}},
                                                {"e", {}},
                                                {"f", {}}};
    RecordingCanvas canvas;
    ASSERT_TRUE(LayOutPages(segments, canvas));
    const auto& d = canvas.drawn;
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[1].x, Left + 20);
    EXPECT_EQ(d[1].text, "c d");
    EXPECT_EQ(d[1].y, Top);
    EXPECT_EQ(d[2].x, Left + 50);
    EXPECT_EQ(d[2].y, Top);
    EXPECT_EQ(d[3].x, Left);
    EXPECT_EQ(d[3].y, Top + 20);
}

TEST(PageLayout, FailedDrawingEndsTheLoop) {
    struct Failing : RecordingCanvas {
        bool DrawText(int, int, std::string_view) override { return ++calls < 3; }
        int calls = 0;
    } canvas;
    EXPECT_FALSE(LayOutPages(Lines(10), canvas));
    EXPECT_EQ(canvas.calls, 3);
}

} // namespace
