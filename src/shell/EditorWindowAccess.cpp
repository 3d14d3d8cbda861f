/*
 * Builds the dictation editor and its sound, spelling and printing tools on the first call to
 * Editor, then reuses them for the rest of the run. Prepare copies the main window's first filter
 * and a font from the screen's font table into the editor. ShowWithLines prepares the editor,
 * fills it with lines and shows it modally. ShowFile only sets the file to open before showing it.
 */
#include "EditorWindowAccess.h"

#include "TForm_dos.h"
#include "editor/EditorPrinting.h"
#include "editor/SoundFolderTools.h"
#include "editor/SpellCheck.h"
#include "editor/TForm_richedit.h"
#include "screen/ScreenState.h"

// soundTools and printing are built from editor, so editor must stay declared before them.
struct EditorWindowAccess::Parts {
    explicit Parts(QWidget* parent) : editor(parent), soundTools(editor), printing(editor) {}
    TForm_richedit editor;
    SoundFolderTools soundTools;
    EditorPrinting printing;
};

EditorWindowAccess::EditorWindowAccess(TForm_dos& window, EditorCommands commands)
    : window_(window), commands_(std::move(commands)) {}

EditorWindowAccess::~EditorWindowAccess() = default;

TForm_richedit& EditorWindowAccess::Editor() {
    // The tools each install into one copy of the stored commands, and the editor receives that
    // copy last, so it holds the program's commands and the tools' together.
    if (!parts_) {
        parts_ = std::make_unique<Parts>(&window_);
        EditorCommands commands = commands_;
        SpellCheck::Install(parts_->editor, commands);
        parts_->soundTools.Install(commands);
        parts_->printing.Install(commands);
        parts_->editor.SetCommands(std::move(commands));
    }
    return parts_->editor;
}

void EditorWindowAccess::Prepare() {
    TForm_richedit& editor = Editor();
    const auto& filters = window_.FilterList();
    editor.dialogFilter = filters.empty() ? std::string() : filters.front();
    const auto& s = Screen();
    // Font table entry 1 when the table has at least two entries; otherwise the "RUDEV" family.
    const QString family = s.FontList.size() > 1 ? s.FontList[1] : QString("RUDEV");
    editor.SetTextFont(family, s.TextSizeTable[4]);
}

void EditorWindowAccess::ShowWithLines(const std::string& subFolder,
                                       const std::vector<std::string>& lines) {
    Prepare();
    TForm_richedit& editor = Editor();
    editor.dialogSubFolder = subFolder;
    // A path left from an earlier ShowFile is cleared here.
    editor.fileToOpen.clear();
    editor.SetTextLines(lines);
    editor.ShowModal();
}

// ShowFile skips Prepare, so the filter and font stay as the last Prepare set them.
void EditorWindowAccess::ShowFile(const std::string& path) {
    TForm_richedit& editor = Editor();
    editor.fileToOpen = path;
    editor.ShowModal();
}
