#pragma once
// The widget that shows a progress picture; it only draws.
#include "ProgressPainting.h"

#include <QWidget>

class ProgressView : public QWidget {
  public:
    explicit ProgressView(QWidget* parent = nullptr);
    void SetPicture(ProgressPicture picture);
    const ProgressPicture& Picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ProgressPicture picture_;
};
