// The ruler: marker positions for indents and back, dragging the markers with the mouse.
#include "editor/EditorRuler.h"
#include "editor/EditorRulerGeometry.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>

using namespace EditorRulerGeometry;

namespace {

struct PlacementCase {
    double first, left, right;
    int width;
    int firstX, leftX, rightX;
};

TEST(EditorRulerGeometry, MarkersSitWhereTheIndentsSayAndReadBackTheSame) {
    const PlacementCase cases[] = {
        {0, 0, 0, 600, 8, 8, 578},
        {36, 0, 0, 600, 56, 56, 578},    // whole paragraph indented half an inch
        {18, 18, 36, 600, 32, 56, 530},  // hanging indent, right indent half an inch
        {36, -36, 0, 600, 56, 8, 578},   // first line indented, the others at the margin
        {1, 0, 0, 800, 9, 9, 778},       // 1.33 pixels round down
        {2, 0, 0, 800, 11, 11, 778},     // 2.67 pixels round up
        {0.375, 0, -12, 300, 9, 9, 294}, // half a pixel rounds away from zero
        {-6, 6, 300, 600, 0, 8, 178},
        // Damaged values put the markers somewhere sane instead of overflowing.
        {NAN, 0, NAN, 600, 8, 8, 578},
        {1e300, -1e300, -1e12, 600, 133341, 8, 133911},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << " left " << c.left << " right "
                                        << c.right << " width " << c.width);
        EXPECT_EQ(FirstMarkerLeft(c.first), c.firstX);
        EXPECT_EQ(LeftMarkerLeft(c.first, c.left), c.leftX);
        EXPECT_EQ(RightMarkerLeft(c.width, c.right), c.rightX);
        if (std::abs(c.first) < 1000 && c.first == static_cast<int>(c.first)) {
            EXPECT_EQ(FirstFromMarker(c.firstX), c.first);
            EXPECT_EQ(LeftFromMarker(c.leftX, c.first), c.left);
            EXPECT_EQ(RightFromMarker(c.width, c.rightX), c.right);
        }
    }
}

// Letting go of a marker that was shown for whole points gives the same points back, so a
// paragraph's indents never creep however often a marker is picked up and put down.
TEST(EditorRulerGeometry, RoundTripOfWholePointsDoesNotDrift) {
    for (int width : {200, 601, 1000}) {
        for (int points = -6; points <= 400; ++points) {
            ASSERT_EQ(FirstFromMarker(FirstMarkerLeft(points)), points);
            ASSERT_EQ(LeftFromMarker(LeftMarkerLeft(7, points), 7), points);
            ASSERT_EQ(RightFromMarker(width, RightMarkerLeft(width, points)), points) << width;
        }
    }
    // Fractions (from a word processor's file) settle on whole points after one release.
    for (double points : {0.05, 10.3, 17.5, 100.95}) {
        const double once = FirstFromMarker(FirstMarkerLeft(points));
        EXPECT_EQ(once, static_cast<int>(once)) << points;
        EXPECT_LE(std::abs(once - points), 1.0) << points;
        EXPECT_EQ(FirstFromMarker(FirstMarkerLeft(once)), once) << points;
    }
}

class EditorRulerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ruler_.resize(600, ruler_.sizeHint().height());
        ruler_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ruler_));
    }
    int Top() const { return 2; }
    int Bottom() const { return ruler_.height() - 3; }
    // Picks up the marker whose left edge is at markerX by its middle and lets go at toX.
    void Drag(int markerX, int y, int toX) {
        const QPoint from(markerX + GrabOffset, y), to(toX + GrabOffset, y);
        QTest::mousePress(&ruler_, Qt::LeftButton, {}, from);
        QTest::mouseMove(&ruler_, (from + to) / 2);
        QTest::mouseMove(&ruler_, to);
        QTest::mouseRelease(&ruler_, Qt::LeftButton, {}, to);
    }
    std::vector<double> Reported(QSignalSpy& spy) {
        if (spy.count() != 1)
            return {};
        const QList<QVariant> args = spy.takeFirst();
        return {args[0].toDouble(), args[1].toDouble(), args[2].toDouble()};
    }

    EditorRuler ruler_;
};

TEST_F(EditorRulerTest, DraggingAMarkerReportsTheNewIndents) {
    struct Case {
        const char* what;
        double first, left, right;
        int markerX, y, toX;
        std::vector<double> reported;
    };
    const Case cases[] = {
        // The first-line marker moves alone: the other lines keep their place.
        {"first line in", 0, 0, 0, 8, 2, 56, {36, -36, 0}},
        {"first line out of a hanging indent", 18, 18, 0, 32, 2, 8, {0, 36, 0}},
        {"left", 0, 0, 0, 8, 23, 56, {0, 36, 0}},
        {"left back to the first line", 18, 18, 0, 56, 23, 32, {18, 0, 0}},
        {"right", 0, 0, 0, 578, 23, 530, {0, 0, 36}},
        {"right past the ruler's end stops at the end", 0, 0, 36, 530, 23, 900, {0, 0, -10}},
        {"first line past the ruler's start stops at the start", 36, 0, 0, 56, 2, -90, {-6, 42, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ruler_.ShowIndents(c.first, c.left, c.right);
        QSignalSpy spy(&ruler_, &EditorRuler::IndentsChanged);
        Drag(c.markerX, c.y, c.toX);
        EXPECT_EQ(Reported(spy), c.reported);
    }
}

TEST_F(EditorRulerTest, AClickWithoutMovingChangesNothing) {
    ruler_.ShowIndents(10.3, 5, 0); // fractions from a file stay as they are
    QSignalSpy spy(&ruler_, &EditorRuler::IndentsChanged);
    for (const QPoint at : {QPoint(FirstMarkerLeft(10.3) + GrabOffset, Top()),
                            QPoint(LeftMarkerLeft(10.3, 5) + GrabOffset, Bottom())})
        QTest::mouseClick(&ruler_, Qt::LeftButton, {}, at);
    // Between the markers nothing is picked up, so moving from there drags nothing.
    for (const int y : {Top(), Bottom()}) {
        QTest::mousePress(&ruler_, Qt::LeftButton, {}, QPoint(300, y));
        QTest::mouseMove(&ruler_, QPoint(100, y));
        QTest::mouseRelease(&ruler_, Qt::LeftButton, {}, QPoint(100, y));
    }
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(EditorRulerTest, TheRightMarkerKeepsItsDistanceToTheRightEdgeOnResize) {
    ruler_.ShowIndents(0, 0, 36);
    ruler_.resize(900, ruler_.height());
    QApplication::processEvents();
    QSignalSpy spy(&ruler_, &EditorRuler::IndentsChanged);
    Drag(RightMarkerLeft(900, 36), Bottom(), RightMarkerLeft(900, 72));
    EXPECT_EQ(Reported(spy), (std::vector<double>{0, 0, 72}));
}

// Each marker is drawn where the formulas put it: its middle column is marker colour, the
// columns just beside it are not.
TEST_F(EditorRulerTest, MarkersAreDrawnAtTheirPlaces) {
    ruler_.ShowIndents(36, -18, 36);
    const QImage shot = ruler_.grab().toImage();
    const QRgb background = shot.pixel(1, 1);
    const struct {
        int x, y;
    } markers[] = {{FirstMarkerLeft(36), 1},
                   {LeftMarkerLeft(36, -18), ruler_.height() - 2},
                   {RightMarkerLeft(600, 36), ruler_.height() - 2}};
    for (const auto& m : markers) {
        SCOPED_TRACE(m.x);
        EXPECT_NE(shot.pixel(m.x + GrabOffset, m.y), background);
        EXPECT_EQ(shot.pixel(m.x - 3, m.y), background);
        EXPECT_EQ(shot.pixel(m.x + MarkerWidth + 2, m.y), background);
    }

    QDir().mkpath("test-output");
    const QString path = QDir::currentPath() + "/test-output/editor-ruler.png";
    ASSERT_TRUE(shot.save(path));
    std::cout << "screenshot: " << path.toStdString() << "\n";
}

} // namespace
