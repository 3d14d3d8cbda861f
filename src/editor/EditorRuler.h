#pragma once
// The ruler above the text area with the three indent markers.
#include <QWidget>

class EditorRuler : public QWidget {
    Q_OBJECT
  public:
    explicit EditorRuler(QWidget* parent = nullptr);
    void ShowIndents(double firstPt, double leftPt, double rightPt);
  signals:
    void IndentsChanged(double firstPt, double leftPt, double rightPt);
};
