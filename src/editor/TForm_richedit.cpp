#include "TForm_richedit.h"

#include "CodePage.h"
#include "EditorRuler.h"
#include "FileLayer.h"
#include "FormatTools.h"
#include "GapText.h"
#include "ParagraphIndents.h"
#include "ProgramPaths.h"
#include "RichEdit.h"
#include "TextParsing.h"

#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextList>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kMargin = 12;       // the formatting rectangle's distance from both edges
constexpr int kFillerAtStart = 1; // the left filler's width at creation
const QColor kSkyBlue(166, 202, 240);
const QColor kGapRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
constexpr QChar kSentenceEnd(0x00B6);
constexpr QChar kGapMarker(0x00B7);

QString Q(const std::string& text) {
    return FromWindows1252(text);
}

// "Textdateien|*.txt;*.asc|Rich Text|*.rtf" as Qt's name filters, one per description.
QStringList NameFilters(const std::string& filter) {
    std::vector<std::string> parts;
    SplitText(filter, "|", parts, false);
    QStringList filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        filters << Q(parts[i]) + " (" + Q(parts[i + 1]).replace(';', ' ') + ")";
    return filters;
}

// A full system path for a file named relative to the working folder.
std::string FullPath(const std::string& file) {
    if (file.empty() || file == TForm_richedit::NewFileName)
        return file;
    return SystemPath(QFileInfo(NativePath(file)).absoluteFilePath());
}

// Ja / Nein / Abbrechen, whatever translation the program loaded.
QMessageBox::StandardButton AskYesNoCancel(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Yes)->setText("Ja");
    box.button(QMessageBox::No)->setText("Nein");
    box.button(QMessageBox::Cancel)->setText("Abbrechen");
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

TForm_richedit::TForm_richedit(QWidget* parent) : QMainWindow(parent) {
    // FormCreate
    setObjectName("TForm_richedit");
    editor_ = new RichEdit;
    editor_->setObjectName("Editor");
    editor_->setFont(QFont("Courier New"));
    QPalette palette = editor_->palette();
    palette.setColor(QPalette::Base, kSkyBlue);
    palette.setColor(QPalette::Text, kBlack);
    editor_->setPalette(palette);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor_->setTabChangesFocus(false);
    editor_->document()->setDocumentMargin(kMargin);
    editor_->installEventFilter(this);
    editor_->viewport()->installEventFilter(this);
    editor_->viewport()->setAcceptDrops(true);

    ruler_ = new EditorRuler;
    ruler_->setObjectName("Ruler");
    leftFiller_ = new QWidget;
    leftFiller_->setObjectName("P_left");
    rightFiller_ = new QWidget;
    rightFiller_->setObjectName("P_right");
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(ruler_);
    column->addWidget(editor_, 1);
    auto* central = new QWidget;
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(leftFiller_);
    row->addLayout(column);
    row->addWidget(rightFiller_, 1);
    setCentralWidget(central);

    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
    CreateDialogs();
    // Only the window's own handlers: the format tools may add theirs.
    editor_->handlers().change = [this] { MarkGapText(); };
    editor_->handlers().selectionChange = [this] { SelectionChange(); };
    formatTools_ = new FormatTools(editor_, this);
    formatTools_->FillMenu(formatMenu_);
    formatTools_->SetWordColourFile(ProgramFolder() + "intern\\wortfarben.txt");
    connect(editor_, &QTextEdit::copyAvailable, this, [this] { UpdateActions(); });
    connect(editor_, &QTextEdit::undoAvailable, this, [this] { UpdateActions(); });
    connect(editor_, &QTextEdit::textChanged, this, [this] { UpdateActions(); });
    connect(editor_->document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) { NoteChange(position, removed, added); });
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateActions(); });
    connect(ruler_, &EditorRuler::IndentsChanged, this,
            [this](double first, double left, double right) {
                ApplyParagraphIndents(*editor_, {first, left, right});
                SelectionChange();
            });

    // 1, 2
    SetFileName(NewFileName);
    // 3
    SelectionChange();
    // 4
    templateFile = ProgramFolder() + "intern\\formatvorlage.xml";
    // 5
    recent_.Load(ProgramFolder() + "Filemenu.txt");
    RebuildRecentMenu();
    // 6
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    monitorRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    setGeometry(monitorRect);
    leftFiller_->setFixedWidth(kFillerAtStart);
    creationTextWidth_ = std::max(1, monitorRect.width() - 2 * kFillerAtStart - 2 * kMargin -
                                         2 * editor_->frameWidth() -
                                         editor_->verticalScrollBar()->sizeHint().width());
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        startArgument_ = SystemPath(arguments.at(1));
    UpdateActions();
}

TForm_richedit::~TForm_richedit() = default;

void TForm_richedit::CreateActions() {
    auto make = [this](const char* name, const QString& text, const QKeySequence& key = {},
                       const QString& hint = {}) {
        auto* action = new QAction(text, this);
        action->setObjectName(name);
        if (!key.isEmpty())
            action->setShortcut(key);
        action->setStatusTip(hint);
        return action;
    };
    auto check = [&](const char* name, const QString& text, bool on) {
        QAction* action = make(name, text);
        action->setCheckable(true);
        action->setChecked(on);
        return action;
    };
    a_.fileNew = make("FileNew", "&Neu", QKeySequence("Ctrl+N"), "Einen neuen Text beginnen");
    a_.fileOpen = make("FileOpen",
                       "&\xC3\x96"
                       "ffnen...",
                       QKeySequence("Ctrl+O"), "Einen gespeicherten Text laden");
    a_.filePrint = make("FilePrint", "&Drucken", {}, "Den Text drucken");
    a_.printOptions = make("PrintOptions", "Druckzusatzeinstellungen");
    a_.fileSave = make("FileSave", "&Speichern", QKeySequence("Ctrl+S"), "Den Text speichern");
    a_.fileSaveAs =
        make("FileSaveAs", "Speichern &unter...", {}, "Den Text unter einem neuen Namen speichern");
    a_.makeSoundFolder = make("MakeSoundFolder", "Soundordner erstellen");
    a_.testSounds = make("TestSounds", "Sounds testen", {}, "Die Aufnahmen des Textes abspielen");
    a_.fileExit = make("FileExit", "&Beenden", QKeySequence("Alt+X"),
                       "Den Editor schlie\xC3\x9f"
                       "en");
    a_.editUndo = make("EditUndo",
                       "&R\xC3\xBC"
                       "ckg\xC3\xA4ngig",
                       QKeySequence("Ctrl+Z"));
    a_.selectAll = make("SelectAll", "Alles markieren", QKeySequence("Ctrl+A"));
    a_.editCut = make("EditCut", "&Ausschneiden", QKeySequence("Ctrl+X"));
    a_.editCopy = make("EditCopy", "&Kopieren", QKeySequence("Ctrl+C"));
    a_.editPaste = make("EditPaste", "&Einf\xC3\xBCgen", QKeySequence("Ctrl+V"));
    a_.saveAsAscii = check("M_saveasAsciicode", "Asciicode abspeichern", false);
    a_.loadFromAscii = check("M_loadfromascii", "Asciicode laden", false);
    a_.underscoreMarksGap = check("M_Unterstrichmarkiert",
                                  "Unterstrich markiert L\xC3\xBC"
                                  "ckentext",
                                  false);
    a_.sentenceEnd = check("M_Satzenter", "Satzende sichtbar", true);
    a_.wordWrap = check("M_umbruch", "Zeilenumbruch automatisch", true);
    a_.help = make("AllgemeineszurBedienung1", "Allgemeines zur Bedienung");
    a_.recordSound = make("RecordSound", "Sound aufnehmen");
    a_.playLine = make("PlayLine", "Sound dieser Zeile abspielen", QKeySequence(Qt::Key_F4));
    a_.spellCheck = make("SpellCheck", "Rechtschreibpr\xC3\xBC"
                                       "fung");
    a_.escape = make("CloseByEscape",
                     "Schlie\xC3\x9f"
                     "en",
                     QKeySequence(Qt::Key_Escape));
    a_.stopSound = make("StopSound", "Sound anhalten", QKeySequence(Qt::Key_F5));
    a_.bold = check("Bold", "Fett", false);
    a_.italic = check("Italic", "Kursiv", false);
    a_.underline = check("Underline", "Unterstrichen", false);
    a_.alignLeft = check("AlignLeft", "Linksb\xC3\xBCndig", true);
    a_.alignCentre = check("AlignCentre", "Zentriert", false);
    a_.alignRight = check("AlignRight", "Rechtsb\xC3\xBCndig", false);
    a_.bullets = check("Bullets", "Aufz\xC3\xA4hlung", false);
    auto* alignment = new QActionGroup(this);
    for (QAction* action : {a_.alignLeft, a_.alignCentre, a_.alignRight})
        alignment->addAction(action);
    // Escape, F4 and F5 work wherever the focus is in the window.
    addAction(a_.escape);
    addAction(a_.stopSound);
    addAction(a_.playLine);

    connect(a_.fileNew, &QAction::triggered, this, [this] { FileNew(); });
    connect(a_.fileOpen, &QAction::triggered, this, [this] { FileOpen(); });
    connect(a_.filePrint, &QAction::triggered, this, [this] { RunCommand(commands_.printText); });
    connect(a_.printOptions, &QAction::triggered, this,
            [this] { RunCommand(commands_.printOptions); });
    connect(a_.fileSave, &QAction::triggered, this, [this] { FileSave(); });
    connect(a_.fileSaveAs, &QAction::triggered, this, [this] { FileSaveAs(); });
    connect(a_.makeSoundFolder, &QAction::triggered, this,
            [this] { RunCommand(commands_.makeSoundFolder); });
    connect(a_.testSounds, &QAction::triggered, this, [this] { RunCommand(commands_.testSounds); });
    connect(a_.fileExit, &QAction::triggered, this, [this] { FileExit(); });
    connect(a_.editUndo, &QAction::triggered, editor_, &QTextEdit::undo);
    connect(a_.selectAll, &QAction::triggered, editor_, &QTextEdit::selectAll);
    connect(a_.editCut, &QAction::triggered, editor_, &QTextEdit::cut);
    connect(a_.editCopy, &QAction::triggered, editor_, &QTextEdit::copy);
    connect(a_.editPaste, &QAction::triggered, this, [this] { EditPaste(); });
    connect(a_.sentenceEnd, &QAction::triggered, this, [this] { SatzenterClick(); });
    connect(a_.wordWrap, &QAction::triggered, this, [this] { UmbruchClick(); });
    connect(a_.help, &QAction::triggered, this, [this] { RunCommand(commands_.showHelp); });
    connect(a_.recordSound, &QAction::triggered, this,
            [this] { RunCommand(commands_.recordSound); });
    connect(a_.playLine, &QAction::triggered, this, [this] { RunCommand(commands_.playLine); });
    connect(a_.spellCheck, &QAction::triggered, this, [this] { RunCommand(commands_.spellCheck); });
    connect(a_.escape, &QAction::triggered, this, [this] {
        RunCommand(commands_.stopSound);
        close();
    });
    connect(a_.stopSound, &QAction::triggered, this, [this] { RunCommand(commands_.stopSound); });
    for (QAction* action : {a_.bold, a_.italic, a_.underline, a_.alignLeft, a_.alignCentre,
                            a_.alignRight, a_.bullets})
        connect(action, &QAction::triggered, this, [this] { ApplyFormat(); });
}

void TForm_richedit::CreateMenus() {
    fileMenu_ = menuBar()->addMenu("&Datei");
    fileMenu_->addAction(a_.fileNew);
    fileMenu_->addAction(a_.fileOpen);
    fileMenu_->addAction(a_.filePrint);
    fileMenu_->addAction(a_.printOptions);
    fileMenu_->addAction(a_.fileSave);
    fileMenu_->addAction(a_.fileSaveAs);
    fileMenu_->addSeparator();
    fileMenu_->addAction(a_.makeSoundFolder);
    fileMenu_->addAction(a_.testSounds);
    recentSeparator_ = fileMenu_->addSeparator(); // the recent entries go before it
    fileMenu_->addAction(a_.fileExit);

    QMenu* edit = menuBar()->addMenu("&Bearbeiten");
    edit->addAction(a_.editUndo);
    edit->addAction(a_.selectAll);
    edit->addSeparator();
    edit->addAction(a_.editCut);
    edit->addAction(a_.editCopy);
    edit->addAction(a_.editPaste);

    formatMenu_ = menuBar()->addMenu("Formate");
    formatMenu_->menuAction()->setVisible(false);

    QMenu* settings = menuBar()->addMenu("Einstellungen");
    for (QAction* action :
         {a_.saveAsAscii, a_.loadFromAscii, a_.underscoreMarksGap, a_.sentenceEnd, a_.wordWrap})
        settings->addAction(action);

    QMenu* help = menuBar()->addMenu("&Hilfe");
    help->addAction(a_.help);

    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName("PopupMenu1");
    popupMenu_->addAction(a_.recordSound);
    popupMenu_->addAction(a_.playLine);
    popupMenu_->addAction(a_.spellCheck);
    editor_->SetPopupMenu(popupMenu_);
}

void TForm_richedit::CreateToolBars() {
    QToolBar* standard = addToolBar("StandardToolBar");
    standard->setObjectName("StandardToolBar");
    standard->setMovable(false);
    standard->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* action : {a_.fileNew, a_.fileOpen, a_.editCut, a_.editCopy, a_.editPaste,
                            a_.editUndo, a_.filePrint, a_.fileSave, a_.testSounds})
        standard->addAction(action);

    // The formatting controls exist for the templates but are not shown.
    formatBar_ = addToolBar("FormatToolBar");
    formatBar_->setObjectName("FormatToolBar");
    fontNameBox_ = new QComboBox;
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    fontNameBox_->addItems(families);
    fontSizeBox_ = new QComboBox;
    fontSizeBox_->setEditable(true);
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        fontSizeBox_->addItem(QString::number(size));
    formatBar_->addWidget(fontNameBox_);
    formatBar_->addWidget(fontSizeBox_);
    for (QAction* action : {a_.bold, a_.italic, a_.underline, a_.alignLeft, a_.alignCentre,
                            a_.alignRight, a_.bullets})
        formatBar_->addAction(action);
    formatBar_->hide();
    connect(fontNameBox_, &QComboBox::textActivated, this, [this] { ApplyFormat(); });
    connect(fontSizeBox_, &QComboBox::textActivated, this, [this] { ApplyFormat(); });
}

void TForm_richedit::CreateStatusBar() {
    const int widths[3] = {160, 120, 50};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel;
        panels_[i]->setObjectName(QString("StatusPanel%1").arg(i + 1));
        panels_[i]->setFixedWidth(widths[i]);
        if (i == 1)
            panels_[i]->setAlignment(Qt::AlignCenter);
        // Normal (not permanent) widgets: a hint covers the whole bar, no hint shows them again.
        statusBar()->addWidget(panels_[i]);
    }
}

void TForm_richedit::CreateDialogs() {
    openDialog_ = new QFileDialog(this, "\xC3\x96"
                                        "ffnen");
    openDialog_->setObjectName("OpenDialog");
    openDialog_->setOption(QFileDialog::DontUseNativeDialog);
    openDialog_->setAcceptMode(QFileDialog::AcceptOpen);
    openDialog_->setFileMode(QFileDialog::ExistingFile);
    readOnlyBox_ = new QCheckBox("Schreibgesch\xC3\xBCtzt \xC3\xB6"
                                 "ffnen",
                                 openDialog_);
    readOnlyBox_->setObjectName("ReadOnlyBox");
    if (auto* grid = qobject_cast<QGridLayout*>(openDialog_->layout()))
        grid->addWidget(readOnlyBox_, grid->rowCount(), 0, 1, -1);

    saveDialog_ = new QFileDialog(this, "Speichern unter");
    saveDialog_->setObjectName("SaveDialog");
    saveDialog_->setOption(QFileDialog::DontUseNativeDialog);
    saveDialog_->setOption(QFileDialog::DontConfirmOverwrite); // asked with Ja / Nein / Abbrechen
    saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
    saveDialog_->setFileMode(QFileDialog::AnyFile);
    for (QFileDialog* dialog : {openDialog_, saveDialog_})
        dialog->setDirectory(NativePath(ProgramFolder()));
}

void TForm_richedit::SetTextFont(const QString& family, int points) {
    textFamily_ = family;
    textPoints_ = std::max(1, points);
}

void TForm_richedit::SetTextLines(const std::vector<std::string>& lines) {
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + Q(lines[i]);
    editor_->setPlainText(text);
}

void TForm_richedit::Show() {
    // FormShow: 1, 2
    QFont font(textFamily_);
    font.setPointSize(textPoints_);
    editor_->setFont(font);
    editor_->setTextColor(kBlack);
    FitEditorWidth();
    // 3
    const QString folder = NativePath(ProgramFolder() + dialogSubFolder);
    const QStringList filters = NameFilters(dialogFilter);
    for (QFileDialog* dialog : {openDialog_, saveDialog_}) {
        dialog->setDirectory(folder);
        if (!filters.isEmpty())
            dialog->setNameFilters(filters);
    }
    ShowCaretPosition();
    setAcceptDrops(true);
    // 4 (a text handed over without a file is "Unbenannt", not nameless)
    SetFileName(fileToOpen.empty() ? std::string(NewFileName) : fileToOpen);
    if (FileExistsSafe(templateFile))
        formatTools_->LoadTemplates(templateFile);
    // 5
    MarkGapText();
    editor_->setFocus();
    // 6: the first argument only at the first showing, so that later showings keep the words
    // the trainer hands over.
    const bool first = !shownBefore_;
    shownBefore_ = true;
    if (first && !startArgument_.empty() && FileExistsSafe(startArgument_))
        OpenTextFile(startArgument_, true);
    else if (!fileToOpen.empty() && FileExistsSafe(fileToOpen))
        OpenTextFile(fileToOpen, true);
    // 7
    editor_->document()->setDefaultFont(editor_->font());
    ShowFormatState();
    editor_->document()->clearUndoRedoStacks(); // the caller's text and its colours
    editor_->document()->setModified(false);
    ShowModifiedState();
    UpdateActions();
    move(monitorRect.topLeft());
    show();
    CentreEditor();
}

void TForm_richedit::ShowModal() {
    setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    modalLoop_ = &loop;
    if (isVisible())
        loop.exec();
    modalLoop_ = nullptr;
}

void TForm_richedit::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    if (modalLoop_)
        modalLoop_->quit();
}

void TForm_richedit::FitEditorWidth() {
    QFont font = editor_->font();
    auto width = [&font] {
        return static_cast<int>(
            std::ceil(QFontMetricsF(font).horizontalAdvance(Q(SampleSentence))));
    };
    int w = width();
    while (w > creationTextWidth_ && font.pointSize() > 1) {
        font.setPointSize(font.pointSize() - 1);
        w = width();
    }
    editor_->setFont(font);
    // One pixel beyond the sample for the caret at the line's end.
    editorViewportWidth_ = w + 1 + 2 * kMargin;
    const int total = editorViewportWidth_ + 2 * editor_->frameWidth() +
                      editor_->verticalScrollBar()->sizeHint().width();
    editor_->setFixedWidth(total);
    ruler_->setFixedWidth(total);
    CentreEditor();
}

void TForm_richedit::CentreEditor() {
    if (!editorViewportWidth_)
        return;
    const int client = centralWidget()->width();
    leftFiller_->setFixedWidth(std::max(0, (client - editor_->width()) / 2));
}

void TForm_richedit::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    CentreEditor();
    ShowIndents();
}

QString TForm_richedit::StatusPanelText(int panel) const {
    return panel >= 0 && panel < 3 ? panels_[panel]->text() : QString();
}

bool TForm_richedit::SentenceEndVisible() const {
    return a_.sentenceEnd->isChecked();
}

void TForm_richedit::SetFileName(const std::string& name) {
    currentFile_ = name;
    // Looked up here and after saving, not at every key.
    currentFileExists_ = name != NewFileName && FileExistsSafe(name);
    const std::string shown = RelativePath(ProgramFolder(), name);
    setWindowTitle(QString("%1 - %2").arg(Q(shown), QApplication::applicationDisplayName()));
    printCaption = shown;
    UpdateActions();
}

bool TForm_richedit::AskSaveChanges() {
    if (!editor_->document()->isModified())
        return true;
    switch (
        AskYesNoCancel(this, QString("\xC3\x84nderungen speichern to %1?").arg(Q(currentFile_)))) {
    case QMessageBox::Yes:
        return FileSave(); // a failed or cancelled save keeps the text: the command stops
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void TForm_richedit::FileNew() {
    if (!AskSaveChanges())
        return;
    SetFileName(NewFileName);
    editor_->clear();
    editor_->document()->clearUndoRedoStacks();
    editor_->setReadOnly(false);
    editor_->document()->setModified(false);
    ShowModifiedState();
}

void TForm_richedit::FileOpen() {
    if (!AskSaveChanges())
        return;
    if (openDialog_->exec() != QDialog::Accepted || openDialog_->selectedFiles().isEmpty())
        return;
    const bool readOnly = readOnlyBox_->isChecked();
    if (OpenTextFile(SystemPath(openDialog_->selectedFiles().first()), true))
        editor_->setReadOnly(readOnly);
}

bool TForm_richedit::OpenTextFile(const std::string& file, bool addToRecent) {
    const std::string full = FullPath(file);
    if (FileExistsSafe(full)) {
        const bool loaded = editor_->LoadFile(full);
        if (const QString notice = editor_->LoadNotice(loaded); !notice.isEmpty())
            QMessageBox::warning(this, QApplication::applicationDisplayName(), notice.arg(Q(full)));
        if (!loaded)
            return false;
    } else {
        editor_->clear();
    }
    if (a_.loadFromAscii->isChecked()) {
        std::string text = ToWindows1252(editor_->toPlainText());
        DosToWindows(text, false);
        editor_->setPlainText(Q(text));
    }
    SetFileName(full);
    editor_->setFocus();
    editor_->document()->clearUndoRedoStacks(); // undo would take back the gap colours only
    editor_->document()->setModified(false);
    ShowModifiedState();
    if (addToRecent)
        AddRecentFile(full);
    return true;
}

bool TForm_richedit::AddRecentFile(const std::string& path) {
    if (!recent_.Add(path))
        return false;
    RebuildRecentMenu();
    return true;
}

void TForm_richedit::RebuildRecentMenu() {
    for (QAction* action : recentActions_)
        delete action;
    recentActions_.clear();
    for (const std::string& path : recent_.Entries()) {
        QString name = QFileInfo(NativePath(path)).fileName();
        auto* action = new QAction(name.replace('&', "&&"), this);
        action->setData(Q(path));
        action->setStatusTip(Q(path));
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
    if (editor_->SaveByExtension(name))
        return true;
    QMessageBox::warning(this, QApplication::applicationDisplayName(),
                         QString("Der Text konnte nicht gespeichert werden: %1").arg(Q(name)));
    return false;
}

bool TForm_richedit::FileSave() {
    if (currentFile_ != NewFileName && FileExistsSafe(currentFile_)) {
        if (!SaveText(currentFile_))
            return false;
        editor_->document()->setModified(false);
        ShowModifiedState();
        currentFileExists_ = true;
        UpdateActions();
        return true;
    }
    return FileSaveAs();
}

bool TForm_richedit::FileSaveAs() {
    if (currentFile_ != NewFileName && !currentFile_.empty())
        saveDialog_->selectFile(QFileInfo(NativePath(currentFile_)).fileName());
    if (saveDialog_->exec() != QDialog::Accepted || saveDialog_->selectedFiles().isEmpty())
        return false;
    const QString chosen = saveDialog_->selectedFiles().first();
    std::string name = SystemPath(chosen);
    if (QFileInfo(chosen).suffix().isEmpty()) {
        const int index = static_cast<int>(saveDialog_->nameFilters().indexOf(
                              saveDialog_->selectedNameFilter())) +
                          1;
        name += FilterExtension(dialogFilter, index);
    }
    if (FileExistsSafe(name) && AskYesNoCancel(this, QString("\xC3\x9c"
                                                             "berschreiben %1")
                                                         .arg(Q(name))) != QMessageBox::Yes)
        return false;
    if (!SaveText(name))
        return false;
    SetFileName(name);
    editor_->document()->setModified(false);
    ShowModifiedState();
    return true;
}

void TForm_richedit::FileExit() {
    close();
}

void TForm_richedit::closeEvent(QCloseEvent* event) {
    // FormCloseQuery
    if (!AskSaveChanges()) {
        event->ignore();
        return;
    }
    // FormClose
    RunCommand(commands_.closeRecorder);
    recorderProcess = nullptr;
    event->accept();
    formatTools_->SaveTemplates(templateFile);
    editor_->clear();
    editor_->setReadOnly(false);
    editor_->document()->setModified(false);
    ShowModifiedState();
    (void)recent_.Save(ProgramFolder() + "Filemenu.txt"); // a failure is ignored
}

void TForm_richedit::ShowModifiedState() {
    QString state;
    if (editor_->document()->isModified())
        state = "ge\xC3\xA4ndert";
    else
        state = editor_->document()->isEmpty() ? "neu" : "gespeichert";
    panels_[1]->setText(state);
}

void TForm_richedit::ShowCaretPosition() {
    const int position = editor_->textCursor().position();
    const int line = editor_->LineOfChar(position);
    const int column = position - std::max(0, editor_->LineStart(line));
    panels_[0]->setText(QString::asprintf("Zeile: %3d   Position: %3d", line + 1, column + 1));
}

void TForm_richedit::MarkGapText() {
    ShowModifiedState();
    QTextDocument* doc = editor_->document();
    const std::vector<int> markers = GapMarkers(doc->toPlainText());
    const int count = static_cast<int>(markers.size());
    // With as many markers as before, every marker outside the changed span keeps its parity and
    // the text there its colour: only the ranges touching the span are looked at.
    const bool whole = count != gapMarkers_;
    const int from = changedFrom_, to = changedTo_;
    gapMarkers_ = count;
    changedFrom_ = std::numeric_limits<int>::max();
    changedTo_ = -1;
    if (count == 0 || (!whole && from > to))
        return;
    std::vector<ColourRange> ranges = GapRanges(markers, doc->characterCount() - 1);
    if (!whole)
        std::erase_if(ranges, [&](const ColourRange& r) { return r.start > to || r.end < from; });
    editor_->BeginBulkUpdate(); // detaches this handler too
    colouring_ = true;
    const bool modified = doc->isModified();
    ApplyColours(*doc, ranges);
    doc->setModified(modified); // colouring is no change of the text
    colouring_ = false;
    editor_->EndBulkUpdate();
}

void TForm_richedit::NoteChange(int position, int removed, int added) {
    if (colouring_)
        return;
    if (changedTo_ >= position)
        changedTo_ += added - removed;
    changedFrom_ = std::min(changedFrom_, position);
    changedTo_ = std::max(changedTo_, position + added);
}

void TForm_richedit::SatzenterClick() {
    QTextDocument* doc = editor_->document();
    const QString text = doc->toPlainText();
    const QColor colour = a_.sentenceEnd->isChecked() ? kBlack : kSkyBlue;
    std::vector<ColourRange> marks;
    for (int i = text.indexOf(kSentenceEnd); i >= 0; i = text.indexOf(kSentenceEnd, i + 1))
        marks.push_back({i, i + 1, colour});
    editor_->BeginBulkUpdate();
    const bool modified = doc->isModified();
    ApplyColours(*doc, marks);
    doc->setModified(modified);
    editor_->EndBulkUpdate();
}

void TForm_richedit::UmbruchClick() {
    editor_->setLineWrapMode(a_.wordWrap->isChecked() ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TForm_richedit::EditPaste() {
    if (editor_->isReadOnly())
        return;
    // The paste, the trimmed line and the gap colours are one undo step.
    QTextCursor step(editor_->document());
    step.beginEditBlock();
    const int before = editor_->textCursor().selectionStart();
    editor_->PasteTrimmed();
    const int after = editor_->textCursor().position();
    NoteChange(std::min(before, after), 0, std::abs(after - before) + 1);
    MarkGapText();
    step.endEditBlock();
}

void TForm_richedit::SelectionChange() {
    ShowCaretPosition();
    ShowIndents();
    ShowFormatState();
}

void TForm_richedit::ShowIndents() {
    if (!editor_)
        return;
    const ParagraphIndents indents = CaretParagraphIndents(*editor_);
    ruler_->ShowIndents(indents.first, indents.left, indents.right);
}

void TForm_richedit::ShowFormatState() {
    showingFormat_ = true;
    const QTextCharFormat format = editor_->currentCharFormat();
    const QFont font = format.font();
    a_.bold->setChecked(font.bold());
    a_.italic->setChecked(font.italic());
    a_.underline->setChecked(font.underline());
    fontNameBox_->setCurrentText(font.family());
    fontSizeBox_->setCurrentText(QString::number(std::lround(font.pointSizeF())));
    const Qt::Alignment alignment = editor_->alignment();
    (alignment & Qt::AlignHCenter ? a_.alignCentre
     : alignment & Qt::AlignRight ? a_.alignRight
                                  : a_.alignLeft)
        ->setChecked(true);
    a_.bullets->setChecked(editor_->textCursor().currentList() != nullptr);
    showingFormat_ = false;
}

void TForm_richedit::ApplyFormat() {
    if (showingFormat_)
        return;
    QTextCharFormat format;
    format.setFontWeight(a_.bold->isChecked() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(a_.italic->isChecked());
    format.setFontUnderline(a_.underline->isChecked());
    format.setFontFamilies({fontNameBox_->currentText()});
    if (const double size = fontSizeBox_->currentText().toDouble(); size > 0)
        format.setFontPointSize(size);
    editor_->mergeCurrentCharFormat(format);
    editor_->setAlignment(a_.alignCentre->isChecked()  ? Qt::AlignHCenter
                          : a_.alignRight->isChecked() ? Qt::AlignRight
                                                       : Qt::AlignLeft);
    QTextCursor cursor = editor_->textCursor();
    QTextList* list = cursor.currentList();
    if (a_.bullets->isChecked() && !list) {
        cursor.createList(QTextListFormat::ListDisc);
    } else if (!a_.bullets->isChecked() && list) {
        QTextBlockFormat block = cursor.blockFormat();
        list->remove(cursor.block());
        block.setIndent(0);
        block.setObjectIndex(-1);
        cursor.setBlockFormat(block);
    }
}

void TForm_richedit::UpdateActions() {
    if (!editor_ || !a_.editCut)
        return;
    const bool selection = editor_->textCursor().hasSelection();
    a_.editCut->setEnabled(selection && !editor_->isReadOnly());
    a_.editCopy->setEnabled(selection);
    a_.editUndo->setEnabled(editor_->document()->isUndoAvailable());
    a_.editPaste->setEnabled(editor_->canPaste());
    a_.testSounds->setEnabled(!editor_->document()->isEmpty() && currentFileExists_);
}

void TForm_richedit::dragEnterEvent(QDragEnterEvent* event) {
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

bool TForm_richedit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_->viewport()) {
        // Files dropped on the text are opened, not pasted in as their names.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (drag->mimeData()->hasUrls()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (DropFiles(drop->mimeData())) {
                drop->acceptProposedAction();
                return true;
            }
        }
        return false;
    }
    if (watched != editor_ || event->type() != QEvent::KeyPress)
        return false;
    // EditorKeyPress
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste)) {
        EditPaste();
        return true;
    }
    if (editor_->isReadOnly() || typing_)
        return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool underscore = key->text() == "_" && a_.underscoreMarksGap->isChecked();
    const bool mark = enter && a_.sentenceEnd->isChecked();
    // Where gap markers are (or come), the key and the colours it causes are one undo step;
    // otherwise undo would take back the colouring only, and it would come straight back.
    // Control keys (undo, select all ...) carry control characters as their text.
    const bool printable = !key->text().isEmpty() && key->text().at(0) >= QChar(0x20);
    const bool edits = printable || enter || key->key() == Qt::Key_Tab ||
                       key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                       key->matches(QKeySequence::Cut);
    const bool gaps = underscore || key->text().contains(kGapMarker) || (edits && gapMarkers_ > 0);
    if (!underscore && !mark && !gaps)
        return false;
    QTextCursor step(editor_->document());
    step.beginEditBlock();
    typing_ = true;
    const int before = editor_->textCursor().selectionStart();
    if (mark) {
        QKeyEvent sentenceEnd(QEvent::KeyPress, Qt::Key_paragraph, Qt::NoModifier,
                              QString(kSentenceEnd));
        QApplication::sendEvent(editor_, &sentenceEnd);
    }
    if (underscore) {
        QKeyEvent marker(QEvent::KeyPress, Qt::Key_periodcentered, key->modifiers(),
                         QString(kGapMarker));
        QApplication::sendEvent(editor_, &marker);
    } else {
        QApplication::sendEvent(editor_, key);
    }
    // The document tells its changes at the end of the step, too late to colour inside it.
    const int after = editor_->textCursor().position();
    NoteChange(std::min(before, after), 0, std::abs(after - before) + 1);
    MarkGapText();
    typing_ = false;
    step.endEditBlock();
    return true;
}
