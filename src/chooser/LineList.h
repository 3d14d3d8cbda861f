#pragma once
// The numbered lines of the shown file in 2 to 4 columns. Only visible lines are drawn, and
// their coverage is looked up as they are drawn.
#include "CoverageCache.h"

#include <QListView>
#include <QStringListModel>
#include <string>
#include <vector>

class LineList : public QListView {
    Q_OBJECT
  public:
    LineList(TWAV& sounds, QWidget* parent = nullptr);

    // Fills the list with the numbered lines; the column count follows the line count.
    void SetLines(const std::vector<std::string>& lines);
    void Clear();
    int Count() const;
    int Columns() const { return columns_; }
    // The columns shown: fewer than Columns() when entries would be cut.
    int ShownColumns() const;
    std::string Entry(int index) const;
    std::vector<std::string> Entries() const;
    int Selected() const;
    void Select(int index);
    // Entry height: the height of "Äg" in the list's font, plus 1.
    void UpdateItemHeight();
    CoverageCache& Coverage() { return coverage_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void UpdateGrid();
    void MeasureWidest();

    CoverageCache coverage_;
    QStringListModel model_;
    int columns_ = 2;
    int itemHeight_ = 20;
    int widest_ = 0; // pixels of the widest entry in the list's font
};
