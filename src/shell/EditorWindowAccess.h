#pragma once
// The dictation editor window as the trainer and the chooser reach it (DictationEditor), with the
// main window's filter list and the text screen's font table. The window and its sound,
// spelling and printing tools are made at the first use: most runs never open the editor.
#include "editor/EditorCommands.h"
#include "screen/DictationEditor.h"

#include <memory>

class TForm_dos;
class TForm_richedit;

class EditorWindowAccess : public DictationEditor {
  public:
    // commands: the program's own commands (help, stopping sound); the tools add theirs.
    EditorWindowAccess(TForm_dos& window, EditorCommands commands);
    ~EditorWindowAccess() override;
    void Prepare() override;
    void ShowWithLines(const std::string& subFolder,
                       const std::vector<std::string>& lines) override;
    void ShowFile(const std::string& path) override;

    bool Made() const { return parts_ != nullptr; }
    TForm_richedit& Editor();

  private:
    struct Parts;
    TForm_dos& window_;
    EditorCommands commands_;
    std::unique_ptr<Parts> parts_;
};
