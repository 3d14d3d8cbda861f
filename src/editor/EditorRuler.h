#pragma once
// The editor's ruler: a mark at every tab stop and three indent markers for the caret's
// paragraph (first line at the top, other lines and right indent at the bottom). Dragging a
// marker and letting go reports the paragraph's new indents; the caller applies them and shows
// the indents again.
#include <QWidget>

class EditorRuler : public QWidget {
    Q_OBJECT
  public:
    explicit EditorRuler(QWidget* parent = nullptr);
    // Points, as ParagraphIndents.
    void ShowIndents(double firstPt, double leftPt, double rightPt);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void IndentsChanged(double firstPt, double leftPt, double rightPt);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    enum class Marker { None, First, Left, Right };

    void PlaceMarkers();
    void RulerResize();
    QRect MarkerRect(Marker marker) const;
    Marker MarkerAt(QPoint point) const;

    double first_ = 0, left_ = 0, right_ = 0;
    int firstX_ = 0, leftX_ = 0, rightX_ = 0;
    QRect line_;
    Marker dragging_ = Marker::None;
    bool moved_ = false;
};
