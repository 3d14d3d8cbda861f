#pragma once
// Draws one entry of the line list: red when the line lacks recordings, "Einstellung" and
// "Kommentar" for "#" lines, and the chosen line kept grey while the list has no focus.
#include <QStyledItemDelegate>

class CoverageCache;

class LineListDelegate : public QStyledItemDelegate {
  public:
    LineListDelegate(CoverageCache& coverage, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    CoverageCache& coverage_;
};
