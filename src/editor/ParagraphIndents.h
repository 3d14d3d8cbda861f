#pragma once
// Indents of the caret's paragraph and of the selected paragraphs, in points.
class RichEdit;

struct ParagraphIndents {
    double first = 0, left = 0, right = 0;
};

ParagraphIndents CaretParagraphIndents(const RichEdit& edit);
void ApplyParagraphIndents(RichEdit& edit, const ParagraphIndents& indents);
