#pragma once
// Lays printer-file segments out on pages: margins, line heights, right alignment, 31-dash
// lines, check marks, form feeds and new pages.
#include "PageCanvas.h"
#include "PrinterCodes.h"

#include <vector>

// Draws the segments onto the canvas, starting on its current page. False when drawing failed
// (the pages drawn so far stay).
bool LayOutPages(const std::vector<PrintSegment>& segments, PageCanvas& canvas);
