/*
 * Gives zero indents for the caret's paragraph and applies none.
 */
#include "ParagraphIndents.h"

ParagraphIndents CaretParagraphIndents(const RichEdit&) {
    return {};
}

void ApplyParagraphIndents(RichEdit&, const ParagraphIndents&) {}
