#include "SpellCheck.h"

#include "EditorCommands.h"
#include "GapText.h"
#include "RichEdit.h"
#include "SpellingWords.h"
#include "TForm_richedit.h"

#include "common/CodePage.h"

#include <QColor>
#include <QFileInfo>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <hunspell.hxx>
#include <iconv.h>

namespace {

const QColor DarkRed(128, 0, 0);
const QColor Black(0, 0, 0);

// The document's characters one byte each, so positions in the text are positions in the
// document: paragraph ends become line breaks, characters without a byte become "?".
std::string DocumentText(const QTextDocument& document) {
    const QString raw = document.toRawText();
    std::string text;
    text.reserve(static_cast<std::size_t>(raw.size()));
    for (const QChar c : raw) {
        const char16_t u = c.unicode();
        if (u == QChar::ParagraphSeparator || u == QChar::LineSeparator) {
            text.push_back('\n');
            continue;
        }
        const int byte = UnicodeToWindows1252(u);
        text.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return text;
}

// Ends the bulk update on every way out, errors included.
class BulkUpdate {
  public:
    explicit BulkUpdate(RichEdit& edit) : edit_(edit) { edit_.BeginBulkUpdate(); }
    ~BulkUpdate() { edit_.EndBulkUpdate(); }
    BulkUpdate(const BulkUpdate&) = delete;
    BulkUpdate& operator=(const BulkUpdate&) = delete;

  private:
    RichEdit& edit_;
};

// One undo step per pass, laid out once at its end.
class EditBlock {
  public:
    explicit EditBlock(QTextCursor& cursor) : cursor_(cursor) { cursor_.beginEditBlock(); }
    ~EditBlock() { cursor_.endEditBlock(); }
    EditBlock(const EditBlock&) = delete;
    EditBlock& operator=(const EditBlock&) = delete;

  private:
    QTextCursor& cursor_;
};

void Select(QTextCursor& cursor, int start, int length) {
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
}

} // namespace

SpellCheck::SpellCheck(QObject* parent) : QObject(parent) {}

SpellCheck::~SpellCheck() {
    if (converter_)
        iconv_close(static_cast<iconv_t>(converter_));
}

SpellCheck* SpellCheck::Install(TForm_richedit& window, EditorCommands& commands) {
    auto* checker = new SpellCheck(&window);
    commands.spellCheck = [checker, &window] {
        if (RichEdit* edit = window.TextArea())
            checker->Run(*edit);
    };
    return checker;
}

bool SpellCheck::Ready() {
    if (hunspell_)
        return true;
    QString folder = qEnvironmentVariable(FolderVariable);
    if (folder.isEmpty())
        folder = DefaultFolder;
    const QString base = folder + "/" + DictionaryName;
    const QFileInfo aff(base + ".aff");
    const QFileInfo dic(base + ".dic");
    if (!aff.isFile() || !aff.isReadable() || !dic.isFile() || !dic.isReadable())
        return false;
    auto hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff.filePath()).constData(),
                                               QFile::encodeName(dic.filePath()).constData());
    const std::string encoding = hunspell->get_dic_encoding();
    iconv_t converter = iconv_open(encoding.c_str(), "WINDOWS-1252");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    if (converter_)
        iconv_close(static_cast<iconv_t>(converter_));
    converter_ = converter;
    hunspell_ = std::move(hunspell);
    return true;
}

bool SpellCheck::ToDictionaryEncoding(const std::string& word, std::string& out) {
    auto converter = static_cast<iconv_t>(converter_);
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::string in = word;
    out.assign(word.size() * 4 + 8, '\0');
    char* from = in.data();
    std::size_t fromLeft = in.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    if (iconv(converter, &from, &fromLeft, &to, &toLeft) == static_cast<std::size_t>(-1))
        return false;
    out.resize(out.size() - toLeft);
    return true;
}

bool SpellCheck::Correct(const std::string& word) {
    const std::string question = SpellingQuestion(word);
    if (question.empty())
        return true; // punctuation alone is no spelling error
    if (!Ready())
        return false;
    ++questions_;
    std::string encoded;
    // A character the dictionary cannot even write is no word it knows.
    if (!ToDictionaryEncoding(question, encoded))
        return false;
    return hunspell_->spell(encoded);
}

void SpellCheck::Run(RichEdit& edit) {
    if (!Ready())
        return;
    const std::string text = DocumentText(*edit.document());
    CheckWords(edit, text);
    MarkDoubleBlank(edit, text);
    // Gap text is red again, whatever the check said of it: printing blanks the gaps by their red.
    BulkUpdate bulk(edit);
    RedGapText(*edit.document());
}

void SpellCheck::CheckWords(RichEdit& edit, const std::string& text) {
    const std::vector<std::string> words = SpellingWords(text);
    const int length = static_cast<int>(text.size());
    BulkUpdate bulk(edit);
    QTextCursor cursor(edit.document());
    int last = 0;
    try {
        EditBlock block(cursor);
        QTextCharFormat wrong, right;
        wrong.setForeground(DarkRed);
        right.setForeground(Black);
        int start = 0;
        int remaining = length;
        for (const std::string& word : words) {
            const int p = FindWordIgnoringCase(text, word, start, remaining);
            if (p >= 0) {
                Select(cursor, p, static_cast<int>(word.size()));
                cursor.mergeCharFormat(Correct(word) ? right : wrong);
                last = p;
            }
            // Not found: nothing is coloured and the next search starts from the beginning.
            start = p + 1;
            remaining = length - p;
        }
    } catch (...) {
        // An error ends the word loop; what was coloured stays.
    }
    QTextCursor caret = edit.textCursor();
    caret.setPosition(std::min(last, edit.document()->characterCount() - 1));
    edit.setTextCursor(caret);
}

void SpellCheck::MarkDoubleBlank(RichEdit& edit, const std::string& text) {
    BulkUpdate bulk(edit);
    QTextCursor cursor(edit.document());
    {
        EditBlock block(cursor);
        cursor.select(QTextCursor::Document);
        QTextCharFormat plain;
        plain.setFontUnderline(false);
        cursor.mergeCharFormat(plain);
        const int at = FirstDoubleBlank(text);
        if (at >= 0) {
            Select(cursor, at, 2);
            QTextCharFormat mark;
            mark.setForeground(DarkRed);
            mark.setFontUnderline(true);
            cursor.mergeCharFormat(mark);
        }
        // The caret rests at the marked pair (or the start), where the teacher looks next.
        cursor.setPosition(at >= 0 ? at : 0);
    }
    edit.setTextCursor(cursor);
    edit.ensureCursorVisible();
}
