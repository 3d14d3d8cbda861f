/*
 * Extends QTextEdit with the editor's own services. Text and cursor signals reach the outside only
 * through handlers_, which Begin/EndBulkUpdate swap out and back by a nesting count. Files load
 * and save as RTF or Windows-1252 text, chosen by content or extension, and long lines are split
 * on load. Line queries walk the blocks and force their layout, and RenderRange prints page after
 * page from a laid-out clone that every content change discards. Snapshots keep RTF plus the
 * selection per slot in a private temporary folder, and key presses and drops consult the
 * protected-text check before they edit.
 */
#include "RichEdit.h"

#include "CodePage.h"
#include "CodePageText.h"
#include "FileLayer.h"
#include "RichTextDocument.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <algorithm>

namespace {

// Far above any dictation: a larger file is not a text of ours.
constexpr std::size_t kTextFileLimit = 64 * 1024 * 1024;

// Forces the layout of a block so that its lines can be counted.
int LinesOf(const QTextBlock& block, QAbstractTextDocumentLayout* layout) {
    // Called only for its side effect: it lays the block out, so block.layout() has lines to
    // count.
    layout->blockBoundingRect(block);
    const int lines = block.layout() ? block.layout()->lineCount() : 0;
    // At least 1, so an empty or not yet laid-out block still counts as one line, the same count
    // LineStart walks with.
    return std::max(1, lines);
}

} // namespace

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(true);
    setTabChangesFocus(false);
    // handlers_ is read when the signal fires, so handlers swapped by a bulk update take effect at
    // once.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (handlers_.change)
            handlers_.change();
    });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        if (handlers_.selectionChange)
            handlers_.selectionChange();
    });
    // A change of the text ends a print: the laid-out copy goes.
    connect(document(), &QTextDocument::contentsChanged, this,
            [this] { renderCopy_.copy.reset(); });
    // Whenever the layout grows or shrinks, the whole document size goes out as a rectangle at the
    // origin.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF& size) {
                if (handlers_.resizeRequest)
                    handlers_.resizeRequest(QRect(QPoint(0, 0), size.toSize()));
            });
}

RichEdit::~RichEdit() = default;

void RichEdit::PasteTrimmed() {
    paste();
    QTextDocument* doc = document();
    // Trims only when the document now ends in an empty block behind at least one other block.
    if (doc->blockCount() < 2 || !doc->lastBlock().text().isEmpty())
        return;
    const QTextCursor before = textCursor();
    const int anchor = before.anchor(), position = before.position();
    QTextCursor cut(doc);
    cut.movePosition(QTextCursor::End);
    cut.deletePreviousChar(); // the paragraph break before the empty last line
    // Deleting the break shortened the text by one; characterCount() includes the final paragraph
    // separator, so last is the highest cursor position. Example: "ab" plus a pasted "cd" and line
    // break leaves the cursor at 5, and after trimming to "abcd" it is clamped to 4.
    const int last = doc->characterCount() - 1;
    QTextCursor back(doc);
    back.setPosition(std::min(anchor, last));
    back.setPosition(std::min(position, last), QTextCursor::KeepAnchor);
    setTextCursor(back);
}

int RichEdit::LineOfChar(int index) const {
    QTextDocument* doc = document();
    // Out-of-range indexes are clamped to the document, so a too-large index answers the last
    // line.
    index = std::clamp(index, 0, std::max(0, doc->characterCount() - 1));
    const QTextBlock target = doc->findBlock(index);
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    int line = 0;
    // Sums the laid-out lines of every block before the target. Example: a first block wrapped
    // into 3 lines and an index in the second line of block 2 gives 3 + 1 = 4.
    for (QTextBlock block = doc->begin(); block.isValid() && block != target; block = block.next())
        line += LinesOf(block, layout);
    if (target.isValid()) {
        LinesOf(target, layout);
        // The line inside the target block is added; max guards against a negative number from an
        // invalid QTextLine.
        if (QTextLayout* text = target.layout(); text && text->lineCount() > 0)
            line += std::max(0, text->lineForTextPosition(index - target.position()).lineNumber());
    }
    return line;
}

int RichEdit::LineStart(int line) const {
    QTextDocument* doc = document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    if (line < 0)
        return -1;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const int lines = LinesOf(block, layout);
        if (line < lines) {
            QTextLayout* text = block.layout();
            // An empty block, counted as one line, answers its own start.
            return block.position() +
                   (text && line < text->lineCount() ? text->lineAt(line).textStart() : 0);
        }
        line -= lines;
    }
    return -1; // beyond the last line, as the rich edit control answers
}

int RichEdit::LineCount() const {
    int lines = 0;
    // Never below 1, since a QTextDocument always has a block and each block counts at least one
    // line.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += LinesOf(block, document()->documentLayout());
    return lines;
}

int RichEdit::FirstVisibleLine() const {
    // The line of the character at the viewport's top-left corner.
    return LineOfChar(cursorForPosition(QPoint(0, 0)).position());
}

int RichEdit::RenderRange(QPainter& painter, QRect& rect, int textLength, int first) {
    QPaintDevice* device = painter.device();
    if (!device || !painter.isActive() || rect.width() <= 0 || rect.height() <= 0 || first < 0)
        return textLength;
    // A copy laid out for the device: fonts in points come out at its resolution. The pages
    // after the first reuse it: a copy per page made long texts quadratic.
    RenderCopy& cache = renderCopy_;
    // Rebuilt when a print starts (first == 0) or when anything that changes line breaking
    // differs: text revision, device, its type, its resolution or the width.
    if (first == 0 || !cache.copy || cache.revision != document()->revision() ||
        cache.device != device || cache.deviceType != device->devType() ||
        cache.dpi != device->logicalDpiY() || cache.width != rect.width()) {
        cache.copy.reset(document()->clone());
        cache.copy->documentLayout()->setPaintDevice(device);
        // No margin and the page width as text width, so lines wrap as they will print and y = 0
        // is the first line's top.
        cache.copy->setDocumentMargin(0);
        cache.copy->setTextWidth(rect.width());
        cache.revision = document()->revision();
        cache.device = device;
        cache.deviceType = device->devType();
        cache.dpi = device->logicalDpiY();
        cache.width = rect.width();
    }
    QTextDocument* copy = cache.copy.get();
    QAbstractTextDocumentLayout* layout = copy->documentLayout();
    // The last position before the final paragraph separator; first at or past it means everything
    // has been drawn.
    const int end = copy->characterCount() - 1;
    if (first >= end)
        return textLength;

    const QTextBlock firstBlock = copy->findBlock(first);
    if (!firstBlock.isValid())
        return textLength;
    // Top of the line holding `first`, in document coordinates.
    const QRectF firstRect = layout->blockBoundingRect(firstBlock);
    QTextLayout* firstLayout = firstBlock.layout();
    const QTextLine startLine = firstLayout->lineForTextPosition(first - firstBlock.position());
    // Top of the line holding first, so a page starts at a line boundary even when first lies
    // inside a line.
    const qreal top = firstRect.top() + (startLine.isValid() ? startLine.y() : 0);

    // Whole lines from there while they fit.
    qreal bottom = top;
    int next = end;
    bool full = false;
    for (QTextBlock block = firstBlock; block.isValid() && !full; block = block.next()) {
        const QRectF blockRect = layout->blockBoundingRect(block);
        QTextLayout* text = block.layout();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const qreal lineTop = blockRect.top() + line.y();
            // Lines above top were drawn on an earlier page; the half pixel absorbs rounding of y
            // positions.
            if (lineTop + 0.5 < top)
                continue;
            const qreal lineBottom = lineTop + line.height();
            // A line that would overflow ends the page, but only once one line is placed (bottom >
            // top); a line taller than the page is drawn on its own, so printing always moves on.
            // Example: rect height 1000, top 2000 and a line from 2990 to 3010 give 1010 > 1000,
            // so next becomes that line's first character.
            if (lineBottom - top > rect.height() && bottom > top) {
                next = block.position() + line.textStart();
                full = true;
                break;
            }
            bottom = lineBottom;
        }
    }

    painter.save();
    // Document y = top lands on rect.top(); the clip then keeps out the partly fitting line below
    // bottom.
    painter.translate(rect.left(), rect.top() - top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, top, rect.width(), bottom - top);
    painter.setClipRect(context.clip);
    layout->draw(&painter, context);
    painter.restore();
    // rect shrinks to the drawn height, rounded up.
    rect.setBottom(rect.top() + static_cast<int>(std::ceil(bottom - top)));
    // When every remaining line fit, next stays end, the character count without the final
    // separator.
    return next;
}

bool RichEdit::SavesAsRtf(const std::string& fileName) {
    // suffix() is the part after the last dot, here lowered: "A.DOC" and "b.x.rtf" save as RTF,
    // while "c.txt" or a name without a dot saves as plain text.
    const QString extension = QFileInfo(FromWindows1252(fileName)).suffix().toLower();
    return extension == "rtf" || extension == "doc";
}

QString RichEdit::PlainTextToSave() const {
    // Breaks shown only for the layout are not the file's.
    QString text = TextForCodePage(RichTextDocument::PlainText(*document()));
    text.replace(QChar(0x2028), u'\n');
    return text;
}

bool RichEdit::SaveByExtension(const std::string& fileName) {
    std::string bytes;
    if (SavesAsRtf(fileName)) {
        // The mode switches before the write, so it follows the chosen format even when writing
        // fails.
        plainText_ = false;
        // The trainer reads RTF into the code page too.
        RichDocument rich = RichTextDocument::Extract(*document());
        for (RichParagraph& paragraph : rich.paragraphs)
            for (RichRun& run : paragraph.runs)
                run.text = TextForCodePage(run.text);
        bytes = WriteRtf(rich, font().family());
    } else {
        plainText_ = true;
        // Each LF, including those from U+2028, becomes CR LF after conversion to code-page bytes.
        for (char c : ToWindows1252(PlainTextToSave())) {
            if (c == '\n')
                bytes += "\r\n";
            else
                bytes += c;
        }
    }
    return WriteFileAtomic(fileName, bytes);
}

bool RichEdit::LoadFile(const std::string& fileName) {
    // Reset first, so a read failure reports None and LoadNotice gives the plain unreadable
    // message.
    loadedDamage_ = RtfDamage::None;
    const auto bytes = ReadSmallFile(fileName, kTextFileLimit);
    if (!bytes)
        return false;
    if (LooksLikeRtf(*bytes)) {
        // Damaged RTF shows what could be read; shown as plain text it would be its raw code.
        const auto rich = ReadRtf(*bytes);
        loadedDamage_ = DamageOf(*rich);
        // Text and mode stay unchanged; loadedDamage_ keeps the reason for LoadNotice.
        if (loadedDamage_ == RtfDamage::NothingReadable)
            return false;
        Show(*rich);
        plainText_ = false;
        return true;
    }
    QString text = FromWindows1252(DecodeTextFileBytes(*bytes));
    // CR LF goes before lone CR; the other order would turn each CR LF into two breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.remove(QChar(0)); // a binary file shows what text it has
    // setPlainText replaces the whole document and its formats, so the join marks can only be set
    // after it, at the positions SplitLongLines reported.
    const std::vector<qsizetype> joins = SplitLongLines(text, LayoutLimits{});
    setPlainText(text);
    for (const qsizetype position : joins)
        RichTextDocument::MarkJoin(*document(), static_cast<int>(position));
    plainText_ = true;
    return true;
}

QString RichEdit::LoadNotice(bool loaded) const {
    // Checked before loaded: this failure also makes LoadFile return false, but it gets its own
    // message.
    if (loadedDamage_ == RtfDamage::NothingReadable)
        return "Die RTF-Datei %1 ist beschädigt und enthält keinen lesbaren Text.";
    if (!loaded)
        return "Die Datei %1 konnte nicht gelesen werden.";
    // Reached only with loaded true, so a partial read is reported as loaded text.
    if (loadedDamage_ == RtfDamage::PartRead)
        return "Die RTF-Datei %1 ist beschädigt: gezeigt wird nur ihr lesbarer Teil. Beim "
               "Speichern wird sie durch diesen Teil ersetzt.";
    return {};
}

void RichEdit::Show(const RichDocument& rich) {
    // Works on a copy, so splitting into pieces leaves the caller's document as it was.
    RichDocument shown = rich;
    SplitLongParagraphs(shown, LayoutLimits{});
    RichTextDocument::Fill(*document(), shown);
}

std::string RichEdit::RtfText() const {
    return WriteRtf(RichTextDocument::Extract(*document()), font().family());
}

bool RichEdit::SetRtfText(const std::string& rtf) {
    const auto rich = ReadRtf(rtf);
    if (!rich || DamageOf(*rich) == RtfDamage::NothingReadable)
        return false;
    Show(*rich);
    return true;
}

bool RichEdit::SnapshotFolder() {
    // The folder is made once and kept; when creation fails, nothing is stored and the next call
    // tries again. QTemporaryDir replaces the XXXXXX with a unique part and removes the folder
    // when destroyed.
    if (!snapshotDir_) {
        auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/zelvorin-XXXXXX");
        if (!dir->isValid())
            return false;
        snapshotDir_ = std::move(dir);
    }
    return true;
}

QString RichEdit::SnapshotPath(int slot) const {
    // Empty for slots outside 0 to 15 or before a folder exists; RestoreSnapshot takes an empty
    // path as no snapshot.
    if (!snapshotDir_ || slot < 0 || slot >= SnapshotSlots)
        return {};
    return snapshotDir_->filePath(QString("temprtf%1.rtf").arg(slot));
}

void RichEdit::SaveSnapshot(int slot) {
    if (slot < 0 || slot >= SnapshotSlots || !SnapshotFolder())
        return;
    const QTextCursor cursor = textCursor();
    // The selection is stored as start and length, even when the file write then fails.
    slots_[slot] = {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    // A snapshot that cannot be written is skipped.
    (void)WriteFileAtomic(SystemPath(SnapshotPath(slot)), RtfText());
}

void RichEdit::RestoreSnapshot(int slot, bool deleteFile) {
    const QString path = SnapshotPath(slot);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const bool plain = plainText_;
    if (const auto bytes = ReadFileBytes(SystemPath(path)); bytes && SetRtfText(*bytes)) {
        const int last = document()->characterCount() - 1;
        QTextCursor cursor(document());
        // Positions are clamped to the restored text. Example: start 10 and length 5, in a text
        // whose last position is 12, select 10 to 12.
        cursor.setPosition(std::clamp(slots_[slot].start, 0, last));
        cursor.setPosition(std::clamp(slots_[slot].start + slots_[slot].length, 0, last),
                           QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    plainText_ = plain;
    // The file is removed even when it could not be read or restored.
    if (deleteFile)
        QFile::remove(path);
}

void RichEdit::BeginBulkUpdate() {
    // Only the outermost call saves the handlers and stops repainting; every call clears
    // handlers_, so a nested Begin also drops handlers set in between.
    if (bulkDepth_++ == 0) {
        savedHandlers_ = handlers_;
        setUpdatesEnabled(false);
    }
    handlers_ = {};
}

void RichEdit::EndBulkUpdate() {
    // An End without a matching Begin is ignored.
    if (bulkDepth_ == 0)
        return;
    if (--bulkDepth_ == 0) {
        // Handlers set during the bulk update are discarded in favour of the ones saved at its
        // start.
        handlers_ = std::move(savedHandlers_);
        savedHandlers_ = {};
        setUpdatesEnabled(true);
    }
}

bool RichEdit::TouchesProtected(int start, int end) const {
    const QTextDocument* doc = document();
    // Starts at the block holding start and stops at the first block that begins at or after end.
    for (QTextBlock block = doc->findBlock(start); block.isValid() && block.position() < end;
         block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = fragment.position(), to = from + fragment.length();
            // Half-open overlap of the fragment [from, to) with [start, end).
            if (to > start && from < end &&
                fragment.charFormat().boolProperty(RichTextDocument::ProtectedProperty))
                return true;
        }
    return false;
}

bool RichEdit::RefusesEdit(int start, int end) {
    if (end <= start || !TouchesProtected(start, end))
        return false;
    // Without a protectChange handler, any edit touching protected text is refused; with one, its
    // answer decides.
    return !(handlers_.protectChange && handlers_.protectChange(start, end));
}

void RichEdit::keyPressEvent(QKeyEvent* event) {
    const QTextCursor cursor = textCursor();
    int start = cursor.selectionStart(), end = cursor.selectionEnd();
    // Counts as editing: any key that produces text, plus Backspace, Delete, Cut and Paste;
    // navigation keys pass through unchecked.
    const bool edits = !event->text().isEmpty() || event->key() == Qt::Key_Backspace ||
                       event->key() == Qt::Key_Delete || event->matches(QKeySequence::Cut) ||
                       event->matches(QKeySequence::Paste);
    if (edits && !isReadOnly()) {
        // Example of the last case: a cursor at 5, between protected characters 4 and 5, checks
        // [4, 6); typing next to just one protected character is allowed.
        if (start == end) {
            // Without a selection: the character deleted, or both neighbours of an insertion.
            if (event->key() == Qt::Key_Backspace)
                start = std::max(0, start - 1);
            else if (event->key() == Qt::Key_Delete)
                end = end + 1;
            else if (TouchesProtected(std::max(0, start - 1), start) &&
                     TouchesProtected(start, start + 1))
                start = std::max(0, start - 1), end = start + 2;
        }
        if (RefusesEdit(start, end)) {
            // Accepted and not passed on, so QTextEdit never sees the key.
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void RichEdit::insertFromMimeData(const QMimeData* source) {
    QTextCursor cursor = textCursor();
    // An empty selection is never refused here, since RefusesEdit needs end > start.
    if (!source || RefusesEdit(cursor.selectionStart(), cursor.selectionEnd()))
        return;
    // Whatever way it comes in, the inserted text is tidied for the code page afterwards.
    const int start = cursor.selectionStart();
    // kept counts the characters outside the replaced selection, so after insertion the new text
    // spans start to start + count - kept. Example: 100 characters with 10 to 20 selected keep 90;
    // pasting 25 gives 115 and tidies 10 to 35.
    const int kept = document()->characterCount() - (cursor.selectionEnd() - start);
    const auto tidy = [&] { TidyInserted(start, start + document()->characterCount() - kept); };
    if (plainText_) {
        // Only the text is taken, so formats in the mime data are dropped in plain-text mode.
        if (source->hasText())
            cursor.insertText(source->text());
        tidy();
        return;
    }
    // RTF first (ours and word processors'): it keeps what HTML loses, the protection.
    for (const char* type : {"text/rtf", "application/rtf"}) {
        if (!source->hasFormat(type))
            continue;
        const QByteArray bytes = source->data(type);
        // A type that does not parse falls through to the next one, then to Qt's own handling of
        // HTML or text.
        if (const auto rich = ReadRtf(std::string_view(bytes.constData(), bytes.size()))) {
            QTextDocument pasted;
            RichTextDocument::Fill(pasted, *rich);
            cursor.insertFragment(QTextDocumentFragment(&pasted));
            // textCursor() gave a copy, so the widget's cursor is set explicitly to where the
            // insertion ended.
            setTextCursor(cursor);
            tidy();
            return;
        }
    }
    QTextEdit::insertFromMimeData(source);
    tidy();
}

// Pasted PDF and web text brings letters with combining marks and narrow or thin spaces: they
// are mended where they come in, each fragment keeping its format, as part of the same step.
void RichEdit::TidyInserted(int start, int end) {
    QTextDocument* doc = document();
    struct Change {
        int position, length;
        QString text;
        QTextCharFormat format;
    };
    // Changes are collected first and applied afterwards, so the fragment walk runs over an
    // unchanged document.
    std::vector<Change> changes;
    for (QTextBlock block = doc->findBlock(start); block.isValid() && block.position() < end;
         block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragments reaching outside the inserted range are cut to it, and each kept piece
            // carries its own format to the replacement.
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from >= to)
                continue;
            const QString text = fragment.text().mid(from - fragment.position(), to - from);
            const QString tidy = TextForCodePage(text);
            if (tidy != text)
                changes.push_back({from, to - from, tidy, fragment.charFormat()});
        }
    if (changes.empty())
        return;
    QTextCursor cursor(doc);
    cursor.joinPreviousEditBlock();
    // From the end, so that the positions before each change stay valid.
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        cursor.setPosition(change->position);
        cursor.setPosition(change->position + change->length, QTextCursor::KeepAnchor);
        cursor.insertText(change->text, change->format);
    }
    cursor.endEditBlock();
}

QMimeData* RichEdit::createMimeDataFromSelection() const {
    // Qt's own mime data lists a fixed set of formats; this one carries RTF beside them.
    const QTextDocumentFragment selection = textCursor().selection();
    // Returned to Qt, which takes ownership of the mime data.
    auto* data = new QMimeData;
    data->setText(selection.toPlainText());
    data->setHtml(selection.toHtml());
    QTextDocument copy;
    // The selection goes into a document of its own, so Extract, which takes a whole document,
    // sees only the selected text.
    QTextCursor(&copy).insertFragment(selection);
    const std::string rtf = WriteRtf(RichTextDocument::Extract(copy), font().family());
    data->setData("text/rtf", QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size())));
    return data;
}

void RichEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The work menu comes first for a selection, then the popup menu, then Qt's standard menu;
    // only the standard menu is made per click, and it deletes itself when closed.
    if (workMenu_ && textCursor().hasSelection()) {
        workMenu_->popup(event->globalPos());
    } else if (popupMenu_) {
        popupMenu_->popup(event->globalPos());
    } else {
        QMenu* menu = createStandardContextMenu(event->pos());
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
    event->accept();
}
