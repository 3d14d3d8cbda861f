#include "screen/TiledImage.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <random>

namespace {

// A screen like the trainer's: a shaded background of two colours, flat boxes, a shading of
// some dozens of colours, and specks of any colour.
QImage BusyScreen(QSize size, int seed) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0, 0x80, 0x80));
    for (int y = 0; y < size.height(); y += 2)
        for (int x = y % 4; x < size.width(); x += 4)
            image.setPixel(x, y, qRgb(0xA0, 0xA0, 0xA0));
    QPainter p(&image);
    p.fillRect(QRect(30, 20, 300, 90), Qt::blue);
    for (int x = 0; x < 60; ++x)
        p.fillRect(QRect(500 + x, 10 + seed, 1, 100), QColor(4 * x, 255 - 4 * x, seed));
    std::mt19937 random(seed);
    for (int y = 140; y < std::min(size.height(), 260); ++y)
        for (int x = 100; x < std::min(size.width(), 420); ++x)
            if (random() % 3 == 0)
                image.setPixel(x, y, random() | 0xFF000000);
    return image;
}

} // namespace

// Against a plain image doing the same copies: rectangles across tile edges, partial tiles at
// the right and bottom, a part that makes a busy tile flat again, and rectangles outside.
TEST(TiledImage, CopiesBackExactlyWhatWasStoredWherever) {
    const QSize size(1000, 333); // neither a multiple of the tile size
    TiledImage tiles(size, qRgb(0, 0, 0));
    QImage model(size, QImage::Format_RGB32);
    model.fill(Qt::black);
    const struct {
        QRect rect;
        int seed;
    } steps[] = {
        {QRect(0, 0, 1000, 333), 1},    {QRect(63, 63, 2, 2), 2},     {QRect(100, 140, 50, 50), 3},
        {QRect(950, 300, 200, 200), 4}, {QRect(-20, -20, 90, 90), 5}, {QRect(2000, 2000, 5, 5), 6},
        {QRect(128, 128, 64, 64), 7},   {QRect(129, 129, 10, 1), 8},  {QRect(0, 0, 1000, 333), 9},
    };
    for (const auto& step : steps) {
        const QImage source = BusyScreen(size, step.seed);
        tiles.Store(source, step.rect);
        const QRect inside = step.rect.intersected(model.rect());
        if (!inside.isEmpty())
            QPainter(&model).drawImage(inside.topLeft(), source, inside);
        EXPECT_EQ(tiles.ToImage(), model)
            << "after storing " << step.rect.x() << "," << step.rect.y();
    }
    // Copying back a part leaves the rest of the target alone.
    QImage target(size, QImage::Format_RGB32);
    target.fill(Qt::red);
    tiles.CopyTo(target, QRect(70, 70, 100, 100));
    EXPECT_EQ(target.pixel(69, 69), qRgb(255, 0, 0));
    EXPECT_EQ(target.copy(70, 70, 100, 100), model.copy(70, 70, 100, 100));
    EXPECT_EQ(target.pixel(170, 170), qRgb(255, 0, 0));
}

// The moving finger's pattern: the same places copied back again and again, with stores of many
// colours in between. The places start and end on odd pixels, where a byte holds two of them.
TEST(TiledImage, PlacesCopiedBackAgainAndAgainShowWhatWasStoredLast) {
    const QSize size(1920, 1080);
    TiledImage tiles(size, qRgb(0, 0, 0));
    QImage model = BusyScreen(size, 1);
    tiles.Store(model, model.rect());
    const QRect places[] = {QRect(301, 600, 95, 86), QRect(1250, 701, 96, 85)};
    QImage target(size, QImage::Format_RGB32);
    for (int round = 0; round < 12; ++round) {
        if (round % 4 == 3) {
            // A store across one place's tiles, as when the keyboard picture changes.
            const QRect changed = places[round / 4 % 2].adjusted(-40, -20, 40, 20);
            {
                QPainter p(&model);
                p.setClipRect(changed);
                for (int x = changed.left(); x <= changed.right(); x += 3)
                    p.fillRect(QRect(x, changed.top(), 3, changed.height()),
                               QColor::fromHsv((x + 40 * round) % 360, 200, 200));
            }
            tiles.Store(model, changed);
        }
        for (const QRect& place : places) {
            target.fill(Qt::red);
            tiles.CopyTo(target, place);
            ASSERT_EQ(target.copy(place), model.copy(place)) << "round " << round;
            EXPECT_EQ(target.pixel(place.topLeft() - QPoint(1, 1)), qRgb(255, 0, 0));
            EXPECT_EQ(target.pixel(place.bottomRight() + QPoint(1, 1)), qRgb(255, 0, 0));
        }
    }
    EXPECT_EQ(tiles.ToImage(), model);
}

TEST(TiledImage, ScreensOfFewColoursCostLittleAndATileFreesItsPixelsWhenFlatAgain) {
    const QSize size(1920, 1080);
    const std::size_t whole = std::size_t(size.width()) * size.height() * 4;
    TiledImage tiles(size, qRgb(0, 0, 0));
    EXPECT_LT(tiles.Bytes(), whole / 1000);
    // The shaded background takes 4 bits a pixel; only the specks' tiles keep pixels.
    tiles.Store(BusyScreen(size, 1), QRect(QPoint(0, 0), size));
    EXPECT_LT(tiles.Bytes(), whole / 5);

    QImage flat(size, QImage::Format_RGB32);
    flat.fill(Qt::green);
    tiles.Store(flat, QRect(QPoint(0, 0), size));
    const std::size_t flatBytes = tiles.Bytes();
    EXPECT_LT(flatBytes, whole / 1000);

    // A speck makes its tile busy; painting the speck over makes it flat again.
    QImage speck = flat;
    speck.setPixel(70, 70, qRgb(1, 2, 3));
    tiles.Store(speck, QRect(70, 70, 1, 1));
    EXPECT_GT(tiles.Bytes(), flatBytes);
    tiles.Store(flat, QRect(70, 70, 1, 1));
    EXPECT_EQ(tiles.Bytes(), flatBytes);
    EXPECT_EQ(tiles.ToImage(), flat);
}
