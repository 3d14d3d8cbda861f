#pragma once
// The dictation editor window: a text area for one dictation (plain or rich text, one sentence
// a line, "¶" sentence ends, gaps between "·" markers in red), its files, the recent-files list,
// menus, toolbar, ruler and status bar. Created once, shown modally many times; closing hides it.
// Texts and paths are Windows-1252 system paths as everywhere in the program.
#include "EditorCommands.h"
#include "RecentFiles.h"

#include <QMainWindow>
#include <QRect>
#include <QString>
#include <QStringList>
#include <limits>
#include <string>
#include <vector>

class EditorRuler;
class FormatTools;
class QAction;
class QCheckBox;
class QComboBox;
class QEventLoop;
class QFileDialog;
class QLabel;
class QMenu;
class QMimeData;
class QProcess;
class QToolBar;
class RichEdit;

class TForm_richedit : public QMainWindow {
    Q_OBJECT
  public:
    static constexpr const char* NewFileName = "Unbenannt";
    static constexpr const char* SampleSentence =
        "Egon und Anton tragen einen schweren Schranki\xB6";

    explicit TForm_richedit(QWidget* parent = nullptr);
    ~TForm_richedit() override;

    // Set by callers before showing.
    std::string fileToOpen = "Diktat 1.txt"; // relative names against the working folder
    std::string dialogSubFolder;             // below the program folder
    std::string dialogFilter;                // "description|pattern|description|pattern..."
    std::string soundRoot = "Sounds\\";
    std::string templateFile; // programFolder + "intern\formatvorlage.xml"
    std::string printCaption; // the print options' caption: the text's name
    QProcess* recorderProcess = nullptr;
    QRect monitorRect; // the monitor nearest to the mouse pointer at creation

    void SetCommands(EditorCommands commands) { commands_ = std::move(commands); }
    // The text area's font, set at showing; the size shrinks until the sample sentence fits.
    void SetTextFont(const QString& family, int points);
    // The trainer's hand-over: the lines as paragraphs, shown unless a file is opened.
    void SetTextLines(const std::vector<std::string>& lines);
    // The program's first argument (read from the command line at creation); tests set it.
    void SetStartArgument(const std::string& file) { startArgument_ = file; }

    // FormShow without waiting; ShowModal returns when the window is hidden again.
    void Show();
    void ShowModal();

    const std::string& currentFile() const { return currentFile_; }
    RichEdit* TextArea() const { return editor_; } // for the sound, spelling and print tools
    const std::vector<std::string>& RecentEntries() const { return recent_.Entries(); }
    QString StatusPanelText(int panel) const; // 0 to 2
    bool SentenceEndVisible() const;          // "Satzende sichtbar"
    // The file dialogs, made at their first use.
    QFileDialog* OpenDialog();
    QFileDialog* SaveDialog();

    void SetFileName(const std::string& name);
    // True when the command that asked may go on: not modified, "Nein", or saved after "Ja".
    bool AskSaveChanges();
    void FileNew();
    void FileOpen();
    // False, nothing changed and said so, when the file exists but cannot be read.
    bool OpenTextFile(const std::string& file, bool addToRecent);
    bool AddRecentFile(const std::string& path);
    bool FileSave();
    bool FileSaveAs();
    void FileExit();
    void ShowModifiedState();
    void ShowCaretPosition();
    void MarkGapText();
    void FitEditorWidth();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // TForm_richedit.cpp: layout, typing and gap colours.
    void SelectionChange();
    void CentreEditor();
    void SatzenterClick();
    void UmbruchClick();
    void EditPaste();
    void ShowIndents();
    void NoteChange(int position, int removed, int added);
    // TForm_richeditFiles.cpp: dialogs, files and the recent list.
    void PrepareDialogs();
    void PlaceDialog(QFileDialog* dialog) const;
    void RebuildRecentMenu();
    void ChooseRecent(const std::string& path);
    bool SaveText(const std::string& name);
    bool DropFiles(const QMimeData* data);
    // TForm_richeditActions.cpp: actions, menus, toolbars.
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void ShowFormatState();
    void ApplyFormat();
    void UpdateActions();
    // TForm_richeditStatus.cpp: the status panels.
    void CreateStatusBar();
    // TForm_richeditHooks.cpp: the sound, spelling, printing and help commands.
    void ConnectCommands();
    void ShowHelpPage();
    bool RecorderMayClose() const;
    void CloseRecorder();

    std::string currentFile_;
    std::string startArgument_;
    bool shownBefore_ = false;
    bool showingFormat_ = false;
    bool typing_ = false; // a key sent on to the text area by the key handler
    bool colouring_ = false;
    bool currentFileExists_ = false;
    int gapMarkers_ = -1; // gap markers at the last colouring; -1 colours the whole text
    int changedFrom_ = std::numeric_limits<int>::max(); // the span changed since then
    int changedTo_ = -1;
    QString textFamily_ = "RUDEV";
    int textPoints_ = 20;
    int creationTextWidth_ = 0; // the text area's client width as laid out at creation
    int editorViewportWidth_ = 0;
    EditorCommands commands_;
    RecentFiles recent_;
    QEventLoop* modalLoop_ = nullptr;

    RichEdit* editor_ = nullptr;
    EditorRuler* ruler_ = nullptr;
    FormatTools* formatTools_ = nullptr;
    QWidget* leftFiller_ = nullptr;
    QWidget* rightFiller_ = nullptr;
    QLabel* panels_[3] = {};
    QFileDialog* openDialog_ = nullptr;
    QFileDialog* saveDialog_ = nullptr;
    QCheckBox* readOnlyBox_ = nullptr;
    QString dialogFolder_;
    QStringList dialogFilters_;
    QMenu* fileMenu_ = nullptr;
    QMenu* formatMenu_ = nullptr;
    QMenu* popupMenu_ = nullptr;
    QAction* recentSeparator_ = nullptr;
    std::vector<QAction*> recentActions_;
    QToolBar* formatBar_ = nullptr;
    QComboBox* fontNameBox_ = nullptr;
    QComboBox* fontSizeBox_ = nullptr;

    struct Actions {
        QAction *fileNew, *fileOpen, *filePrint, *printOptions, *fileSave, *fileSaveAs;
        QAction *makeSoundFolder, *testSounds, *fileExit;
        QAction *editUndo, *selectAll, *editCut, *editCopy, *editPaste;
        QAction *saveAsAscii, *loadFromAscii, *underscoreMarksGap, *sentenceEnd, *wordWrap;
        QAction *help, *recordSound, *playLine, *spellCheck, *escape, *stopSound;
        QAction *bold, *italic, *underline, *alignLeft, *alignCentre, *alignRight, *bullets;
    } a_{};
};
