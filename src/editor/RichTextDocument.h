#pragma once
// Between RichDocument and Qt's QTextDocument. Protection, which Qt does not know, is kept as
// a property of the character format (RichTextDocument::ProtectedProperty).
#include "RichText.h"

#include <QTextFormat>

class QTextDocument;

namespace RichTextDocument {

constexpr int ProtectedProperty = QTextFormat::UserProperty + 1;

// Replaces the document's content.
void Fill(QTextDocument& target, const RichDocument& source);
// Every block and fragment; attributes the document leaves unset take its default font.
RichDocument Extract(const QTextDocument& source);

} // namespace RichTextDocument
