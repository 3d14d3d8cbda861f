/*
 * Declares the speed dialog; dialogFactor is set before the dialog is shown and read back after an
 * accepted exec, and the constructor builds the slider and the label.
 */
#pragma once
// The program-speed dialog "Allgemeine Programmeinstellungen".
#include <QDialog>

class QLabel;
class QSlider;

class TF_startsetup : public QDialog {
    Q_OBJECT
  public:
    explicit TF_startsetup(QWidget* parent = nullptr);
    double dialogFactor = 1.0;
    QSlider* Track_delay;
    QLabel* Label_delay;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Track_delayChange(int position);
};
