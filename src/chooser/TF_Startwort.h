#pragma once
// The window "Liste und Startwort auswählen": folder tree, file list and the numbered lines of
// the chosen file, with the recent files and their start lines. Results through accessors.
#include "ChooserFonts.h"
#include "FolderTree.h"

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

class FileList;
class LineList;
class QAction;
class QComboBox;
class QPrinter;
class QPushButton;
class QTreeWidgetItem;
class Tfilm;
class TWAV;

class TF_Startwort : public QDialog {
    Q_OBJECT
  public:
    explicit TF_Startwort(QWidget* owner = nullptr);
    ~TF_Startwort() override;

    // What ChooseWordList hands over: root (program-folder relative) split into its folder and
    // last name, the second root, and the recent-files list, read now.
    void Prepare(const std::string& root, const std::string& secondRoot,
                 const std::string& recentListFile);
    void LoadRecentList(const std::string& path);
    // The user's own copy of the root (installed read-only) and the class folder's.
    std::vector<FolderTree::MoreRoot> MoreRoots() const;

    // Results: the chosen files (system paths), the 0-based start line, the 1-based tag (0 after
    // Cancel).
    const std::vector<std::string>& SelectedFiles() const { return selectedFiles_; }
    int StartLine() const { return startLine_; }
    int Tag() const { return tag_; }

    // The form's own animation player; the form only ever stops it (closing and at destruction).
    Tfilm& film1() { return *film1_; }

    // The one print path: printer, or a PDF printer in tests.
    bool PrintTo(QPrinter& printer) const;
    std::string FontFile() const;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    void BuildWindow();
    void BuildActions();
    void FormShow();
    void SelectFile(const QString& nativePath);
    void FolderChanged(QTreeWidgetItem* item);
    void FileSelectionChanged();
    void LoadLineList(const QString& nativePath, int start);
    void RecentSelected(int index);
    void Ok();
    void Cancel();
    void FileListDoubleClicked();
    void Hear();
    void OpenEditor();
    void Print();
    void Copy();
    void ChooseFont(QWidget* list);
    void ApplyFonts();
    QString BaseNative() const;
    std::string SoundNameOf(const QString& nativePath) const;
    // A file's name in the recent list: relative to the folder above the root.
    std::string RecentName(const QString& nativePath) const;

    std::string recentListFile_ = "bgi7\\letzten.txt";
    std::vector<std::string> recentEntries_;
    std::string baseFolder_ = "Material\\";
    std::string subFolder_;
    std::string secondRoot_;
    std::string acceptedExtensions_ = ".txt;.fin";
    QString shownFile_;
    std::vector<std::string> selectedFiles_;
    int startLine_ = -1;
    int tag_ = 0;
    bool fileChangeAttached_ = true;
    bool treeChangeAttached_ = true;

    std::unique_ptr<TWAV> sounds_;
    std::unique_ptr<Tfilm> film1_;
    QComboBox* recent_ = nullptr;
    FolderTree* tree_ = nullptr;
    FileList* files_ = nullptr;
    LineList* lines_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* editorButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QAction *okAction_ = nullptr, *cancelAction_ = nullptr, *editorAction_ = nullptr;
    QAction *printAction_ = nullptr, *copyAction_ = nullptr, *hearAction_ = nullptr;
};
