#pragma once
// "Ausdruck-Zusatzeinstellungen": the dialog of the worksheet print options. OK writes its state
// to the state file first, then closes; "&Zurück" closes without taking anything.
#include "PrintOptions.h"

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TForm_printopt : public QDialog {
    Q_OBJECT
  public:
    // stateFile: where OK keeps the dialog's state (a system path).
    explicit TForm_printopt(std::string stateFile, QWidget* parent = nullptr);

    // The controls from options, and back (the memo's lines become bottom).
    void SetControls(const tprintoptions& options);
    tprintoptions Controls() const;
    // False when the file could not be written; the dialog closes with OK all the same.
    bool lastSaveFailed() const { return lastSaveFailed_; }

  private:
    void BitBtn1Click();

    std::string stateFile_;
    bool lastSaveFailed_ = false;
    QCheckBox* printCaption_ = nullptr;
    QLineEdit* caption_ = nullptr;
    QRadioButton* printNormal_ = nullptr;
    QRadioButton* printLags_ = nullptr;
    QCheckBox* printBottom_ = nullptr;
    QPlainTextEdit* bottom_ = nullptr;
    QCheckBox* printParagraph_ = nullptr;
    QCheckBox* printDate_ = nullptr;
    QCheckBox* printNameField_ = nullptr;
};
