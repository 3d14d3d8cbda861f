// The installed bell animation as the keyboard trainer loads it.
#include "BellPictures.h"
#include "animation/Tfilm.h"
#include "shell/ResetProgramState.h"

#include <QImage>
#include <deque>
#include <gtest/gtest.h>

namespace {

// Black pixels that cannot be reached from the border through black: holes that transparent
// drawing would punch into the bell.
int EnclosedBlack(const QImage& img) {
    // Pixels are indexed y * w + x; seen marks black pixels already reached from the border, so
    // each one enters the queue at most once.
    const int w = img.width(), h = img.height();
    std::vector<char> seen(static_cast<std::size_t>(w * h), 0);
    std::deque<QPoint> todo;
    // Only the colour bits are compared, so a pixel counts as black whatever its alpha byte holds.
    auto black = [&](int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) == 0; };
    auto push = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || seen[y * w + x] || !black(x, y))
            return;
        seen[y * w + x] = 1;
        todo.emplace_back(x, y);
    };
    // The flood starts from every black pixel on the four edges.
    for (int x = 0; x < w; ++x)
        push(x, 0), push(x, h - 1);
    for (int y = 0; y < h; ++y)
        push(0, y), push(w - 1, y);
    // Breadth-first spread through the four direct neighbours only, so black touching the outside
    // black only at a corner still counts as enclosed.
    while (!todo.empty()) {
        const QPoint p = todo.front();
        todo.pop_front();
        push(p.x() + 1, p.y()), push(p.x() - 1, p.y()), push(p.x(), p.y() + 1),
            push(p.x(), p.y() - 1);
    }
    // Whatever black the flood never reached is a hole.
    int holes = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            holes += black(x, y) && !seen[y * w + x];
    return holes;
}

TEST(BellData, FramesHaveNoBlackInsideAndFillTheBox) {
    for (int n = 0; n < static_cast<int>(BellAngles().size()); ++n) {
        SCOPED_TRACE(n);
        const QImage frame = BellFrame(n);
        EXPECT_EQ(frame.size(), QSize(BellFrameWidth, BellFrameHeight));
        EXPECT_EQ(EnclosedBlack(frame), 0);
        // At half the frame width and 30 rows down the bell must be drawn, not left black.
        EXPECT_NE(frame.pixel(BellFrameWidth / 2, 30) & 0xFFFFFF, 0u); // the body
    }
}

TEST(BellData, TheTrainerLoadsItWithTheChimeAtEntryTen) {
    Tfilm film;
    film.setWidth(60);
    film.setHeight(30);
    film.bilddelay = true;
    film.setVerzeichnis(ZELVORIN_PROGRAM_DIR "/bitplane/Glocke");
    const auto& list = film.FrameList();
    // Entry 10 carries the chime as text without a bitmap, so the list must reach past it.
    ASSERT_GT(list.size(), 20u);
    EXPECT_TRUE(list[0].bitmap);
    EXPECT_FALSE(list[10].bitmap);
    EXPECT_NE(list[10].text.find("glocke.wav"), std::string::npos);
    // A picture entry is two pixels wider and higher than the 60 by 30 box set above.
    EXPECT_EQ(list[0].bitmap->size(), QSize(62, 32));
    // Leaves a fresh program state for the next test.
    ResetProgramState();
}

} // namespace
