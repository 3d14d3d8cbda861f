#pragma once
// One print path for the progress window and the class overview: pages drawn by one function go
// to the printer through PrintJob (whose refusal is reported) or into a PDF file, which replaces
// an existing file only once it is whole. Pages are A4 across.
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

namespace ProgressPrint {

// Draws page `page` (0 first) into `area`; true when another page follows.
using PageDrawer = std::function<bool(QPainter& painter, const QRectF& area, int page)>;

// Empty when the print service took the job; otherwise why not, in German.
QString Print(const QString& title, const PageDrawer& draw);
// Empty when the file was written; otherwise why not, in German.
QString SavePdf(const QString& path, const QString& title, const PageDrawer& draw);

} // namespace ProgressPrint
