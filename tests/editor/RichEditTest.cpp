// The editor's text area: bulk updates, paste, saving and loading, snapshots, lines, rendering
// for print, protection and the work menu.
#include "editor/RichEdit.h"
#include "editor/RichTextDocument.h"

#include "CodePage.h"
#include "ReadOnlyFolder.h"
#include "TemporaryFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Fixture for the editor tests. Each test gets a fresh RichEdit, and dir_ is inherited from
// TemporaryFiles. The file tests write their inputs into that folder and read their outputs back
// from it.
class RichEditTest : public ::testing::Test, protected TemporaryFiles {
  protected:
    void SetUp() override {
        // A temporary folder that could not be made would break every file test. A fatal failure
        // in SetUp makes gtest skip the test body.
        ASSERT_TRUE(dir_.isValid());
        // A fixed widget size gives every test the same viewport, so layout-dependent results such
        // as lines and menus do not vary between runs.
        edit_.resize(400, 300);
    }
    // Puts the anchor at start and the caret at end, then installs the cursor in the editor. Equal
    // values only move the caret. A start after end makes a backward selection.
    void Select(int start, int end) {
        QTextCursor cursor(edit_.document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        edit_.setTextCursor(cursor);
    }

    RichEdit edit_;
};

// The first handler given to SetHandlers counts text changes and the second counts selection
// changes. Bulk updates nest by depth. Only the end that brings the depth back to 0 turns painting
// on again and reconnects the handlers.
TEST_F(RichEditTest, NestedBulkUpdatesReattachOnlyAtTheOutermostEnd) {
    int changes = 0, selections = 0;
    edit_.SetHandlers({[&] { ++changes; }, [&] { ++selections; }, nullptr, nullptr});
    edit_.EndBulkUpdate(); // an end without a begin does nothing
    EXPECT_EQ(edit_.BulkUpdateDepth(), 0);

    // Depth is now 2. Neither insertion inside the update reaches a handler.
    edit_.BeginBulkUpdate();
    edit_.BeginBulkUpdate();
    EXPECT_FALSE(edit_.updatesEnabled());
    edit_.insertPlainText("eins");
    edit_.EndBulkUpdate();
    edit_.insertPlainText("zwei"); // still inside the outer update
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(selections, 0);
    // One end out of two leaves the depth at 1, so painting stays off and nothing has been
    // reported yet.
    EXPECT_FALSE(edit_.updatesEnabled());
    edit_.EndBulkUpdate();
    EXPECT_TRUE(edit_.updatesEnabled());
    edit_.insertPlainText("drei");
    // Only the insertion after the outermost end is counted, so changes is 1, not 3. The caret
    // moves as text is typed, so at least one selection change arrives.
    EXPECT_EQ(changes, 1);
    EXPECT_GE(selections, 1);

    // A surplus end leaves the depth at 0 and attaches the handlers no second time. The next
    // insertion raises changes by exactly one, to 2.
    edit_.EndBulkUpdate();
    EXPECT_EQ(edit_.BulkUpdateDepth(), 0);
    edit_.insertPlainText("vier");
    EXPECT_EQ(changes, 2) << "an extra end must not detach or double the handlers";
}

TEST_F(RichEditTest, PasteTrimmedDropsOnlyAPastedEmptyLastLine) {
    struct Case {
        QString before;
        int caret;
        QString clipboard;
        QString after;
        int caretAfter;
    };
    // Each case gives the text before, the caret, the clipboard, the expected text and the
    // expected caret. A trailing break of the pasted text is dropped only where it would leave an
    // empty last line. "Wort\n\n" keeps one break and the caret goes to 5. "Wort\n" pasted before
    // "x" keeps its break, giving "Wort\nx".
    const Case cases[] = {
        {"", 0, "Wort\n", "Wort", 4},
        {"", 0, "a\nb\n", "a\nb", 3},
        {"", 0, "Wort", "Wort", 4},
        {"", 0, "Wort\n\n", "Wort\n", 5}, // one empty line only
        {"x", 0, "Wort\n", "Wort\nx", 5}, // the text does not end with an empty line
        {"Satz ", 5, "Ende\n", "Satz Ende", 9},
    };
    for (const Case& c : cases) {
        edit_.setPlainText(c.before);
        Select(c.caret, c.caret);
        // The clipboard is shared by the whole application, so each case sets it again just before
        // pasting.
        QApplication::clipboard()->setText(c.clipboard);
        edit_.PasteTrimmed();
        EXPECT_EQ(edit_.toPlainText(), c.after) << c.clipboard.toStdString();
        EXPECT_EQ(edit_.textCursor().position(), c.caretAfter) << c.clipboard.toStdString();
    }
}

// The extension decides the format, whatever its case. .RTF, .DOC and .rtf write RTF with a 1252
// code page header and leave plain-text mode off. .txt writes code-page bytes with CRLF line ends
// and turns plain-text mode on.
TEST_F(RichEditTest, SaveByExtensionChoosesRichOrPlain) {
    edit_.setPlainText(QString::fromUtf8("Bär ·Lücke·¶\nzwei"));
    // Characters 5 to 10 are coloured red, so every RTF written must carry a red colour table
    // entry.
    QTextCursor red(edit_.document());
    red.setPosition(5);
    red.setPosition(10, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(Qt::red);
    red.mergeCharFormat(format);

    for (const char* name : {"x.RTF", "BRIEF.DOC", "brief.rtf"}) {
        ASSERT_TRUE(edit_.SaveByExtension(Path(name))) << name;
        EXPECT_FALSE(edit_.PlainTextMode());
        const QByteArray rtf = ReadBack(name);
        EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252")) << name;
        EXPECT_TRUE(rtf.contains("\\red255\\green0\\blue0")) << rtf.toStdString();
    }
    ASSERT_TRUE(edit_.SaveByExtension(Path("brief.txt")));
    EXPECT_TRUE(edit_.PlainTextMode());
    EXPECT_EQ(ReadBack("brief.txt"), QByteArray("B\xE4r \xB7L\xFC"
                                                "cke\xB7\xB6\r\nzwei"));

    // A name that is a folder: false, the folder and what it holds stay.
    ASSERT_TRUE(QDir(dir_.path()).mkpath("ordner.rtf"));
    Write("ordner.rtf/innen.txt", "bleibt");
    // A path that names a folder fails the save, and the file inside the folder keeps its content.
    EXPECT_FALSE(edit_.SaveByExtension(Path("ordner.rtf")));
    EXPECT_EQ(ReadBack("ordner.rtf/innen.txt"), "bleibt");
}

// With both the file and its folder read-only, the save must fail and the old content must stay as
// it was.
TEST_F(RichEditTest, SavingOverAReadOnlyFileKeepsIt) {
    Write("alt.txt", "alter Text");
    QFile::setPermissions(dir_.filePath("alt.txt"), QFile::ReadOwner);
    edit_.setPlainText("neu");
    {
        ReadOnlyFolder readOnly(dir_.path());
        // Where the platform ignores the folder's permissions, the save could succeed, so the test
        // is skipped.
        if (readOnly.writable())
            GTEST_SKIP() << "folder permissions are not enforced here";
        EXPECT_FALSE(edit_.SaveByExtension(Path("alt.txt")));
    }
    // The file is read back outside the block, after the ReadOnlyFolder object is gone.
    EXPECT_EQ(ReadBack("alt.txt"), "alter Text");
}

// LoadFile takes RTF in rich mode and everything else as plain text. QTextCursor::charFormat
// reports the character before the position, so position 3 tests the red "o" of "rot".
TEST_F(RichEditTest, LoadFileTakesRichOrPlainText) {
    Write("brief.rtf", "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}"
                       "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\\pard\\f0\\fs20 "
                       "a\\cf1 rot\\cf0\\par}");
    ASSERT_TRUE(edit_.LoadFile(Path("brief.rtf")));
    EXPECT_FALSE(edit_.PlainTextMode());
    EXPECT_EQ(edit_.toPlainText(), "arot");
    QTextCursor cursor(edit_.document());
    cursor.setPosition(3);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::red));

    struct Case {
        QByteArray bytes;
        QString text;
    };
    // Code-page bytes with CRLF become text with "\n". UTF-8 input is recognised. An empty file
    // loads as empty text. The NUL byte is dropped while 0x01 stays.
    const Case cases[] = {
        {"B\xE4r\xB6\r\nzwei\r\n", QString::fromUtf8("Bär¶\nzwei\n")},
        {"B\xC3\xA4r\n", QString::fromUtf8("Bär\n")}, // UTF-8
        {"", ""},
        {QByteArray("a\0b\x01", 4), QString("ab\x01")},
    };
    for (const Case& c : cases) {
        Write("brief.txt", c.bytes);
        ASSERT_TRUE(edit_.LoadFile(Path("brief.txt")));
        EXPECT_TRUE(edit_.PlainTextMode());
        EXPECT_EQ(edit_.toPlainText(), c.text) << c.bytes.toStdString();
    }
    // 20 MB without a line break, as text and as RTF: loaded (and laid out) with every
    // character, in paragraphs short enough for the layout.
    const QByteArray line(20 * 1024 * 1024, 'a');
    Write("lang.txt", line);
    Write("lang.rtf", "{\\rtf1 " + line + "}");
    for (const char* name : {"lang.txt", "lang.rtf"}) {
        ASSERT_TRUE(edit_.LoadFile(Path(name))) << name;
        EXPECT_EQ(edit_.toPlainText().count(u'a'), line.size()) << name;
        EXPECT_GT(edit_.document()->blockCount(), 2000) << name;
        EXPECT_EQ(edit_.LineOfChar(25000), 2) << name; // the first blocks lay out at once
    }

    // A file that cannot be opened returns false and leaves the current text untouched.
    edit_.setPlainText("bleibt");
    EXPECT_FALSE(edit_.LoadFile(Path("fehlt.txt")));
    EXPECT_EQ(edit_.toPlainText(), "bleibt");
}

// A paragraph longer than any real one is still one paragraph after opening and saving, as
// RTF and as text.
TEST_F(RichEditTest, LongParagraphsStayWhole) {
    // Sentences with blanks are repeated to over 60000 bytes. Such a paragraph loads as one block
    // next to "Ende". It saves back byte for byte as text, and with exactly two \par in RTF.
    QByteArray paragraph;
    while (paragraph.size() < 60000)
        paragraph += "Der Igel schl\xE4"
                     "ft im Laub unter der Hecke, bis es im Fr\xFChjahr w\xE4rmer wird. ";
    Write("lang.txt", paragraph + "\r\nEnde");
    Write("lang.rtf", "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}"
                      "\\viewkind4\\uc1\\pard\\f0\\fs20 " +
                          paragraph + "\\par\r\nEnde\\par\r\n}\r\n");
    ASSERT_TRUE(edit_.LoadFile(Path("lang.txt")));
    EXPECT_EQ(edit_.document()->blockCount(), 2);
    ASSERT_TRUE(edit_.SaveByExtension(Path("neu.txt")));
    EXPECT_EQ(ReadBack("neu.txt"), paragraph + "\r\nEnde");

    ASSERT_TRUE(edit_.LoadFile(Path("lang.rtf")));
    EXPECT_EQ(edit_.document()->blockCount(), 2);
    ASSERT_TRUE(edit_.SaveByExtension(Path("neu.rtf")));
    EXPECT_EQ(ReadBack("neu.rtf").count("\\par\r\n"), 2);
}

// Text no layout manages in time (a stretch of 25,000 characters without a blank, as a binary
// file has) is shown in pieces, but saved as the file had it; breaks typed into it are saved.
TEST_F(RichEditTest, BreaksShownForTheLayoutAreNeverWritten) {
    // A 25000-character stretch without a blank shows as pieces of 10000, 10000 and 5000
    // characters. With "a" and "b" that makes 5 blocks. Saving joins the pieces again: the text
    // file matches the original, and the RTF has 3 \par.
    const QByteArray stretch(25000, 'x');
    Write("binaer.txt", "a\r\n" + stretch + "\r\nb");
    Write("binaer.rtf", "{\\rtf1 a\\par " + stretch + "\\par b}");
    for (const char* name : {"binaer.txt", "binaer.rtf"}) {
        ASSERT_TRUE(edit_.LoadFile(Path(name))) << name;
        EXPECT_EQ(edit_.document()->blockCount(), 5) << name;
        ASSERT_TRUE(edit_.SaveByExtension(Path("neu.txt")));
        EXPECT_EQ(ReadBack("neu.txt"), "a\r\n" + stretch + "\r\nb") << name;
        ASSERT_TRUE(edit_.SaveByExtension(Path("neu.rtf")));
        EXPECT_EQ(ReadBack("neu.rtf").count("\\par\r\n"), 3) << name;

        // Typed at the end of a piece and at the start of the next, a character deleted before a
        // shown break, and a break typed beside one and in the middle of a piece.
        const int end = edit_.document()->findBlockByNumber(1).length() + 1; // after the piece
        // Block 0 "a" starts at 0 and block 1 starts at 2. Block 1 has length 10001, so end is
        // 10002, just after the piece. There stretch[9999] is replaced by "E".
        QTextCursor cursor(edit_.document());
        cursor.setPosition(end);
        cursor.deletePreviousChar();
        cursor.insertText("E");
        cursor.movePosition(QTextCursor::NextBlock);
        // "S" at the start of the next piece lands at stretch offset 10000. The break typed after
        // it and the one 100 characters later are the user's own. They appear at 10000+1 and
        // 10000+3+100=10103 in the expected bytes, and raise the RTF \par count from 3 to 5.
        cursor.insertText("S");
        cursor.insertBlock();
        cursor.setPosition(cursor.position() + 100);
        cursor.insertBlock();
        ASSERT_TRUE(edit_.SaveByExtension(Path("neu.txt")));
        QByteArray edited = stretch;
        edited[9999] = 'E';
        edited.insert(10000, "S\r\n");
        edited.insert(10103, "\r\n");
        EXPECT_EQ(ReadBack("neu.txt"), "a\r\n" + edited + "\r\nb") << name;
        ASSERT_TRUE(edit_.SaveByExtension(Path("neu.rtf")));
        EXPECT_EQ(ReadBack("neu.rtf").count("\\par\r\n"), 5) << name;
    }
}

// Bullets of lists are saved as the bullet of the file's code page, never as the gap marker.
TEST_F(RichEditTest, ListBulletsAreSavedAsBullets) {
    Write("liste.rtf",
          "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}{\\f1\\fnil"
          "\\fcharset2 Symbol;}}\\viewkind4\\uc1\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn"
          "\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720\\f0 Milch\\par}");
    // The Symbol-font bullet in the list text is read as a bullet, and the plain-text save writes
    // it followed by the tab of the list text.
    ASSERT_TRUE(edit_.LoadFile(Path("liste.rtf")));
    ASSERT_TRUE(edit_.SaveByExtension(Path("liste.txt")));
    EXPECT_EQ(ReadBack("liste.txt"), "\x95\tMilch");
}

// A damaged RTF file shows what could be read of it; one without any text is not opened.
TEST_F(RichEditTest, DamagedRtfShowsItsReadablePartOrNothing) {
    // A file cut off inside a group still loads in rich mode. It reports PartRead, keeps "Der
    // Igel" and "schl" as two paragraphs, and produces a notice that is not empty.
    Write("teil.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0 Der Igel\\par{\\b schl");
    ASSERT_TRUE(edit_.LoadFile(Path("teil.rtf")));
    EXPECT_EQ(edit_.LoadedDamage(), RtfDamage::PartRead);
    EXPECT_EQ(edit_.toPlainText(), "Der Igel\nschl");
    EXPECT_FALSE(edit_.PlainTextMode());
    EXPECT_TRUE(edit_.LoadNotice(true).contains(QString::fromUtf8("beschädigt")));

    // These inputs are cut off in the font table, hold only the signature, or hold five million
    // open groups. None has any text, so LoadFile returns false and reports NothingReadable. The
    // file is named .txt, so RTF is detected from its content, not its name.
    for (const QByteArray& bytes :
         {QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1 Ar"),
          QByteArray("{\\rtf"), "{\\rtf1 " + QByteArray(5000000, '{')}) {
        Write("leer.txt", bytes);
        edit_.setPlainText("bleibt");
        EXPECT_FALSE(edit_.LoadFile(Path("leer.txt"))) << bytes.left(60).toStdString();
        EXPECT_EQ(edit_.LoadedDamage(), RtfDamage::NothingReadable);
        EXPECT_EQ(edit_.toPlainText(), "bleibt");
    }
    // A clean plain file sets the damage back to None and gives no notice.
    Write("text.txt", "Igel");
    ASSERT_TRUE(edit_.LoadFile(Path("text.txt")));
    EXPECT_EQ(edit_.LoadedDamage(), RtfDamage::None);
    EXPECT_TRUE(edit_.LoadNotice(true).isEmpty());
}

// Slots 0 and 15 accept snapshots and 16 is refused. The snapshot folder is not the temporary root
// and gives group and others neither read nor write. A second control gets its own path.
TEST_F(RichEditTest, SnapshotsRestoreTextAndSelectionFromAPrivateFolder) {
    edit_.setPlainText("Der Hund bellt.");
    Select(4, 8);
    edit_.SaveSnapshot(0);
    edit_.SaveSnapshot(15);
    const QString path = edit_.SnapshotPath(0);
    ASSERT_TRUE(QFileInfo(path).isFile());
    const QFileInfo folder(QFileInfo(path).path());
    EXPECT_NE(folder.absoluteFilePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_EQ(folder.permissions() &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());
    RichEdit other;
    other.SaveSnapshot(0);
    EXPECT_NE(other.SnapshotPath(0), path) << "two controls must not share a snapshot";

    edit_.setPlainText("ganz anders");
    // Restore brings back both the text and the "Hund" selection. A true second argument removes
    // the snapshot file afterwards.
    edit_.RestoreSnapshot(0, true);
    EXPECT_EQ(edit_.toPlainText(), "Der Hund bellt.");
    EXPECT_EQ(edit_.textCursor().selectedText(), "Hund");
    EXPECT_FALSE(QFileInfo::exists(path));

    edit_.setPlainText("bleibt");
    // A removed slot, an unsaved slot, slot 16 and slot -1 all leave the text "bleibt" untouched.
    edit_.RestoreSnapshot(0, true);  // deleted: nothing to restore
    edit_.RestoreSnapshot(7, false); // never saved
    edit_.SaveSnapshot(16);          // no such slot
    edit_.RestoreSnapshot(-1, false);
    EXPECT_EQ(edit_.toPlainText(), "bleibt");
    // A false second argument restores the text but keeps the file.
    edit_.RestoreSnapshot(15, false);
    EXPECT_EQ(edit_.toPlainText(), "Der Hund bellt.");
    EXPECT_TRUE(QFileInfo::exists(edit_.SnapshotPath(15)));
}

TEST_F(RichEditTest, LinesFollowTheLayout) {
    edit_.setLineWrapMode(QTextEdit::NoWrap);
    edit_.setPlainText("eins\nzwei\n\ndrei");
    struct Case {
        int index, line;
    };
    for (const Case c : {Case{0, 0}, {4, 0}, {5, 1}, {10, 2}, {11, 3}, {15, 3}, {99, 3}})
        EXPECT_EQ(edit_.LineOfChar(c.index), c.line) << c.index;
    EXPECT_EQ(edit_.LineStart(0), 0);
    EXPECT_EQ(edit_.LineStart(1), 5);
    EXPECT_EQ(edit_.LineStart(3), 11);
    EXPECT_EQ(edit_.LineStart(4), -1);
    EXPECT_EQ(edit_.FirstVisibleLine(), 0);

    // A wrapped paragraph has several lines.
    edit_.setLineWrapMode(QTextEdit::FixedColumnWidth);
    // Ten columns wrap the 24-character paragraph into more than three lines. Index 25 is the "x",
    // which sits on the last line. Each LineStart maps back to its own line.
    edit_.setLineWrapColumnOrWidth(10);
    edit_.setPlainText("aaaa bbbb cccc dddd eeee\nx");
    const int lines = edit_.LineCount();
    EXPECT_GT(lines, 3);
    EXPECT_EQ(edit_.LineOfChar(25), lines - 1);
    for (int line = 0; line < lines; ++line)
        EXPECT_EQ(edit_.LineOfChar(edit_.LineStart(line)), line) << line;
}

// RenderRange draws the text from first into rect and returns the next index to draw. It also
// moves rect's bottom up to what it used, so the bottom must stay inside the original 30 to 370.
TEST_F(RichEditTest, RenderRangePagesThroughTheWholeText) {
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QString("Zeile %1 mit etwas Text\n").arg(i);
    edit_.setPlainText(text);
    const int length = edit_.document()->characterCount() - 1;
    QImage page(600, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);

    int first = 0, pages = 0;
    // The condition lets the first pass run with first at 0. The loop ends through the break once
    // next reaches the length, and pages below 50 guards against a page that never moves on.
    while (first > 0 || pages == 0) {
        QRect rect(20, 30, 560, 340);
        const int next = edit_.RenderRange(painter, rect, length, first);
        ++pages;
        ASSERT_GT(next, first) << "every page must move on";
        EXPECT_LE(rect.bottom(), 30 + 340);
        EXPECT_GT(rect.bottom(), 30);
        if (next >= length)
            break;
        first = next;
        ASSERT_LT(pages, 50);
    }
    EXPECT_GT(pages, 2);
    painter.end();
    // Something was drawn inside the rectangle and nothing outside it.
    bool inked = false;
    for (int y = 30; y < 370 && !inked; ++y)
        for (int x = 20; x < 580 && !inked; ++x)
            inked = page.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(inked);
    // Row 5 lies above the rectangle, so every pixel in it must still be white.
    for (int x = 0; x < 600; ++x)
        ASSERT_EQ(page.pixel(x, 5), qRgb(255, 255, 255)) << x;

    // No active painter: the text length, which ends a page loop.
    QPainter idle;
    QRect rect(0, 0, 100, 100);
    EXPECT_EQ(edit_.RenderRange(idle, rect, length, 0), length);
}

// "fest", at positions 5 to 9, is protected. A backspace inside it, a typed key inside it, and a
// delete of a selection reaching into it are all refused. The refused delete does not remove its
// unprotected part either.
TEST_F(RichEditTest, ProtectedTextRefusesEditsUnlessTheHandlerAllows) {
    edit_.setPlainText("frei fest frei");
    QTextCursor cursor(edit_.document());
    cursor.setPosition(5);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setProperty(RichTextDocument::ProtectedProperty, true);
    cursor.mergeCharFormat(format);

    Select(7, 7);
    QTest::keyClick(&edit_, Qt::Key_Backspace);
    QTest::keyClick(&edit_, Qt::Key_X);
    Select(0, 6);
    QTest::keyClick(&edit_, Qt::Key_Delete);
    EXPECT_EQ(edit_.toPlainText(), "frei fest frei");
    Select(2, 2);
    QTest::keyClick(&edit_, Qt::Key_Y);
    EXPECT_EQ(edit_.toPlainText(), "fryei fest frei") << "unprotected text stays editable";

    std::pair<int, int> asked{-1, -1};
    // Once the handler returns true, an edit inside protected text is allowed. The handler
    // receives the selection's start and end.
    edit_.handlers().protectChange = [&](int start, int end) {
        asked = {start, end};
        return true;
    };
    // After the typed "y", "fest" lies at positions 6 to 10. Deleting 7 to 8 removes its "e",
    // giving "fryei fst frei".
    Select(7, 8);
    QTest::keyClick(&edit_, Qt::Key_Delete);
    EXPECT_EQ(asked, std::make_pair(7, 8));
    EXPECT_EQ(edit_.toPlainText(), "fryei fst frei");
}

// With a selection, a right-click opens the work menu. With only a caret, it opens the popup menu.
// QTextEdit takes context-menu events on its viewport, so they are sent there.
TEST_F(RichEditTest, RightClickOnSelectedTextOpensTheWorkMenu) {
    QMenu work, popup;
    work.addAction("Sound aufnehmen");
    popup.addAction("anderes");
    edit_.SetWorkMenu(&work);
    edit_.SetPopupMenu(&popup);
    edit_.setPlainText("Wort und Wort");
    edit_.show();

    Select(0, 4);
    QContextMenuEvent selected(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(edit_.viewport(), &selected);
    EXPECT_TRUE(work.isVisible());
    EXPECT_FALSE(popup.isVisible());
    // Hiding the menu makes the next check start with both menus closed.
    work.hide();

    Select(2, 2);
    QContextMenuEvent plain(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(edit_.viewport(), &plain);
    EXPECT_FALSE(work.isVisible());
    EXPECT_TRUE(popup.isVisible());
    popup.hide();
}

// The clipboard of the offscreen platform keeps only text, so the mime data is handed over
// directly, as the clipboard would.
struct MimeEdit : RichEdit {
    using RichEdit::createMimeDataFromSelection;
    using RichEdit::insertFromMimeData;
};

// createMimeDataFromSelection offers text/rtf, and the caller owns the returned object. Pasted
// into a rich editor, the data keeps red and protection. Position 7 tests the "e" of "fest".
// Pasted into an editor in plain-text mode, the same data gives the text without protection.
TEST(RichEditCopy, CopyAndPasteKeepColourAndProtection) {
    MimeEdit source;
    source.setPlainText("frei fest");
    QTextCursor cursor(source.document());
    cursor.setPosition(5);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(Qt::red);
    format.setProperty(RichTextDocument::ProtectedProperty, true);
    cursor.mergeCharFormat(format);
    cursor.setPosition(0);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    source.setTextCursor(cursor);
    std::unique_ptr<QMimeData> data(source.createMimeDataFromSelection());
    ASSERT_TRUE(data->hasFormat("text/rtf"));
    EXPECT_TRUE(data->data("text/rtf").startsWith("{\\rtf1"));

    MimeEdit target;
    target.insertFromMimeData(data.get());
    EXPECT_EQ(target.toPlainText(), "frei fest");
    QTextCursor pasted(target.document());
    pasted.setPosition(7);
    EXPECT_EQ(pasted.charFormat().foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(pasted.charFormat().boolProperty(RichTextDocument::ProtectedProperty));

    MimeEdit plain;
    plain.SetPlainTextMode(true);
    plain.insertFromMimeData(data.get());
    QTextCursor unformatted(plain.document());
    unformatted.setPosition(7);
    EXPECT_EQ(plain.toPlainText(), "frei fest");
    EXPECT_FALSE(unformatted.charFormat().boolProperty(RichTextDocument::ProtectedProperty));
}

} // namespace
