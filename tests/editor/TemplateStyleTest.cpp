// Templates applied to and read from text, and the word colours.
#include "editor/TemplateStyle.h"
#include "editor/RichEdit.h"
#include "editor/RichTextDocument.h"
#include "editor/WordColours.h"

#include "CodePage.h"
#include "NamedTemplate.h"
#include "TemporaryFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Fixture around one RichEdit; the helpers below select ranges of its document and read back
// per-character formats, so each test checks the formats the template calls left on the text.
class TemplateStyleTest : public ::testing::Test {
  protected:
    // Gives the editor a fixed size of 400 by 300 before each test runs.
    void SetUp() override { edit_.resize(400, 300); }
    // Anchor at start and position at end, so the returned cursor selects the characters from
    // start up to but not including end.
    QTextCursor Range(int start, int end) {
        QTextCursor cursor(edit_.document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        return cursor;
    }
    // QTextCursor::charFormat reports the character before the cursor, so At(2) places the cursor
    // at 3 and yields the format of character 2.
    QTextCharFormat At(int position) {
        QTextCursor cursor(edit_.document());
        cursor.setPosition(position + 1); // the format of the character before
        return cursor.charFormat();
    }
    // Colour of the character at position as 0xRRGGBB, -1 without a colour of its own.
    int Colour(int position) {
        const QTextCharFormat f = At(position);
        // NoBrush means the character has no foreground of its own; otherwise the alpha byte is
        // masked off, e.g. QColor(0, 128, 0).rgb() 0xFF008000 becomes 0x008000.
        return f.foreground().style() == Qt::NoBrush
                   ? -1
                   : static_cast<int>(f.foreground().color().rgb() & 0xFFFFFF);
    }
    RichEdit edit_;
};

// A template with an empty font, size 0 and colour -1 keeps those attributes, clears the four
// styles and still sets protection, only inside the selection.
TEST_F(TemplateStyleTest, TemplateLeavingEverythingOnlyRemovesStylesAndSetsProtection) {
    edit_.setPlainText("Hallo Welt");
    QTextCharFormat rich;
    rich.setFontFamilies(QStringList{"DejaVu Serif"});
    rich.setFontPointSize(20);
    rich.setForeground(QColor(0, 128, 0));
    rich.setFontWeight(QFont::Bold);
    rich.setFontItalic(true);
    rich.setFontUnderline(true);
    rich.setFontStrikeOut(true);
    QTextCursor all = Range(0, 10);
    all.mergeCharFormat(rich);

    FormatTemplate leave = NamedTemplate("Leer", -1);
    leave.schrift = "";
    leave.size = 0;
    leave.bold = leave.italic = leave.underline = leave.strikeout = false;
    leave.protect = true;
    QTextCursor part = Range(0, 5);
    TemplateStyle::Apply(part, leave);

    const QTextCharFormat f = At(2);
    EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{"DejaVu Serif"});
    EXPECT_EQ(f.fontPointSize(), 20);
    EXPECT_EQ(f.foreground().color(), QColor(0, 128, 0));
    // Below DemiBold counts as not bold, so the bold from the merged format was cleared.
    EXPECT_LT(f.fontWeight(), QFont::DemiBold);
    EXPECT_FALSE(f.fontItalic());
    EXPECT_FALSE(f.fontUnderline());
    EXPECT_FALSE(f.fontStrikeOut());
    EXPECT_TRUE(f.boolProperty(RichTextDocument::ProtectedProperty));
    // Position 7 lies outside Range(0, 5), so it keeps the italic and the missing protection of
    // the merged format.
    const QTextCharFormat outside = At(7); // beyond the selection nothing changed
    EXPECT_TRUE(outside.fontItalic());
    EXPECT_FALSE(outside.boolProperty(RichTextDocument::ProtectedProperty));
}

TEST_F(TemplateStyleTest, SetFieldsApplyAndFieldsThatCannotBeReadAreSkipped) {
    // Each case names the template and what the start format should become after Apply.
    struct Case {
        const char* what;
        FormatTemplate style;
        QString family;
        double points;
        int rgb; // -1: no colour
        bool bold;
        bool protect;
    };
    // The low byte is red in the 0x00BBGGRR order, so Colour reads this as 0xFF0000.
    FormatTemplate full = NamedTemplate("Voll", 0x0000FF); // 0x00BBGGRR: red
    full.schrift = "Liberation Serif";
    full.charset = 0x1A2;
    full.size = 14;
    full.bold = true;
    full.protect = false;
    FormatTemplate nulls; // null fields: styles count as false, the rest is skipped
    // Size 100000 is expected to be cut to TemplateStyle::MaxPoints, and colour -2, set after
    // construction, leaves the green start colour.
    FormatTemplate strange = NamedTemplate("Seltsam", 0x01000000);
    strange.size = 100000;
    strange.color = -2;
    const Case cases[] = {
        {"all set", full, "Liberation Serif", 14, 0xFF0000, true, false},
        {"all null", nulls, "DejaVu Sans", 11, 0x00FF00, false, true},
        {"out of range", strange, "DejaVu Sans", TemplateStyle::MaxPoints, 0x00FF00, false, true},
    };
    // setPlainText resets the text each round, so every case starts from the same DejaVu Sans 11,
    // green, bold, protected text.
    for (const Case& c : cases) {
        edit_.setPlainText("Wort");
        QTextCharFormat start;
        start.setFontFamilies(QStringList{"DejaVu Sans"});
        start.setFontPointSize(11);
        start.setForeground(QColor(0, 255, 0));
        start.setFontWeight(QFont::Bold);
        start.setProperty(RichTextDocument::ProtectedProperty, true);
        QTextCursor all = Range(0, 4);
        all.mergeCharFormat(start);
        TemplateStyle::Apply(all, c.style);
        const QTextCharFormat f = At(1);
        // value(0) yields an empty string when no family is set, so the comparison does not fail
        // on an empty list.
        EXPECT_EQ(f.fontFamilies().toStringList().value(0), c.family) << c.what;
        EXPECT_EQ(f.fontPointSize(), c.points) << c.what;
        EXPECT_EQ(Colour(1), c.rgb) << c.what;
        EXPECT_EQ(f.fontWeight() >= QFont::DemiBold, c.bold) << c.what;
        EXPECT_EQ(f.boolProperty(RichTextDocument::ProtectedProperty), c.protect) << c.what;
    }
    // Runs after the loop, so it checks the text left by the out-of-range case, which sets no
    // Schrift; the full case's charset was discarded by the later setPlainText calls.
    EXPECT_EQ(At(1).intProperty(TemplateStyle::CharsetProperty), 0) << "no Schrift, no charset";
}

// Apply then Read must round-trip the template; Read keeps the name and tag it is given and is
// expected to clear hide.
TEST_F(TemplateStyleTest, ReadingTakesUniformAttributesOnlyAndAppliesBackTheSame) {
    edit_.setPlainText("gross klein");
    FormatTemplate style = NamedTemplate("Blau", 0xFF0000); // blue
    style.schrift = "Liberation Mono";
    style.charset = 238;
    style.size = 16;
    style.bold = false;
    style.italic = true;
    style.underline = true;
    style.strikeout = false;
    style.protect = true;
    QTextCursor all = Range(0, 11);
    TemplateStyle::Apply(all, style);

    FormatTemplate read = NamedTemplate("Neu");
    read.hide = true;
    read.tag = "bleibt";
    // Qt::black is the colour taken for text without a colour of its own.
    TemplateStyle::Read(all, read, Qt::black);
    FormatTemplate expected = style;
    expected.name = "Neu";
    expected.hide = false;
    expected.tag = "bleibt";
    EXPECT_EQ(read, expected);

    // Mixed sizes and colours leave Size and Color; the rest is still read.
    QTextCursor second = Range(6, 11);
    // Replaces the format of "klein" with a copy of its own format at size 30 and without a
    // foreground, so the selection now mixes sizes and coloured with uncoloured text.
    second.setCharFormat([&] {
        QTextCharFormat f = At(7);
        f.setFontPointSize(30);
        f.clearForeground();
        return f;
    }());
    // 99 and 12345 are preset so the test can see that Read left Size and Color untouched.
    FormatTemplate mixed = NamedTemplate("Gemischt");
    mixed.size = 99;
    mixed.color = 12345;
    TemplateStyle::Read(all, mixed, Qt::black);
    EXPECT_EQ(mixed.size, 99);
    EXPECT_EQ(mixed.color, 12345);
    EXPECT_EQ(mixed.italic, true);
    EXPECT_EQ(mixed.schrift, "Liberation Mono");

    // Text without a colour of its own reads as the default colour; with nothing selected the
    // attributes at the caret count.
    FormatTemplate caret;
    // With no selection the caret at 9 stands after the "k" of "klein", which has size 30 and no
    // colour.
    QTextCursor at(edit_.document());
    at.setPosition(9);
    TemplateStyle::Read(at, caret, QColor(1, 2, 3));
    // QColor(1, 2, 3) stored as 0x00BBGGRR gives blue 3, green 2, red 1, that is 0x030201.
    EXPECT_EQ(caret.color, 0x030201);
    EXPECT_EQ(caret.size, 30);
}

// TemporaryFiles supplies Write and Path for the file test.
class WordColoursTest : public TemplateStyleTest, protected TemporaryFiles {
  protected:
    // Colours (0xRRGGBB, -1 none) of the first character of each whole word, in text order.
    std::vector<int> WordColours() {
        // A word starts at a letter at position 0 or after a non-letter, so "Fussball" yields one
        // entry, not one for its inner "ball".
        std::vector<int> colours;
        const QString text = edit_.toPlainText();
        for (int i = 0; i < text.size(); ++i)
            if (text[i].isLetter() && (i == 0 || !text[i - 1].isLetter()))
                colours.push_back(Colour(i));
        return colours;
    }
};

TEST_F(WordColoursTest, WholeWordsOnlyWithTheFirstLineForAWord) {
    // The words are Ball, Ballon, Fussball, Ball, ball, Ball and Bär; only whole, same-case
    // matches count.
    edit_.setPlainText(FromWindows1252("Ball Ballon Fussball Ball\nball Ball\xB6 B\xE4r"));
    FormatTemplates table;
    table.Replace({NamedTemplate("Rot", 0x0000FF), NamedTemplate("Gruen", 0x00FF00),
                   NamedTemplate("Blau", 0xFF0000)});
    const auto entries = WordColours::Parse("Ball=Rot\r\nBallon=Fehlt\r\nBall=Blau\r\n"
                                            "=Gruen\r\nohne Gleich\r\nB\xE4r=Gr\r\n");
    // The count of 7 is three matches for each of the two Ball lines plus one for Bär, while the
    // colour comes from the first Ball line; entries with an empty word, without "=" or with an
    // unknown template colour nothing.
    EXPECT_EQ(WordColours::Show(edit_, table, entries, true), 3 + 3 + 1); // Ball twice over, Bär
    const int red = 0xFF0000, green = 0x00FF00;
    // Bär=Gr colours Bär with the green of Gruen.
    EXPECT_EQ(WordColours(), (std::vector<int>{red, -1, -1, red, -1, red, green}));
}

// On removal, lowercase "fblack" is passed over and "Fblack2" wins over the later exact "Fblack".
TEST_F(WordColoursTest, RemovingUsesTheFirstFblackRecordAndKeepsTheSelection) {
    edit_.setPlainText("Hund und Katze");
    FormatTemplates table;
    table.Replace({NamedTemplate("fblack", 0xFFFFFF), NamedTemplate("Fblack2", 0x00FF00),
                   NamedTemplate("Fblack", 0), NamedTemplate("Rot", 0x0000FF)});
    const auto entries = WordColours::Parse("Hund=Rot\nKatze=Rot\n");
    // Selects "und" so the test can check that Show restores the selection.
    QTextCursor selection = Range(5, 8);
    edit_.setTextCursor(selection);
    int changes = 0;
    // The first handler counts change notifications; the other three are left empty.
    edit_.SetHandlers({[&] { ++changes; }, nullptr, nullptr, nullptr});

    WordColours::Show(edit_, table, entries, true);
    EXPECT_EQ(WordColours(), (std::vector<int>{0xFF0000, -1, 0xFF0000}));
    WordColours::Show(edit_, table, entries, false);
    EXPECT_EQ(WordColours(), (std::vector<int>{0x00FF00, -1, 0x00FF00})); // Fblack2 comes first

    EXPECT_EQ(changes, 0) << "the change handler is detached during the update";
    // Zero means every bulk update Show opened was closed again.
    EXPECT_EQ(edit_.BulkUpdateDepth(), 0);
    EXPECT_EQ(edit_.textCursor().selectionStart(), 5);
    EXPECT_EQ(edit_.textCursor().selectionEnd(), 8);

    // Without an "Fblack" record nothing is removed.
    table.Replace({NamedTemplate("Rot", 0x0000FF)});
    // With no Fblack record, removing changes nothing and reports 0.
    EXPECT_EQ(WordColours::Show(edit_, table, entries, false), 0);
}

TEST_F(WordColoursTest, FileIsReadAsWindows1252OrUtf8AndAMissingOneGivesNothing) {
    // The literal is split after each escape, since a hex escape would otherwise take in the
    // following hex letters, such as the "d" of "dchen".
    Write("cp1252.txt", QByteArray("M\xE4"
                                   "dchen=Rot\r\nStra\xDF"
                                   "e=Rot\r\n"));
    Write("utf8.txt", QByteArray("M\xC3\xA4"
                                 "dchen=Rot\nStra\xC3\x9F"
                                 "e=Rot\n"));
    for (const char* name : {"cp1252.txt", "utf8.txt"}) {
        const auto entries = WordColours::ReadFile(Path(name));
        // ASSERT ends the test before *entries is read when ReadFile returned nothing.
        ASSERT_TRUE(entries) << name;
        ASSERT_EQ(entries->size(), 2u) << name;
        EXPECT_EQ((*entries)[0].first, "M\xE4"
                                       "dchen")
            << name;
        EXPECT_EQ((*entries)[1].first, "Stra\xDF"
                                       "e")
            << name;
    }
    // A file that does not exist gives an empty result, not an empty list.
    EXPECT_FALSE(WordColours::ReadFile(Path("fehlt.txt")));
}

} // namespace
