#pragma once
// A horizontal bar showing how loud the voice is: green while quiet to normal, yellow when
// loud, red near overload, so a teacher sees at once whether the microphone hears them.
#include <QWidget>

class LevelMeter : public QWidget {
    Q_OBJECT
  public:
    explicit LevelMeter(QWidget* parent = nullptr);

    // peak: largest absolute sample of the last moment, 0 to 32768.
    void SetPeak(int peak);
    // The share of the bar that is lit, 0 to 1, on a decibel scale from -48 dB to full scale.
    double Fill() const { return fill_; }

    QSize sizeHint() const override { return {400, 28}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double fill_ = 0;
};
