#pragma once
// The query dialog: up to ten choices as large buttons in a colour of the text screen.
#include <QColor>
#include <QDialog>
#include <QStringList>
#include <array>

class QPushButton;

class TForm_abfrage : public QDialog {
    Q_OBJECT
  public:
    explicit TForm_abfrage(QWidget* parent = nullptr);

    QStringList items;
    QColor color = QColor(0x00, 0x00, 0x80);
    int xOffset = -1, yOffset = -1;
    int tag = -1;
    bool escapeSeen = false;
    std::array<QPushButton*, 10> buttons{};

    static constexpr int DesignWidth = 576, DesignHeight = 613;
    static constexpr int RowPitch = 59;
    // The window the dialog is placed over (the main window).
    QWidget* placeOver = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    void B_0Click(int number);
};
