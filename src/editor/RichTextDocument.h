#pragma once
// Between RichDocument and Qt's QTextDocument. Protection, which Qt does not know, is kept as
// a property of the character format (RichTextDocument::ProtectedProperty); so is a paragraph
// break shown only for the layout (JoinProperty, on the break's own character, which edits
// around it leave alone and which goes when the break is deleted).
#include "RichText.h"

#include <QString>
#include <QTextFormat>

class QTextDocument;

namespace RichTextDocument {

constexpr int ProtectedProperty = QTextFormat::UserProperty + 1;
constexpr int JoinProperty = QTextFormat::UserProperty + 2;

// Replaces the document's content.
void Fill(QTextDocument& target, const RichDocument& source);
// Every block and fragment; attributes the document leaves unset take its default font.
RichDocument Extract(const QTextDocument& source);

// Marks the paragraph break at position (a block's end) as one the text does not have.
void MarkJoin(QTextDocument& document, int position);
// The text as QTextDocument::toPlainText gives it, without the marked breaks.
QString PlainText(const QTextDocument& document);

} // namespace RichTextDocument
