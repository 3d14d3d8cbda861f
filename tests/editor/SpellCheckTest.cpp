// The spelling check: the word list and the mend of a word's ends, the search in order, and the
// check on a text area with the German dictionary: colours, the double-blank mark, two runs, a
// dictionary in another encoding, no dictionary, a long text and the window's menu item.
#include "editor/SpellCheck.h"
#include "editor/RichEdit.h"
#include "editor/SpellingWords.h"
#include "editor/TForm_richedit.h"
#include "editor/WorksheetPrint.h"

#include "CodePage.h"
#include "ProgramPaths.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Words = std::vector<std::string>;

TEST(SpellingWordsTest, SplitsAtBlanksAndLineBreaks) {
    const struct {
        std::string text;
        Words words;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"Der  Igel sucht ", {"Der", "Igel", "sucht"}},
        // Only a line break between two words, and empty lines between paragraphs.
        {"Laub.\xB6\nDer Igel\n\nschl\xE4"
         "ft",
         {"Laub.\xB6", "Der", "Igel",
          "schl\xE4"
          "ft"}},
        {"eins\r\nzwei", {"eins", "zwei"}},
        // Punctuation stays with the word; a tab is no blank, only trimmed at the ends.
        {"\t\xB7Haus,\xB7 \"Baum\"", {"\xB7Haus,\xB7", "\"Baum\""}},
        {"Haus\tBaum", {"Haus\tBaum"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpellingWords(c.text), c.words) << '"' << c.text << '"';
}

TEST(SpellingWordsTest, QuestionDropsPunctuationAtTheEnds) {
    const struct {
        std::string word, question;
    } cases[] = {
        {"Haus", "Haus"},
        {"Haus.", "Haus."},
        {"Haus\xB6", "Haus"},
        {"Haus.\xB6", "Haus."},
        {"\xB7sucht\xB7", "sucht"},
        {"\x84Stra\xDF"
         "e\x93,",
         "Stra\xDF"
         "e"},
        {"(B\xE4ume)!", "B\xE4ume"},
        {"z.B.,", "z.B."},
        {"E-Mail", "E-Mail"},
        {"geht's", "geht's"},
        {"...", ""},
        {"\x96", ""},
        {"\xB6", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpellingQuestion(c.word), c.question) << '"' << c.word << '"';
}

TEST(SpellingWordsTest, FindsWithinTheRangeIgnoringCase) {
    const std::string text = "Haus haus H\xC4USER h\xE4user";
    EXPECT_EQ(FindWordIgnoringCase(text, "HAUS", 0, 30), 0);
    EXPECT_EQ(FindWordIgnoringCase(text, "HAUS", 1, 30), 5);
    EXPECT_EQ(FindWordIgnoringCase(text, "h\xE4user", 0, 30), 10);
    EXPECT_EQ(FindWordIgnoringCase(text, "h\xE4user", 11, 30), 17);
    // The word must end inside the range.
    EXPECT_EQ(FindWordIgnoringCase(text, "haus", 1, 7), -1);
    EXPECT_EQ(FindWordIgnoringCase(text, "haus", 1, 8), 5);
    EXPECT_EQ(FindWordIgnoringCase(text, "Baum", 0, 30), -1);
    EXPECT_EQ(FindWordIgnoringCase("", "Baum", 0, 1), -1);
    EXPECT_EQ(FirstDoubleBlank("a b  c  d"), 3);
    EXPECT_EQ(FirstDoubleBlank("a b c"), -1);
}

const QColor DarkRed(128, 0, 0);
const QColor Black(0, 0, 0);

bool HaveGermanDictionary() {
    return QFileInfo::exists(QString(SpellCheck::DefaultFolder) + "/de_DE.dic");
}

class SpellCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HaveGermanDictionary())
            GTEST_SKIP() << "hunspell-de-de is not installed";
        qunsetenv(SpellCheck::FolderVariable);
        edit_.resize(500, 300);
    }
    void TearDown() override { qunsetenv(SpellCheck::FolderVariable); }
    void SetText(const std::string& text) { edit_.setPlainText(FromWindows1252(text)); }
    QTextCharFormat FormatAt(int position) {
        QTextCursor cursor(edit_.document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }
    // The colour of every character of [start, start + length), when they agree.
    std::optional<QColor> Colour(int start, int length) {
        const QColor first = FormatAt(start).foreground().color();
        for (int i = 1; i < length; ++i)
            if (FormatAt(start + i).foreground().color() != first)
                return std::nullopt;
        return first;
    }
    std::optional<QColor> ColourOf(const std::string& text, const std::string& word, int from = 0) {
        const auto at = text.find(word, static_cast<std::size_t>(from));
        if (at == std::string::npos)
            return std::nullopt;
        return Colour(static_cast<int>(at), static_cast<int>(word.size()));
    }

    RichEdit edit_;
    SpellCheck check_;
};

TEST_F(SpellCheckTest, MisspeltWordsDarkRedOthersBlack) {
    const std::string text = "Der Iegel sucht \x84Stra\xDF"
                             "e\x93 und B\xE4ume, Haus. Haus\xB6\n"
                             "Fu\xDF"
                             "ball \xB7Schranki\xB7 ...\xB6 \x96 Baeume (usw.)";
    SetText(text);
    // Green beforehand, so black is the check's doing.
    QTextCursor all(edit_.document());
    all.select(QTextCursor::Document);
    QTextCharFormat green;
    green.setForeground(QColor(0, 128, 0));
    all.mergeCharFormat(green);
    check_.Run(edit_);
    for (const char* word : {"Der", "sucht",
                             "\x84Stra\xDF"
                             "e\x93",
                             "und", "B\xE4ume,", "Haus.", "Haus\xB6",
                             "Fu\xDF"
                             "ball",
                             "...\xB6", "\x96", "(usw.)"})
        EXPECT_EQ(ColourOf(text, word), Black) << word;
    for (const char* word : {"Iegel", "Baeume"})
        EXPECT_EQ(ColourOf(text, word), DarkRed) << word;
    // Gap text keeps the gap colour, misspelt or not.
    EXPECT_EQ(ColourOf(text, "Schranki"), QColor(255, 0, 0));
    EXPECT_FALSE(edit_.textCursor().hasSelection());
    EXPECT_EQ(edit_.BulkUpdateDepth(), 0);
}

TEST_F(SpellCheckTest, RepeatedWordsAreFoundInOrder) {
    // "haus" is wrong and "Haus" right: searched from the start every time, the second word
    // would land on the first and leave the second uncoloured.
    const std::string text = "haus Haus haus Haus";
    SetText(text);
    check_.Run(edit_);
    EXPECT_EQ(Colour(0, 4), DarkRed);
    EXPECT_EQ(Colour(5, 4), Black);
    EXPECT_EQ(Colour(10, 4), DarkRed);
    EXPECT_EQ(Colour(15, 4), Black);
}

// Characters outside Windows-1252, one taking two UTF-16 units, keep the words' places.
TEST_F(SpellCheckTest, CharactersWithoutAByteKeepThePlaces) {
    edit_.setPlainText(QString::fromUtf8("\xF0\x9F\x99\x82 Ko\xC4\x8Dka Iegel Haus"));
    check_.Run(edit_);
    EXPECT_EQ(Colour(3, 5), DarkRed);
    EXPECT_EQ(Colour(9, 5), DarkRed);
    EXPECT_EQ(Colour(15, 4), Black);
    EXPECT_NE(FormatAt(14).foreground().color(), DarkRed);
}

TEST_F(SpellCheckTest, EmptyTextAsksNothing) {
    SetText("");
    check_.Run(edit_);
    EXPECT_EQ(check_.QuestionsAsked(), 0);
    EXPECT_TRUE(edit_.toPlainText().isEmpty());
    EXPECT_EQ(edit_.BulkUpdateDepth(), 0);
}

TEST_F(SpellCheckTest, MarksOnlyTheFirstDoubleBlank) {
    const std::string text = "Der Igel  sucht im  Laub";
    SetText(text);
    check_.Run(edit_);
    EXPECT_EQ(Colour(8, 2), DarkRed);
    EXPECT_TRUE(FormatAt(8).fontUnderline() && FormatAt(9).fontUnderline());
    EXPECT_FALSE(FormatAt(18).fontUnderline() || FormatAt(19).fontUnderline());
    EXPECT_FALSE(FormatAt(7).fontUnderline() || FormatAt(10).fontUnderline());
    EXPECT_FALSE(edit_.textCursor().hasSelection());
    EXPECT_EQ(edit_.textCursor().position(), 8);
}

TEST_F(SpellCheckTest, SecondRunRemovesEarlierUnderlines) {
    SetText("Der Igel  sucht im  Laub");
    QTextCursor cursor(edit_.document());
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    cursor.mergeCharFormat(underline); // "Der" underlined by hand
    check_.Run(edit_);
    // The first pair closed: the second one is the first now.
    cursor.setPosition(8);
    cursor.deleteChar();
    check_.Run(edit_);
    for (int i = 0; i < 17; ++i)
        EXPECT_FALSE(FormatAt(i).fontUnderline()) << i;
    EXPECT_TRUE(FormatAt(17).fontUnderline() && FormatAt(18).fontUnderline());
    EXPECT_EQ(Colour(17, 2), DarkRed);
}

TEST_F(SpellCheckTest, NoDictionaryEndsQuietly) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    qputenv(SpellCheck::FolderVariable, QFile::encodeName(empty.path()));
    SetText("Der Iegel  sucht");
    edit_.document()->setModified(false);
    const QString before = edit_.toHtml();
    check_.Run(edit_);
    EXPECT_EQ(edit_.toHtml(), before);
    EXPECT_FALSE(edit_.document()->isModified());
    EXPECT_EQ(check_.QuestionsAsked(), 0);
    EXPECT_EQ(edit_.BulkUpdateDepth(), 0);
}

// A dictionary written in ISO 8859-1 gets the words in its own encoding, not as UTF-8.
TEST_F(SpellCheckTest, WordsReachTheDictionaryInItsEncoding) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("de_DE.aff", "SET ISO8859-1\n");
    write("de_DE.dic", "2\nStra\xDF"
                       "e\nB\xE4ume\n");
    qputenv(SpellCheck::FolderVariable, QFile::encodeName(dir.path()));
    const std::string text = "Stra\xDF"
                             "e B\xE4ume Haus";
    SetText(text);
    check_.Run(edit_);
    EXPECT_EQ(ColourOf(text, "Stra\xDF"
                             "e"),
              Black);
    EXPECT_EQ(ColourOf(text, "B\xE4ume"), Black);
    EXPECT_EQ(ColourOf(text, "Haus"), DarkRed);
}

TEST_F(SpellCheckTest, LongTextOfFiveThousandWords) {
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "Der Igel sucht im Laub\xB6\n";
    text += std::string(20000, 'x') + " Iegel"; // a piece longer than any word
    SetText(text);
    check_.Run(edit_);
    const int length = static_cast<int>(text.size());
    EXPECT_EQ(Colour(length - 5, 5), DarkRed);
    EXPECT_EQ(Colour(length - 20006, 20000), DarkRed);
    EXPECT_EQ(ColourOf(text, "Laub\xB6", length / 2), Black);
    EXPECT_EQ(edit_.BulkUpdateDepth(), 0);
}

// The editor window with its checker in a temporary program folder.
class SpellCheckWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HaveGermanDictionary())
            GTEST_SKIP() << "hunspell-de-de is not installed";
        ASSERT_TRUE(dir_.isValid());
        SetProgramFolder(ToWindows1252(dir_.path()) + "/");
    }
    void TearDown() override { SetProgramFolder(""); }
    QTemporaryDir dir_;
};

// The popup menu's item reaches the checker the window owns; the dictionary loads once.
TEST_F(SpellCheckWindowTest, MenuItemChecksTheWindowsText) {
    {
        TForm_richedit window;
        EditorCommands commands;
        SpellCheck* checker = SpellCheck::Install(window, commands);
        window.SetCommands(commands);
        EXPECT_EQ(checker->parent(), &window);
        window.TextArea()->setPlainText("Iegel Haus");
        auto* item = window.findChild<QAction*>("SpellCheck");
        ASSERT_NE(item, nullptr);
        item->trigger();
        QTextCursor cursor(window.TextArea()->document());
        cursor.setPosition(1);
        EXPECT_EQ(cursor.charFormat().foreground().color(), DarkRed);
        item->trigger();
        EXPECT_EQ(checker->QuestionsAsked(), 4);
        window.TextArea()->document()->setModified(false);
    }
}

// The check colours the words it knows black, gap words too; the paper pass blanks the gaps by
// their red, so the answers would be printed.
TEST_F(SpellCheckWindowTest, GapsStayRedSoThePrintedSheetKeepsTheAnswersBlank) {
    {
        TForm_richedit window;
        EditorCommands commands;
        SpellCheck::Install(window, commands);
        window.SetCommands(commands);
        window.Show();
        // A known gap word, a misspelt one and a gap holding a double blank.
        const QString text = QString::fromUtf8("Der Hase ·hüpft· über die Wiese.¶\n"
                                               "Ostern ist ·baald·, ·Eier  suchen·.¶");
        window.TextArea()->setPlainText(text);
        window.findChild<QAction*>("SpellCheck")->trigger();
        QTextCursor cursor(window.TextArea()->document());
        for (const char* word : {"hüpft", "baald", "Eier  suchen"}) {
            const auto at = static_cast<int>(text.indexOf(QString::fromUtf8(word)));
            for (int i = at; i < at + static_cast<int>(QString::fromUtf8(word).size()); ++i) {
                cursor.setPosition(i + 1);
                EXPECT_EQ(cursor.charFormat().foreground().color().name().toStdString(), "#ff0000")
                    << word << " at " << i;
            }
        }
        cursor.setPosition(static_cast<int>(text.indexOf("Wiese")) + 1);
        EXPECT_EQ(cursor.charFormat().foreground().color().name().toStdString(), "#000000");

        WorksheetPrint::PrepareText(*window.TextArea(), tprintoptions{}, true, 1);
        EXPECT_EQ(window.TextArea()->toPlainText().toStdString(),
                  std::string("Der Hase ·_____· über die Wiese.¶\n"
                              "Ostern ist ·_____·, ·____________·.¶"));
        window.TextArea()->document()->setModified(false);
    }
}

} // namespace
