/*
 * Switches the shared screen state between the graphics plane and the 80x25 text screen. InitGraph
 * recomputes the plane rectangle, sets a small proportional font, clears to background 0, fills
 * with the brush of its mode and clips to the plane. CloseGraph restores the bold monospace font
 * and the text window and leaves the clearing to a later call. InitGraph sets ActiveFrom to the
 * current region count, and CloseGraph sets it back to 0.
 */
#include "GraphicsMode.h"

#include "ClickRegions.h"
#include "GraphicsStyles.h"
#include "PlaneCoordinates.h"
#include "ScreenCanvas.h"
#include "ScreenState.h"
#include "TextScreen.h"
#include "Waits.h"

#include <QPainter>

void InitGraph(int mode) {
    auto& s = Screen();
    UpdatePlaneRect();
    s.GraphicsMode = true;
    s.Font = QFont("Arial");
    s.Font.setPointSize(6);
    s.Font.setKerning(false);
    SetBkColor(0);
    // A solid brush in colour number mode: mode 0 fills with palette entry 0, mode 1 with entry 1.
    SetFillStyle(1, mode);
    SetColor(15);
    Window(1, 1, 80, 30);
    s.OpaqueGraphicsText = mode == 1;
    if (CanvasReady() && s.BrushStyle != Qt::NoBrush) {
        {
            QPainter p(&CanvasImage());
            p.fillRect(ClientRect(), QBrush(s.BrushColor, s.BrushStyle));
        }
        PresentDamage(ClientRect());
    }
    s.GraphicsTextDrawing = true;
    // The mouse pointer is never confined on this platform, so there is nothing to release.
    ActiveFrom() = RegionCount();
    s.PlaneClip = QRect(s.PlaneLeft, s.PlaneTop, s.PlaneWidth, s.PlaneHeight);
    SetTextJustify(0, 2);
}

void InitGraphDefault(int /*driver*/, int /*mode*/, const std::string& /*path*/) {
    InitGraph(0);
}

void CloseGraph() {
    auto& s = Screen();
    // Waits 100 ms only when StopAnimation exists and reports true.
    if (s.StopAnimation && s.StopAnimation())
        DelayMs(100);
    SetWriteMode(0);
    s.GraphicsMode = false;
    s.Font = QFont("Courier New");
    s.Font.setBold(true);
    s.Font.setKerning(false);
    s.Font.setStyleHint(QFont::Monospace);
    Window(1, 1, 80, 25);
    ComputeFontSizes();
    s.ClearPending = true;
    ActiveFrom() = 0;
    if (s.RemovePanels)
        s.RemovePanels();
    s.PlaneClip = QRect();
    SetLineStyle(0, 0, 1);
    TextColor(15);
}

void LeaveGraphMode() {
    Screen().GraphicsMode = false;
}
