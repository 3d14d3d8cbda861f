#pragma once
// The dictation editor window as the trainer and the chooser reach it (DictationEditor), with the
// main window's filter list and the text screen's font table.
#include "screen/DictationEditor.h"

class TForm_dos;
class TForm_richedit;

class EditorWindowAccess : public DictationEditor {
  public:
    EditorWindowAccess(TForm_richedit& editor, const TForm_dos& window);
    void Prepare() override;
    void ShowWithLines(const std::string& subFolder,
                       const std::vector<std::string>& lines) override;
    void ShowFile(const std::string& path) override;

  private:
    TForm_richedit& editor_;
    const TForm_dos& window_;
};
