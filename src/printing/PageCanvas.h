#pragma once
// What the page layout needs from a printer: page size in dots, fonts, text metrics, drawing and
// new pages. The printer and tests that record the drawing implement it.
#include "PrinterCodes.h"

#include <string_view>

class PageCanvas {
  public:
    virtual ~PageCanvas() = default;
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    // A font that cannot be set falls back to "Courier New", 10 points.
    virtual void SetFont(const PrintFont& font) = 0;
    virtual const PrintFont& Font() const = 0;
    virtual int TextWidth(std::string_view text) const = 0;
    virtual int TextHeight(std::string_view text) const = 0;
    // Windows-1252 text with its top left corner at (x, y), transparent background. The
    // drawing calls return false when the printer failed.
    virtual bool DrawText(int x, int y, std::string_view text) = 0;
    virtual bool DrawLine(int x1, int y1, int x2, int y2, int penWidth) = 0;
    // A check mark as high as the current font's line, its left edge at x.
    virtual bool DrawCheckMark(int x, int y) = 0;
    virtual bool NewPage() = 0;
};
