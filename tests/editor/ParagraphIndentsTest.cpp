// Reading and setting the paragraph indents of the editor's text area.
#include "editor/ParagraphIndents.h"
#include "editor/RichEdit.h"
#include "editor/RichTextDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

class ParagraphIndentsTest : public ::testing::Test {
  protected:
    // Four paragraphs, numbered 0 to 3.
    void SetUp() override { edit_.setPlainText("eins\nzwei\ndrei\nvier"); }
    // Selects from the start of paragraph `from` to `offset` characters into paragraph `to`.
    void Select(int from, int to, int offset = 1) {
        // With the default offset of 1, the selection reaches one character into paragraph `to`,
        // so that paragraph counts as touched.
        QTextCursor cursor(edit_.document());
        cursor.setPosition(edit_.document()->findBlockByNumber(from).position());
        cursor.setPosition(edit_.document()->findBlockByNumber(to).position() + offset,
                           QTextCursor::KeepAnchor);
        edit_.setTextCursor(cursor);
    }
    // A bare caret at the start of the paragraph, with no selection.
    void CaretIn(int paragraph) { Select(paragraph, paragraph, 0); }
    static std::vector<double> Values(const ParagraphIndents& i) {
        return {i.first, i.left, i.right};
    }
    // Reading moves the caret, so any earlier selection is lost.
    std::vector<double> At(int paragraph) {
        CaretIn(paragraph);
        return Values(CaretParagraphIndents(edit_));
    }

    RichEdit edit_;
};

TEST_F(ParagraphIndentsTest, EveryTouchedParagraphChangesAsOneUndoStep) {
    int changes = 0;
    // The first handler counts change notifications; ApplyParagraphIndents is expected to send
    // none and to leave BulkUpdateDepth back at 0.
    edit_.SetHandlers({[&] { ++changes; }, nullptr, nullptr, nullptr});
    const std::vector<double> none{0, 0, 0}, hanging{18, 18, 36};
    Select(1, 2); // from the start of "zwei" into "drei"
    ApplyParagraphIndents(edit_, {18, 18, 36});
    EXPECT_EQ(changes, 0); // the change handlers were detached
    EXPECT_EQ(edit_.BulkUpdateDepth(), 0);
    EXPECT_EQ(At(0), none);
    EXPECT_EQ(At(1), hanging);
    EXPECT_EQ(At(2), hanging);
    EXPECT_EQ(At(3), none);

    // A single undo must restore both paragraphs.
    edit_.undo();
    for (int paragraph = 0; paragraph < 4; ++paragraph)
        EXPECT_EQ(At(paragraph), none) << paragraph;
}

// The first line starts at `first`, the others `left` further; that is Qt's left margin and
// text indent, and RTF's \li and \fi.
TEST_F(ParagraphIndentsTest, IndentsSurviveAnRtfSaveAndLoad) {
    const ParagraphIndents cases[] = {{18, 18, 36}, {36, -36, 0}, {0, 0, 72}, {12.5, 0.25, 0}};
    for (const ParagraphIndents& indents : cases) {
        SCOPED_TRACE(testing::Message()
                     << indents.first << " " << indents.left << " " << indents.right);
        edit_.setPlainText("eins\nzwei");
        CaretIn(1);
        ApplyParagraphIndents(edit_, indents);
        const QTextBlockFormat block = edit_.document()->findBlockByNumber(1).blockFormat();
        // The block values are 4/3 of the point values: {18, 18, 36} gives leftMargin 48 (36 /
        // 0.75) and textIndent -24 (-18 / 0.75).
        EXPECT_DOUBLE_EQ(block.leftMargin() * 0.75, indents.first + indents.left);
        EXPECT_DOUBLE_EQ(block.textIndent() * 0.75, -indents.left);

        const std::string rtf = edit_.RtfText();
        RichEdit reloaded;
        ASSERT_TRUE(reloaded.SetRtfText(rtf));
        QTextCursor cursor(reloaded.document()->findBlockByNumber(1));
        reloaded.setTextCursor(cursor);
        const ParagraphIndents back = CaretParagraphIndents(reloaded);
        EXPECT_NEAR(back.first, indents.first, 1e-9);
        EXPECT_NEAR(back.left, indents.left, 1e-9);
        EXPECT_NEAR(back.right, indents.right, 1e-9);
    }
    edit_.setPlainText("a");
    ApplyParagraphIndents(edit_, {18, 18, 36});
    const std::string rtf = edit_.RtfText();
    // At 20 twips per point, first + left = 36 pt gives \li720, -left = -18 pt gives \fi-360, and
    // right = 36 pt gives \ri720.
    EXPECT_NE(rtf.find("\\li720\\fi-360"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\ri720"), std::string::npos) << rtf;
}

TEST_F(ParagraphIndentsTest, AWordProcessorsHangingIndentReadsAsTheRulerShowsIt) {
    // \li1440 is 72 pt and \fi-720 is -36 pt, so left = 36 and first = 72 - 36 = 36; \ri360 gives
    // right = 18.
    ASSERT_TRUE(edit_.SetRtfText("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
                                 "\\pard\\li1440\\fi-720\\ri360 Punkt\\par}"));
    CaretIn(0);
    EXPECT_EQ(Values(CaretParagraphIndents(edit_)), (std::vector<double>{36, 36, 18}));
}

TEST_F(ParagraphIndentsTest, LinesStayInsideTheMargins) {
    // The first line is clamped to 0 or more, and left is clamped so that first + left is 0 or
    // more; NaN and infinities become 0, and huge values are capped at 1584.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        ParagraphIndents in;
        std::vector<double> out;
    } cases[] = {
        {{-6, 42, 0}, {0, 42, 0}},    // first line dragged left of the margin
        {{36, -50, 0}, {36, -36, 0}}, // other lines left of the margin
        {{nan, nan, nan}, {0, 0, 0}}, {{inf, 0, -inf}, {0, 0, 0}}, {{1e9, 0, 1e9}, {1584, 0, 1584}},
    };
    for (const auto& c : cases) {
        CaretIn(0);
        ApplyParagraphIndents(edit_, c.in);
        EXPECT_EQ(At(0), c.out) << c.in.first << " " << c.in.left << " " << c.in.right;
    }
}

// Protected text anywhere in a touched paragraph counts, not only under the selection.
TEST_F(ParagraphIndentsTest, ReadOnlyOrRefusedProtectedTextKeepsItsIndents) {
    // The whole of "drei" is marked protected.
    QTextCursor cursor(edit_.document()->findBlockByNumber(2));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat protect;
    protect.setProperty(RichTextDocument::ProtectedProperty, true);
    cursor.mergeCharFormat(protect); // "drei"
    const std::vector<double> none{0, 0, 0}, indented{36, 0, 0};

    int asked = 0;
    bool allow = false;
    edit_.SetHandlers({nullptr, nullptr, [&](int, int) { return ++asked, allow; }, nullptr});
    // The selection stops at the start of "drei", yet that paragraph is touched, so the protection
    // handler is asked once; its refusal leaves both paragraphs unchanged.
    Select(1, 2, 0); // "zwei" up to the start of "drei"
    ApplyParagraphIndents(edit_, {36, 0, 0});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(At(1), none);
    EXPECT_EQ(At(2), none);

    // Once allowed, both touched paragraphs take the indents.
    allow = true;
    Select(1, 2, 0);
    ApplyParagraphIndents(edit_, {36, 0, 0});
    EXPECT_EQ(At(1), indented);
    EXPECT_EQ(At(2), indented);

    // A read-only editor changes nothing and does not ask the handler, so the count stays at 2.
    edit_.setReadOnly(true);
    CaretIn(0);
    ApplyParagraphIndents(edit_, {36, 0, 0});
    EXPECT_EQ(At(0), none);
    EXPECT_EQ(asked, 2);
}

} // namespace
