#include "EditorWindowAccess.h"

#include "TForm_dos.h"
#include "editor/TForm_richedit.h"
#include "screen/ScreenState.h"

EditorWindowAccess::EditorWindowAccess(TForm_richedit& editor, const TForm_dos& window)
    : editor_(editor), window_(window) {}

void EditorWindowAccess::Prepare() {
    const auto& filters = window_.FilterList();
    editor_.dialogFilter = filters.empty() ? std::string() : filters.front();
    const auto& s = Screen();
    const QString family = s.FontList.size() > 1 ? s.FontList[1] : QString("RUDEV");
    editor_.SetTextFont(family, s.TextSizeTable[4]);
}

void EditorWindowAccess::ShowWithLines(const std::string& subFolder,
                                       const std::vector<std::string>& lines) {
    Prepare();
    editor_.dialogSubFolder = subFolder;
    editor_.fileToOpen.clear();
    editor_.SetTextLines(lines);
    editor_.ShowModal();
}

void EditorWindowAccess::ShowFile(const std::string& path) {
    editor_.fileToOpen = path;
    editor_.ShowModal();
}
