#include "DrawnHands.h"

#include "KeyTables.h"
#include "screen/GraphicsShapes.h"

namespace {

// The right hand mirrors the left one about the middle between the index fingers' circles.
constexpr int MirrorSum = 642;
static_assert(KeyTables::FindFingertip('F')->circleX + KeyTables::FindFingertip('J')->circleX ==
              MirrorSum - 32);
static_assert(KeyTables::FindFingertip('A')->circleX + KeyTables::FindFingertip('\xD6')->circleX ==
              MirrorSum - 32);

struct Pen {
    bool mirrored;
    void Stroke(int x1, int y1, int x2, int y2) const {
        if (mirrored)
            Line(MirrorSum - x1, y1, MirrorSum - x2, y2);
        else
            Line(x1, y1, x2, y2);
    }
    void Curve(int x, int y, int start, int end, int r) const {
        if (mirrored)
            Arc(MirrorSum - x, y, 180 - end, 180 - start, r);
        else
            Arc(x, y, start, end, r);
    }
};

constexpr int TipRadius = 15;

// One finger of the left hand: its tip's half circle around the circle's centre and its two
// sides down to where the next finger or the palm begins.
void Finger(const Pen& pen, unsigned char home, int leftEnd, int rightEnd) {
    const auto tip = *KeyTables::FindFingertip(home);
    const int cx = tip.circleX + KeyTables::CircleSize / 2;
    const int cy = tip.circleY + KeyTables::CircleSize / 2;
    pen.Curve(cx, cy, 0, 180, TipRadius);
    pen.Stroke(cx - TipRadius, cy, cx - TipRadius, leftEnd);
    pen.Stroke(cx + TipRadius, cy, cx + TipRadius, rightEnd);
}

void Hand(const Pen& pen) {
    Finger(pen, 'A', 412, 398);
    Finger(pen, 'S', 398, 392);
    Finger(pen, 'D', 392, 392);
    Finger(pen, 'F', 392, 395);
    // The skin between the fingers.
    pen.Curve(136, 398, 180, 360, 6);
    pen.Curve(178, 392, 180, 360, 6);
    pen.Curve(220, 392, 180, 360, 6);
    // Palm side narrowing to the wrist, which leaves room for the help texts beside it.
    pen.Stroke(100, 412, 124, 442);
    pen.Stroke(124, 442, 126, 479);
    // The thumb reaches for the space bar's circle.
    pen.Stroke(256, 395, 300, 403);
    pen.Curve(300, 416, 270, 90, 13);
    pen.Stroke(300, 429, 258, 444);
    pen.Stroke(258, 444, 240, 479);
}

} // namespace

void DrawHands() {
    Hand(Pen{false});
    Hand(Pen{true});
}
