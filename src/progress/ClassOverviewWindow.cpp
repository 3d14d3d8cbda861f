/*
 * A dialog that shows RunHistory's class overview rows in a read-only table, one row per entry
 * with texts from ProgressPainting::TextsOf, and can print them or save them as a PDF. The rows
 * are taken once at construction; the table, printing and PDF export all use rows_. Both outputs
 * go through ProgressPrint with a page drawer that continues from the first row not yet drawn. The
 * buttons reach the file dialog and the message box through the members choosePdfPath and tell.
 */
#include "ClassOverviewWindow.h"

#include "ProgressPainting.h"
#include "ProgressPrint.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

ClassOverviewWindow::ClassOverviewWindow(RunHistory& history, QWidget* parent)
    : QDialog(parent), rows_(history.ClassOverview()) {
    setWindowTitle(QStringLiteral("Klassen\u00FCbersicht"));
    const QStringList headings = ProgressPainting::OverviewHeadings();
    // The column count comes from the headings, and the cells array below fills columns from 0 in
    // the same order.
    table_ = new QTableWidget(int(rows_.size()), int(headings.size()), this);
    table_->setHorizontalHeaderLabels(headings);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setTextElideMode(Qt::ElideRight);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    for (int r = 0; r < int(rows_.size()); ++r) {
        const auto t = ProgressPainting::TextsOf(rows_[std::size_t(r)]);
        const QString cells[] = {t.learner, t.lastRun,  t.trainer, t.mode,
                                 t.speed,   t.accuracy, t.weakest};
        // Each cell also gets its text as a tool tip, because long texts are cut off at the right
        // and do not wrap.
        for (int c = 0; c < int(std::size(cells)); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setToolTip(cells[c]);
            table_->setItem(r, c, item);
        }
    }
    table_->resizeColumnsToContents();
    // A 200-character name must not push the other columns out of sight.
    table_->setColumnWidth(0, std::min(table_->columnWidth(0), 320));
    // The last column takes whatever width is left after the others are sized to their contents.
    table_->horizontalHeader()->setStretchLastSection(true);

    auto* print = new QPushButton(QStringLiteral("&Drucken"), this);
    auto* pdf = new QPushButton(QStringLiteral("Als &PDF speichern"), this);
    auto* close = new QPushButton(QStringLiteral("&Schlie\u00DFen"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(pdf);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    // An empty string means the user cancelled, and the PDF button then does nothing.
    choosePdfPath = [this] {
        return QFileDialog::getSaveFileName(
            this, QStringLiteral("Als PDF speichern"),
            QDir::home().filePath(QStringLiteral("Klassen\u00FCbersicht.pdf")),
            QStringLiteral("PDF-Dateien (*.pdf)"));
    };
    tell = [this](const QString& text) {
        QMessageBox::information(this, QStringLiteral("Klassen\u00FCbersicht"), text);
    };
    connect(print, &QPushButton::clicked, this, [this] {
        // Print and SaveAsPdf report failure as a non-empty message; an empty one means success,
        // and nothing is shown.
        if (const QString error = Print(); !error.isEmpty())
            tell(error);
    });
    connect(pdf, &QPushButton::clicked, this, [this] {
        const QString path = choosePdfPath();
        if (path.isEmpty())
            return;
        if (const QString error = SaveAsPdf(path); !error.isEmpty())
            tell(error);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // At most 90% of the available width and 80% of its height, capped at 1400 by 900; without
        // a primary screen the default size stays.
        resize(std::min(room.width() * 9 / 10, 1400), std::min(room.height() * 8 / 10, 900));
    }
}

QString ClassOverviewWindow::CellText(int row, int column) const {
    const QTableWidgetItem* item = table_->item(row, column);
    // A cell without an item yields an empty string.
    return item ? item->text() : QString();
}

namespace {
ProgressPrint::PageDrawer OverviewDrawer(const std::vector<LearnerOverview>& rows) {
    // The next row index lives in a shared int because the lambda's own by-value captures cannot
    // be changed inside its call, and any copies of the drawer share this one counter across
    // pages.
    auto first = std::make_shared<int>(0);
    return [rows, first](QPainter& painter, const QRectF& area, int page) {
        // Page 0 resets the counter, so the same drawer starts again from the first row when its
        // pages are drawn again.
        if (page == 0)
            *first = 0;
        *first += ProgressPainting::DrawClassOverview(painter, area, rows, *first);
        // True asks for another page while rows remain; for example, 60 rows with 25 fitting per
        // page give counters 25, 50 and 60 and stop after page 2.
        return *first < int(rows.size());
    };
}
} // namespace

QString ClassOverviewWindow::Print() {
    // Each call builds a new drawer, so every print starts at row 0.
    return ProgressPrint::Print(QStringLiteral("Klassen\u00FCbersicht"), OverviewDrawer(rows_));
}

QString ClassOverviewWindow::SaveAsPdf(const QString& path) {
    return ProgressPrint::SavePdf(path, QStringLiteral("Klassen\u00FCbersicht"),
                                  OverviewDrawer(rows_));
}
