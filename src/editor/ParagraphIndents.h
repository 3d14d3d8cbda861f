#pragma once
// A paragraph's indents in points, as the rich edit control's paragraph attributes count them:
// first is where the first line starts (from the left margin), left where the other lines start
// relative to the first line, right the distance from the right margin. In the document the
// same indents are Qt's left margin (other lines) and text indent (first line relative to them).
class RichEdit;

struct ParagraphIndents {
    double first = 0, left = 0, right = 0;
};

// The indents of the paragraph holding the caret.
ParagraphIndents CaretParagraphIndents(const RichEdit& edit);
// Sets the indents of every paragraph the selection touches, as one undo step, inside a bulk
// update. Nothing changes in a read-only text, nor when the paragraphs hold protected text and
// the protect handler refuses the edit. Lines are kept inside the margins: values that would start
// a line before the left margin, or that are not finite, become 0; above 22 inches they are cut to
// 22 inches.
void ApplyParagraphIndents(RichEdit& edit, const ParagraphIndents& indents);
