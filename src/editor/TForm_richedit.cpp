// The window itself: creation, showing and layout, typing "¶" and "·", the gap colours.
#include "TForm_richedit.h"
#include "common/DataPlaces.h"

#include "CodePage.h"
#include "EditorRuler.h"
#include "FileLayer.h"
#include "FormatTools.h"
#include "GapText.h"
#include "ParagraphIndents.h"
#include "ProgramPaths.h"
#include "RichEdit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Used as the document margin and in every width calculation below. Changing it shifts the
// creation text width and the fitted editor width together.
constexpr int kMargin = 12;       // the formatting rectangle's distance from both edges
constexpr int kFillerAtStart = 1; // the left filler's width at creation
// The text area's background. Hidden sentence ends are painted this same colour so they vanish
// against it.
const QColor kSkyBlue(166, 202, 240);
const QColor kBlack(0, 0, 0);
constexpr QChar kSentenceEnd(0x00B6);
constexpr QChar kGapMarker(0x00B7);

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
    // Both the text area and its viewport are filtered. Key presses arrive at the widget, drags
    // and drops at the viewport, and eventFilter tells them apart by the watched object.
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
    ConnectCommands();
    // Only the window's own handlers: the format tools may add theirs.
    editor_->handlers().change = [this] { MarkGapText(); };
    editor_->handlers().selectionChange = [this] { SelectionChange(); };
    formatTools_ = new FormatTools(editor_, this);
    formatTools_->FillMenu(formatMenu_);
    formatTools_->SetWordColourFile(ReadablePath("intern\\wortfarben.txt"));
    connect(editor_, &QTextEdit::copyAvailable, this, [this] { UpdateActions(); });
    connect(editor_, &QTextEdit::undoAvailable, this, [this] { UpdateActions(); });
    connect(editor_, &QTextEdit::textChanged, this, [this] { UpdateActions(); });
    // contentsChange reports each edit's position, removed and added counts. NoteChange widens the
    // pending span from these, and MarkGapText later recolours within that span.
    connect(editor_->document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) { NoteChange(position, removed, added); });
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateActions(); });
    // Dragging the ruler passes the three indents to ApplyParagraphIndents. SelectionChange then
    // refreshes the caret display, ruler and format state from the result.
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
    recent_.Load(ReadablePath("Filemenu.txt"));
    RebuildRecentMenu();
    // 6
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    // Falls back to the primary screen when the pointer is on none, and to 1024 by 768 when there
    // is no screen at all.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    monitorRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    setGeometry(monitorRect);
    leftFiller_->setFixedWidth(kFillerAtStart);
    // The text width is the screen width minus both fillers, both margins, both frames and the
    // scroll bar. For example, with a 1920-pixel screen, frame 1 and a 17-pixel scroll bar: 1920 -
    // 2 - 24 - 2 - 17 = 1875. It is at least 1 so FitEditorWidth has a positive target.
    creationTextWidth_ = std::max(1, monitorRect.width() - 2 * kFillerAtStart - 2 * kMargin -
                                         2 * editor_->frameWidth() -
                                         editor_->verticalScrollBar()->sizeHint().width());
    const QStringList arguments = QCoreApplication::arguments();
    // Only the first argument is kept, converted to a system path. Show opens it at the first
    // showing only.
    if (arguments.size() > 1)
        startArgument_ = SystemPath(arguments.at(1));
    UpdateActions();
}

TForm_richedit::~TForm_richedit() = default;

void TForm_richedit::SetTextFont(const QString& family, int points) {
    textFamily_ = family;
    // Clamped to 1 so FitEditorWidth's shrinking loop starts from a valid point size.
    textPoints_ = std::max(1, points);
}

void TForm_richedit::SetTextLines(const std::vector<std::string>& lines) {
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + FromWindows1252(lines[i]);
    editor_->setPlainText(text);
}

void TForm_richedit::Show() {
    // FormShow: 1, 2
    QFont font(textFamily_);
    font.setPointSize(textPoints_);
    editor_->setFont(font);
    editor_->setTextColor(kBlack);
    // Must follow setFont, because the fit measures the sample sentence in that font.
    FitEditorWidth();
    // 3
    PrepareDialogs();
    ShowCaretPosition();
    setAcceptDrops(true);
    // 4 (a text handed over without a file is "Unbenannt", not nameless)
    SetFileName(fileToOpen.empty() ? std::string(NewFileName) : fileToOpen);
    if (const std::string file = ReadablePath(templateFile); FileExistsSafe(file))
        formatTools_->LoadTemplates(file);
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
    // Centring runs after show(), so the central widget width it reads belongs to the shown
    // window.
    CentreEditor();
}

void TForm_richedit::ShowModal() {
    setWindowModality(Qt::ApplicationModal);
    Show();
    // A local event loop makes ShowModal block until hideEvent quits it through modalLoop_. The
    // pointer is cleared afterwards so a later hide does not reach the finished loop.
    QEventLoop loop;
    modalLoop_ = &loop;
    // If Show left the window hidden, nothing would quit the loop, so it is only entered while the
    // window is visible.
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
            std::ceil(QFontMetricsF(font).horizontalAdvance(FromWindows1252(SampleSentence))));
    };
    int w = width();
    // Shrinks one point at a time until the sample fits creationTextWidth_ or the size reaches 1.
    // For example, a sample 1900 pixels wide at 20 points against 1875 drops to 19 points and is
    // measured again.
    while (w > creationTextWidth_ && font.pointSize() > 1) {
        font.setPointSize(font.pointSize() - 1);
        w = width();
    }
    editor_->setFont(font);
    // One pixel beyond the sample for the caret at the line's end.
    editorViewportWidth_ = w + 1 + 2 * kMargin;
    // The fixed width adds both frames and the scroll bar to the viewport width. The ruler gets
    // the same width so its scale lines up with the text.
    const int total = editorViewportWidth_ + 2 * editor_->frameWidth() +
                      editor_->verticalScrollBar()->sizeHint().width();
    editor_->setFixedWidth(total);
    ruler_->setFixedWidth(total);
    CentreEditor();
}

void TForm_richedit::CentreEditor() {
    // Before the first FitEditorWidth the editor has no fitted width yet, so centring is skipped.
    if (!editorViewportWidth_)
        return;
    const int client = centralWidget()->width();
    // Half the spare width goes to the left filler, and the right filler takes the rest through
    // its stretch factor. A 1900-pixel client with a 1000-pixel editor gives 450.
    leftFiller_->setFixedWidth(std::max(0, (client - editor_->width()) / 2));
}

void TForm_richedit::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    CentreEditor();
    ShowIndents();
}

bool TForm_richedit::SentenceEndVisible() const {
    return a_.sentenceEnd->isChecked();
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
    // The pending span is reset before the early returns, so each call consumes it.
    changedFrom_ = std::numeric_limits<int>::max();
    changedTo_ = -1;
    // Returns when there are no markers, or when the count is unchanged and no edit was noted
    // since the last colouring.
    if (count == 0 || (!whole && from > to))
        return;
    // characterCount() includes the document's final paragraph separator, so subtracting 1 gives
    // the text length.
    std::vector<ColourRange> ranges = GapRanges(markers, doc->characterCount() - 1);
    if (!whole)
        std::erase_if(ranges, [&](const ColourRange& r) { return r.start > to || r.end < from; });
    editor_->BeginBulkUpdate(); // detaches this handler too
    // colouring_ makes NoteChange ignore the format changes that ApplyColours causes, so
    // recolouring does not create a new span.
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
    // An edit at or before the span's end shifts that end by the net change. For span 10..20 with
    // 3 characters inserted at 5, the end becomes 23 and the start becomes 5.
    if (changedTo_ >= position)
        changedTo_ += added - removed;
    // Starting from the reset values (int max and -1), the first change gives exactly position to
    // position + added.
    changedFrom_ = std::min(changedFrom_, position);
    changedTo_ = std::max(changedTo_, position + added);
}

void TForm_richedit::SatzenterClick() {
    QTextDocument* doc = editor_->document();
    const QString text = doc->toPlainText();
    // Visible sentence ends are coloured black, hidden ones sky blue. The "¶" characters stay in
    // the text either way.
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
    // The span runs from the earlier of the selection start and the new caret to one past the
    // later. This covers the pasted text for the range filter in MarkGapText.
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

bool TForm_richedit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_->viewport()) {
        // Files dropped on the text are opened, not pasted in as their names.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (drag->mimeData()->hasUrls()) {
                // Accepting drags that carry URLs lets their drop reach the branch below. Other
                // drags go on to the text area.
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            // Only when DropFiles takes the data is the drop consumed. Otherwise the text area
            // handles it as usual.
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
    // Every paste shortcut goes through EditPaste, which trims and colours the paste in one step.
    // This check comes before the read-only test because EditPaste performs its own.
    if (key->matches(QKeySequence::Paste)) {
        EditPaste();
        return true;
    }
    // typing_ is set while this filter sends a key on to the text area. That key comes back
    // through the filter and must pass straight through.
    if (editor_->isReadOnly() || typing_)
        return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool underscore = key->text() == "_" && a_.underscoreMarksGap->isChecked();
    // With sentence ends visible, Enter first inserts "¶" and then the line break.
    const bool mark = enter && a_.sentenceEnd->isChecked();
    // Where gap markers are (or come), the key and the colours it causes are one undo step;
    // otherwise undo would take back the colouring only, and it would come straight back.
    // Control keys (undo, select all ...) carry control characters as their text.
    const bool printable = !key->text().isEmpty() && key->text().at(0) >= QChar(0x20);
    const bool edits = printable || enter || key->key() == Qt::Key_Tab ||
                       key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                       key->matches(QKeySequence::Cut);
    // Once the text holds gap markers, any editing key counts, since it may change the text
    // between markers.
    const bool gaps = underscore || key->text().contains(kGapMarker) || (edits && gapMarkers_ > 0);
    // Keys that neither add a mark nor touch gaps go to the text area unchanged.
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
        // The marker keeps the pressed modifiers. The original "_" key is not sent, so it never
        // reaches the text.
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
    // Returning true consumes the original event, because its effect already came from the events
    // sent above.
    return true;
}
