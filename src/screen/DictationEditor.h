#pragma once
// The dictation editor window as the trainer and the chooser reach it. The window sits above the
// screen layer; main.cpp hands it in through DictationEditor (Screen().Editor).
#include <string>
#include <vector>

class DictationEditor {
  public:
    virtual ~DictationEditor() = default;
    // As the chooser opens: the dialogs' filter is the first filter line, the text's font the
    // font-table entry 1 at the size in entry 4 of the size table, black.
    virtual void Prepare() = 0;
    // The trainer's entry: dialogs start in subFolder, nothing is opened on showing, the lines are
    // the text. Modal.
    virtual void ShowWithLines(const std::string& subFolder,
                               const std::vector<std::string>& lines) = 0;
    // The chooser's button: the file is opened on showing. Modal.
    virtual void ShowFile(const std::string& path) = 0;
};
