#pragma once
// The teacher's class overview: each learner with the last run, speed and accuracy with their
// trend, and the weakest letters; printable and savable as PDF.
#include "history/RunHistory.h"

#include <QDialog>
#include <functional>
#include <vector>

class QTableWidget;

class ClassOverviewWindow : public QDialog {
  public:
    explicit ClassOverviewWindow(RunHistory& history, QWidget* parent = nullptr);

    const std::vector<LearnerOverview>& Rows() const { return rows_; }
    // The text of a cell as the table shows it.
    QString CellText(int row, int column) const;

    QString Print();
    QString SaveAsPdf(const QString& path);

    std::function<QString()> choosePdfPath;
    std::function<void(const QString&)> tell;

  private:
    std::vector<LearnerOverview> rows_;
    QTableWidget* table_;
};
