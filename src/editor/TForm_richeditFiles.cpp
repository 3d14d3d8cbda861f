// The editor window's files: the open and save dialogs, new, open, save, save as, the save
// question, the recent list, dropped files and closing.
#include "TForm_richedit.h"
#include "common/DataPlaces.h"

#include "CodePage.h"
#include "CodePageText.h"
#include "EditorQuestion.h"
#include "FileLayer.h"
#include "FormatTools.h"
#include "ProgramPaths.h"
#include "RichEdit.h"
#include "TextParsing.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace {

// "Textdateien|*.txt;*.asc|Rich Text|*.rtf" as Qt's name filters, one per description.
QStringList NameFilters(const std::string& filter) {
    // Entries alternate description, pattern. "Textdateien|*.txt;*.asc|Rich Text|*.rtf" gives
    // "Textdateien (*.txt *.asc)" and "Rich Text (*.rtf)".
    std::vector<std::string> parts;
    SplitText(filter, "|", parts, false);
    QStringList filters;
    // A last description with no pattern after it is dropped, and an empty string gives no
    // filters.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        filters << FromWindows1252(parts[i]) + " (" +
                       FromWindows1252(parts[i + 1]).replace(';', ' ') + ")";
    return filters;
}

// A full system path for a file named relative to the working folder.
std::string FullPath(const std::string& file) {
    // The empty name and NewFileName name no file on disk, so they pass unchanged.
    if (file.empty() || file == TForm_richedit::NewFileName)
        return file;
    // QFileInfo resolves a relative name against the process's current folder before it is turned
    // back into a system path.
    return SystemPath(QFileInfo(NativePath(file)).absoluteFilePath());
}

// What a text file cannot hold, said as "„→“ (U+2192)", the first few of them.
QString ShownCharacters(const QStringList& characters) {
    // With 13 characters, ten are listed and " und 3 weitere" is added.
    constexpr qsizetype kShown = 10;
    QStringList shown;
    for (const QString& c : characters.mid(0, kShown))
        shown << QString("\u201E%1\u201C (U+%2)")
                     .arg(
                         c,
                         QString::number(c.toUcs4().value(0), 16).toUpper().rightJustified(4, '0'));
    QString text = shown.join(", ");
    if (characters.size() > kShown)
        text += QString(" und %1 weitere").arg(characters.size() - kShown);
    return text;
}

} // namespace

// The dialogs list and watch their folder and decode their icons: made at their first use,
// not with the window.
QFileDialog* TForm_richedit::OpenDialog() {
    // Made once and then reused. PlaceDialog sets folder and filters at creation, and
    // PrepareDialogs sets them again later.
    if (openDialog_)
        return openDialog_;
    openDialog_ = new QFileDialog(this, "\xC3\x96"
                                        "ffnen");
    openDialog_->setObjectName("OpenDialog");
    // The Qt-drawn dialog is used so it has a layout to take the read-only box. If that layout is
    // not a grid, the box is made but not placed.
    openDialog_->setOption(QFileDialog::DontUseNativeDialog);
    openDialog_->setAcceptMode(QFileDialog::AcceptOpen);
    openDialog_->setFileMode(QFileDialog::ExistingFile);
    readOnlyBox_ = new QCheckBox("Schreibgesch\xC3\xBCtzt \xC3\xB6"
                                 "ffnen",
                                 openDialog_);
    readOnlyBox_->setObjectName("ReadOnlyBox");
    if (auto* grid = qobject_cast<QGridLayout*>(openDialog_->layout()))
        grid->addWidget(readOnlyBox_, grid->rowCount(), 0, 1, -1);
    PlaceDialog(openDialog_);
    return openDialog_;
}

QFileDialog* TForm_richedit::SaveDialog() {
    if (saveDialog_)
        return saveDialog_;
    saveDialog_ = new QFileDialog(this, "Speichern unter");
    saveDialog_->setObjectName("SaveDialog");
    saveDialog_->setOption(QFileDialog::DontUseNativeDialog);
    saveDialog_->setOption(QFileDialog::DontConfirmOverwrite); // asked with Ja / Nein / Abbrechen
    saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile allows a name that does not exist yet.
    saveDialog_->setFileMode(QFileDialog::AnyFile);
    PlaceDialog(saveDialog_);
    return saveDialog_;
}

// Both dialogs start in the caller's folder with its filter.
void TForm_richedit::PrepareDialogs() {
    // Existing dialogs are re-placed now; ones not yet made take the new folder and filters when
    // PlaceDialog runs at creation. An empty or unpaired filter string keeps the previous filters.
    dialogFolder_ = NativePath(ProgramFolder() + dialogSubFolder);
    if (const QStringList filters = NameFilters(dialogFilter); !filters.isEmpty())
        dialogFilters_ = filters;
    for (QFileDialog* dialog : {openDialog_, saveDialog_})
        if (dialog)
            PlaceDialog(dialog);
}

// The folder and filters of the last showing; the program folder before the first.
void TForm_richedit::PlaceDialog(QFileDialog* dialog) const {
    dialog->setDirectory(dialogFolder_.isEmpty() ? NativePath(ProgramFolder()) : dialogFolder_);
    // Installed read-only, texts are saved in the user's copy of the folder.
    if (dialog == saveDialog_ && !ProgramFolderWritable()) {
        // The user's copy of the folder is created first, so the dialog can open in it.
        const std::string own = WritablePath(dialogSubFolder);
        CreateFolders(own);
        dialog->setDirectory(NativePath(own));
    }
    // Without filters the dialog keeps whatever it had.
    if (!dialogFilters_.isEmpty())
        dialog->setNameFilters(dialogFilters_);
}

// The title and printCaption show the name relative to the program folder. UpdateActions runs
// because testSounds depends on currentFileExists_.
void TForm_richedit::SetFileName(const std::string& name) {
    currentFile_ = name;
    // Looked up here and after saving, not at every key.
    currentFileExists_ = name != NewFileName && FileExistsSafe(name);
    const std::string shown = RelativePath(ProgramFolder(), name);
    setWindowTitle(
        QString("%1 - %2").arg(FromWindows1252(shown), QApplication::applicationDisplayName()));
    printCaption = shown;
    UpdateActions();
}

// Returns true when the calling command may go on: nothing changed, the text was saved, or the
// user chose No. Returns false on cancel or a failed save.
bool TForm_richedit::AskSaveChanges() {
    if (!editor_->document()->isModified())
        return true;
    const QString name = QFileInfo(NativePath(currentFile_)).fileName();
    switch (AskYesNoCancel(this, QString("\xC3\x84nderungen an %1 speichern?").arg(name))) {
    case QMessageBox::Yes:
        return FileSave(); // a failed or cancelled save keeps the text: the command stops
    case QMessageBox::No:
        return true;
    // Cancel and closing the box both land here.
    default:
        return false;
    }
}

void TForm_richedit::FileNew() {
    if (!AskSaveChanges())
        return;
    SetFileName(NewFileName);
    // Undo history is cleared after the clear, so undo cannot bring the old text back. The
    // modified flag is reset last, so the empty text counts as unchanged.
    editor_->clear();
    editor_->document()->clearUndoRedoStacks();
    editor_->setReadOnly(false);
    editor_->document()->setModified(false);
    ShowModifiedState();
}

void TForm_richedit::FileOpen() {
    if (!AskSaveChanges())
        return;
    QFileDialog* dialog = OpenDialog();
    // A cancelled dialog leaves the current text, which the save question may already have saved.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    // The box is read now but applied only after a successful load. A failed load keeps the
    // editor's previous read-only state.
    const bool readOnly = readOnlyBox_->isChecked();
    if (OpenTextFile(SystemPath(dialog->selectedFiles().first()), true))
        editor_->setReadOnly(readOnly);
}

bool TForm_richedit::OpenTextFile(const std::string& file, bool addToRecent) {
    // A name with no file behind it gives an empty editor under that name and still succeeds, with
    // currentFileExists_ left false.
    const std::string full = FullPath(file);
    if (FileExistsSafe(full)) {
        const bool loaded = editor_->LoadFile(full);
        // A notice can come even from a successful load; %1 receives the full path.
        if (const QString notice = editor_->LoadNotice(loaded); !notice.isEmpty())
            QMessageBox::warning(this, QApplication::applicationDisplayName(),
                                 notice.arg(FromWindows1252(full)));
        if (!loaded)
            return false;
    } else {
        editor_->clear();
    }
    // With the ASCII setting, the loaded text goes through DosToWindows as Windows-1252 bytes.
    // setPlainText then drops any formatting.
    if (a_.loadFromAscii->isChecked()) {
        std::string text = ToWindows1252(editor_->toPlainText());
        DosToWindows(text, false);
        editor_->setPlainText(FromWindows1252(text));
    }
    SetFileName(full);
    editor_->setFocus();
    editor_->document()->clearUndoRedoStacks(); // undo would take back the gap colours only
    editor_->document()->setModified(false);
    ShowModifiedState();
    // Only the dialog and dropped files add entries; ChooseRecent passes false.
    if (addToRecent)
        AddRecentFile(full);
    return true;
}

bool TForm_richedit::AddRecentFile(const std::string& path) {
    // When recent_.Add refuses the path, the menu is not rebuilt.
    if (!recent_.Add(path))
        return false;
    RebuildRecentMenu();
    return true;
}

void TForm_richedit::RebuildRecentMenu() {
    // Deleting a QAction also removes it from the File menu.
    for (QAction* action : recentActions_)
        delete action;
    recentActions_.clear();
    for (const std::string& path : recent_.Entries()) {
        QString name = QFileInfo(NativePath(path)).fileName();
        // '&' is doubled so "A&B.txt" shows literally instead of making B a mnemonic.
        auto* action = new QAction(name.replace('&', "&&"), this);
        action->setData(FromWindows1252(path));
        action->setStatusTip(FromWindows1252(path));
        // path is captured by value, so each entry keeps its own file after later rebuilds.
        connect(action, &QAction::triggered, this, [this, path] { ChooseRecent(path); });
        fileMenu_->insertAction(recentSeparator_, action);
        recentActions_.push_back(action);
    }
}

void TForm_richedit::ChooseRecent(const std::string& path) {
    if (AskSaveChanges())
        OpenTextFile(path, false);
}

bool TForm_richedit::SaveText(const std::string& name) {
    // Characters a text file cannot hold would become "?": the teacher decides first.
    if (!RichEdit::SavesAsRtf(name)) {
        // Only names that do not save as RTF are checked for characters outside the byte set.
        // Declining aborts the save with nothing written.
        const QStringList lost = CharactersWithoutByte(editor_->PlainTextToSave());
        if (!lost.isEmpty() &&
            !AskYesNo(this,
                      "Diese Zeichen kann eine Textdatei nicht speichern, sie w\u00FCrden zu "
                      "\u201E?\u201C:\n" +
                          ShownCharacters(lost) +
                          "\n\nIm Rich-Text-Format (.rtf) bleiben sie erhalten. Trotzdem als "
                          "Textdatei speichern?",
                      false))
            return false;
    }
    // On failure a warning is shown and false returned. Callers then leave the modified flag set.
    if (editor_->SaveByExtension(name))
        return true;
    QMessageBox::warning(
        this, QApplication::applicationDisplayName(),
        QString("Der Text konnte nicht gespeichert werden: %1").arg(FromWindows1252(name)));
    return false;
}

bool TForm_richedit::FileSave() {
    // Saving in place needs a current file that exists. A new text, or one whose file has
    // vanished, goes through Save As.
    if (currentFile_ != NewFileName && FileExistsSafe(currentFile_)) {
        // A text of a read-only installation is saved as the user's copy in the same place.
        const std::string target = WritablePath(currentFile_);
        if (!SaveText(target))
            return false;
        // The name changes only when the user's copy differs. Otherwise SetFileName is skipped, so
        // the existence flag and actions are refreshed here directly.
        if (target != currentFile_)
            SetFileName(target);
        editor_->document()->setModified(false);
        ShowModifiedState();
        currentFileExists_ = true;
        UpdateActions();
        return true;
    }
    return FileSaveAs();
}

bool TForm_richedit::FileSaveAs() {
    QFileDialog* dialog = SaveDialog();
    // Only the file name is proposed; the folder stays the one PlaceDialog set.
    if (currentFile_ != NewFileName && !currentFile_.empty())
        dialog->selectFile(QFileInfo(NativePath(currentFile_)).fileName());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return false;
    const QString chosen = dialog->selectedFiles().first();
    // In a read-only installation the chosen path is redirected to the user's copy.
    std::string name = WritablePath(SystemPath(chosen));
    if (QFileInfo(chosen).suffix().isEmpty()) {
        // The chosen filter's position counted from 1, e.g. 2 for the second filter. A filter not
        // in the list gives 0.
        const int index =
            static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter())) + 1;
        name += FilterExtension(dialogFilter, index);
    }
    // The dialog does not confirm overwriting, so it is asked here. Any answer but Yes stops
    // before writing.
    if (FileExistsSafe(name) &&
        AskYesNoCancel(this, QString("\xC3\x9c"
                                     "berschreiben %1")
                                 .arg(FromWindows1252(name))) != QMessageBox::Yes)
        return false;
    if (!SaveText(name))
        return false;
    SetFileName(name);
    editor_->document()->setModified(false);
    ShowModifiedState();
    return true;
}

void TForm_richedit::FileExit() {
    // close() goes through closeEvent, so the recorder check and the save question apply.
    close();
}

void TForm_richedit::closeEvent(QCloseEvent* event) {
    // FormCloseQuery; a recording not saved yet would end with the recorder.
    if (!RecorderMayClose() || !AskSaveChanges()) {
        event->ignore();
        return;
    }
    // FormClose
    CloseRecorder();
    event->accept();
    // Templates and the recent list are written only once the close is accepted.
    formatTools_->SaveTemplates(WritablePath(templateFile));
    // The editor is emptied, made writable and marked unchanged, so no text remains in it after
    // the close.
    editor_->clear();
    editor_->setReadOnly(false);
    editor_->document()->setModified(false);
    ShowModifiedState();
    (void)recent_.Save(WritablePath("Filemenu.txt")); // a failure is ignored
}

void TForm_richedit::dragEnterEvent(QDragEnterEvent* event) {
    // Any URLs are accepted while dragging; DropFiles filters for local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm_richedit::dropEvent(QDropEvent* event) {
    if (DropFiles(event->mimeData()))
        event->acceptProposedAction();
}

bool TForm_richedit::DropFiles(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return false;
    // Non-local URLs are skipped. The first local file ends the loop with true, even if the save
    // question is cancelled or the load fails.
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        // The first dropped file is taken.
        if (AskSaveChanges())
            OpenTextFile(SystemPath(url.toLocalFile()), true);
        return true;
    }
    return false;
}
