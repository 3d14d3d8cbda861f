#pragma once
// The editor's print command "&Drucken" and "Druckzusatzeinstellungen": the print options of the
// editor (printOptions, from "Printopt.dfm" from the start; the caption is the window's
// printCaption), the options dialog made on first use, and the print job around WorksheetPrint:
// snapshot, print dialog, restore. A printer gets the pages through PrintJob, whose refusal is
// told as "Der Ausdruck ist fehlgeschlagen: <reason>".
#include "PrintOptions.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <string>

class QPrinter;
class RichEdit;
class TForm_printopt;
class TForm_richedit;
struct EditorCommands;

class EditorPrinting {
  public:
    enum class Choice { Print, Cancel, NoPrinter };

    explicit EditorPrinting(TForm_richedit& window);
    ~EditorPrinting();

    // Fills the printText and printOptions hooks.
    void Install(EditorCommands& commands);

    void PrintText();        // FilePrintpapersizetoscreensize
    void M_printoptsClick(); // the options dialog

    const tprintoptions& printOptions() const { return options_; }
    // The state file: programFolder + "Printopt.dfm".
    static std::string StateFile();
    // The text area's line on screen in inches (E).
    static double ScreenLineInches(const RichEdit& edit);

    // Seams for the print dialog, messages and the modal options dialog; the defaults are Qt's
    // print dialog (NoPrinter when it lists none; the print service is then asked why), a message
    // box and exec(). A printer left as a PDF file with a name is written directly.
    std::function<Choice(QPrinter&)> choosePrinter;
    std::function<void(const QString&)> tell;
    std::function<int(TForm_printopt&)> showDialog;

  private:
    TForm_richedit& window_;
    tprintoptions options_;
    QPointer<TForm_printopt> dialog_;
};
