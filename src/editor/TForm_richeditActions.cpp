// The editor window's actions, menus and toolbars, their enabling and the hidden format controls.
#include "TForm_richedit.h"

#include "FormatTools.h"
#include "RichEdit.h"

#include <QActionGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextList>
#include <QToolBar>
#include <cmath>

// CreateActions builds every action the window uses and fills the a_ pointers. CreateMenus,
// CreateToolBars and ConnectCommands read those pointers, so this runs before them.
void TForm_richedit::CreateActions() {
    // Each action is parented to the window, so Qt deletes it with the window. An empty key sets
    // no shortcut, and the hint is the status tip shown while the action is hovered.
    auto make = [this](const char* name, const QString& text, const QKeySequence& key = {},
                       const QString& hint = {}) {
        auto* action = new QAction(text, this);
        action->setObjectName(name);
        if (!key.isEmpty())
            action->setShortcut(key);
        action->setStatusTip(hint);
        return action;
    };
    // check builds on make, so these actions get no shortcut and no hint. They start checked or
    // unchecked as passed; the settings and the format buttons use it.
    auto check = [&](const char* name, const QString& text, bool on) {
        QAction* action = make(name, text);
        action->setCheckable(true);
        action->setChecked(on);
        return action;
    };
    a_.fileNew = make("FileNew", "&Neu", QKeySequence("Ctrl+N"), "Einen neuen Text beginnen");
    // Literals are split after a hex escape, because a following letter such as f or c is also a
    // hex digit and would otherwise extend the escape.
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
    // Of the five settings, only sentence end and word wrap start checked.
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
    // Left alignment starts checked, so one of the three exclusive alignment actions is on from
    // the start.
    a_.alignLeft = check("AlignLeft", "Linksb\xC3\xBCndig", true);
    a_.alignCentre = check("AlignCentre", "Zentriert", false);
    a_.alignRight = check("AlignRight", "Rechtsb\xC3\xBCndig", false);
    a_.bullets = check("Bullets", "Aufz\xC3\xA4hlung", false);
    // A QActionGroup is exclusive by default: checking one alignment unchecks the other two. This
    // lets ShowFormatState check only the one that applies.
    auto* alignment = new QActionGroup(this);
    for (QAction* action : {a_.alignLeft, a_.alignCentre, a_.alignRight})
        alignment->addAction(action);
    // Escape, F4 and F5 work wherever the focus is in the window.
    addAction(a_.escape);
    addAction(a_.stopSound);
    addAction(a_.playLine);

    // The lambdas drop the triggered signal's checked flag and ignore the bool that FileSave and
    // FileSaveAs return.
    connect(a_.fileNew, &QAction::triggered, this, [this] { FileNew(); });
    connect(a_.fileOpen, &QAction::triggered, this, [this] { FileOpen(); });
    connect(a_.fileSave, &QAction::triggered, this, [this] { FileSave(); });
    connect(a_.fileSaveAs, &QAction::triggered, this, [this] { FileSaveAs(); });
    connect(a_.fileExit, &QAction::triggered, this, [this] { FileExit(); });
    // Undo, select all, cut and copy go straight to the editor's own slots. Paste goes through the
    // window's EditPaste instead.
    connect(a_.editUndo, &QAction::triggered, editor_, &QTextEdit::undo);
    connect(a_.selectAll, &QAction::triggered, editor_, &QTextEdit::selectAll);
    connect(a_.editCut, &QAction::triggered, editor_, &QTextEdit::cut);
    connect(a_.editCopy, &QAction::triggered, editor_, &QTextEdit::copy);
    connect(a_.editPaste, &QAction::triggered, this, [this] { EditPaste(); });
    connect(a_.sentenceEnd, &QAction::triggered, this, [this] { SatzenterClick(); });
    connect(a_.wordWrap, &QAction::triggered, this, [this] { UmbruchClick(); });
    // All seven format actions call ApplyFormat, as do the two combo boxes. ApplyFormat reads
    // every control and applies the whole state, not just the one that changed.
    for (QAction* action : {a_.bold, a_.italic, a_.underline, a_.alignLeft, a_.alignCentre,
                            a_.alignRight, a_.bullets})
        connect(action, &QAction::triggered, this, [this] { ApplyFormat(); });
}

// One action can sit in several menus and toolbars and remains one object. Its enabled and checked
// state therefore shows the same everywhere, for example playLine in File, the popup and its F4
// key.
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
    fileMenu_->addAction(a_.recordSound);
    fileMenu_->addAction(a_.playLine);
    fileMenu_->addAction(a_.testSounds);
    // RebuildRecentMenu inserts in front of this separator, so the list can be rebuilt without
    // touching the entries around it.
    recentSeparator_ = fileMenu_->addSeparator(); // the recent entries go before it
    fileMenu_->addAction(a_.fileExit);

    QMenu* edit = menuBar()->addMenu("&Bearbeiten");
    edit->addAction(a_.editUndo);
    edit->addAction(a_.selectAll);
    edit->addSeparator();
    edit->addAction(a_.editCut);
    edit->addAction(a_.editCopy);
    edit->addAction(a_.editPaste);
    edit->addSeparator();
    edit->addAction(a_.spellCheck);

    // The format menu gets no actions here, and its menu bar entry is hidden.
    formatMenu_ = menuBar()->addMenu("Formate");
    formatMenu_->menuAction()->setVisible(false);

    QMenu* settings = menuBar()->addMenu("Einstellungen");
    for (QAction* action :
         {a_.saveAsAscii, a_.loadFromAscii, a_.underscoreMarksGap, a_.sentenceEnd, a_.wordWrap})
        settings->addAction(action);

    QMenu* help = menuBar()->addMenu("&Hilfe");
    help->addAction(a_.help);

    // The context menu shares its three actions with the File and Edit menus, so their enabled
    // state matches there. The editor receives it rather than the window.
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
    // Text-only buttons, since CreateActions gives no action an icon.
    standard->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* action : {a_.fileNew, a_.fileOpen, a_.editCut, a_.editCopy, a_.editPaste,
                            a_.editUndo, a_.filePrint, a_.fileSave, a_.testSounds})
        standard->addAction(action);

    // The formatting controls exist for the templates but are not shown.
    formatBar_ = addToolBar("FormatToolBar");
    formatBar_->setObjectName("FormatToolBar");
    fontNameBox_ = new QComboBox;
    // Font families are sorted ignoring case, so "arial" and "Arial" sort together.
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    fontNameBox_->addItems(families);
    fontSizeBox_ = new QComboBox;
    // Editable so any size can be typed. ApplyFormat ignores text that does not parse to a
    // positive number, e.g. "abc" gives 0 and leaves the size as it was.
    fontSizeBox_->setEditable(true);
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        fontSizeBox_->addItem(QString::number(size));
    formatBar_->addWidget(fontNameBox_);
    formatBar_->addWidget(fontSizeBox_);
    for (QAction* action : {a_.bold, a_.italic, a_.underline, a_.alignLeft, a_.alignCentre,
                            a_.alignRight, a_.bullets})
        formatBar_->addAction(action);
    // The format bar is filled and then hidden.
    formatBar_->hide();
    // textActivated is emitted only when the user picks an entry, not on setCurrentText. So
    // ShowFormatState filling the boxes does not reach ApplyFormat this way.
    connect(fontNameBox_, &QComboBox::textActivated, this, [this] { ApplyFormat(); });
    connect(fontSizeBox_, &QComboBox::textActivated, this, [this] { ApplyFormat(); });
}

void TForm_richedit::UpdateActions() {
    // Calls made before the editor and actions exist do nothing.
    if (!editor_ || !a_.editCut)
        return;
    const bool selection = editor_->textCursor().hasSelection();
    // Cut needs a selection and a writable text; copy needs only a selection.
    a_.editCut->setEnabled(selection && !editor_->isReadOnly());
    a_.editCopy->setEnabled(selection);
    a_.editUndo->setEnabled(editor_->document()->isUndoAvailable());
    a_.editPaste->setEnabled(editor_->canPaste());
    // Testing sounds needs a non-empty text whose file exists. currentFileExists_ is refreshed in
    // SetFileName and after saving, not here.
    a_.testSounds->setEnabled(!editor_->document()->isEmpty() && currentFileExists_);
}

void TForm_richedit::ShowFormatState() {
    // showingFormat_ is held true while the controls are updated, so ApplyFormat returns at once
    // if reached meanwhile instead of writing the shown state back.
    showingFormat_ = true;
    const QTextCharFormat format = editor_->currentCharFormat();
    const QFont font = format.font();
    a_.bold->setChecked(font.bold());
    a_.italic->setChecked(font.italic());
    a_.underline->setChecked(font.underline());
    fontNameBox_->setCurrentText(font.family());
    // Sizes show as whole points: 10.5 becomes "11", since lround rounds halves away from zero.
    fontSizeBox_->setCurrentText(QString::number(std::lround(font.pointSizeF())));
    const Qt::Alignment alignment = editor_->alignment();
    (alignment & Qt::AlignHCenter ? a_.alignCentre
     : alignment & Qt::AlignRight ? a_.alignRight
                                  : a_.alignLeft)
        ->setChecked(true);
    // Bullets shows checked when the caret's paragraph is in any list, whatever its style.
    a_.bullets->setChecked(editor_->textCursor().currentList() != nullptr);
    showingFormat_ = false;
}

void TForm_richedit::ApplyFormat() {
    // Returns early while ShowFormatState is copying the format into the controls.
    if (showingFormat_)
        return;
    // A fresh format carrying every control's value is merged into the selection, or into the
    // caret format if nothing is selected. So all five character settings are set at once.
    QTextCharFormat format;
    format.setFontWeight(a_.bold->isChecked() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(a_.italic->isChecked());
    format.setFontUnderline(a_.underline->isChecked());
    format.setFontFamilies({fontNameBox_->currentText()});
    // A size that does not parse keeps the existing size, because no size property is set.
    if (const double size = fontSizeBox_->currentText().toDouble(); size > 0)
        format.setFontPointSize(size);
    editor_->mergeCurrentCharFormat(format);
    // Alignment is read in the same order ShowFormatState checks it: centre, then right, else
    // left.
    editor_->setAlignment(a_.alignCentre->isChecked()  ? Qt::AlignHCenter
                          : a_.alignRight->isChecked() ? Qt::AlignRight
                                                       : Qt::AlignLeft);
    QTextCursor cursor = editor_->textCursor();
    QTextList* list = cursor.currentList();
    // With bullets on and no list yet, a disc list is made and the caret's paragraph becomes its
    // first item. A paragraph already in a list keeps its own style.
    if (a_.bullets->isChecked() && !list) {
        cursor.createList(QTextListFormat::ListDisc);
    } else if (!a_.bullets->isChecked() && list) {
        // The block format is read before the removal. It is written back with indent zero and no
        // list object, so the paragraph ends up plain at the left margin.
        QTextBlockFormat block = cursor.blockFormat();
        list->remove(cursor.block());
        block.setIndent(0);
        block.setObjectIndex(-1);
        cursor.setBlockFormat(block);
    }
}
