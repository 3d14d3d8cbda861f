#include "ParagraphIndents.h"

#include "RichEdit.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace {

// The document measures in pixels at 96 per inch.
constexpr double kPixelsPerPoint = 4.0 / 3.0;
// The widest page common word processors allow.
constexpr double kMaxPoints = 22 * 72;

double Bounded(double points) {
    if (!std::isfinite(points))
        return 0;
    return std::clamp(points, 0.0, kMaxPoints);
}

} // namespace

ParagraphIndents CaretParagraphIndents(const RichEdit& edit) {
    const QTextBlockFormat format = edit.textCursor().blockFormat();
    ParagraphIndents out;
    out.first = (format.leftMargin() + format.textIndent()) / kPixelsPerPoint;
    out.left = -format.textIndent() / kPixelsPerPoint;
    out.right = format.rightMargin() / kPixelsPerPoint;
    return out;
}

void ApplyParagraphIndents(RichEdit& edit, const ParagraphIndents& indents) {
    const double firstLine = Bounded(indents.first);
    const double otherLines =
        Bounded(firstLine + (std::isfinite(indents.left) ? indents.left : 0.0));
    QTextBlockFormat format;
    format.setLeftMargin(otherLines * kPixelsPerPoint);
    format.setTextIndent((firstLine - otherLines) * kPixelsPerPoint);
    format.setRightMargin(Bounded(indents.right) * kPixelsPerPoint);

    // Indents are the user's edit of the paragraphs: not in a text opened read-only, and in
    // protected text only when the protect handler allows it.
    QTextCursor cursor = edit.textCursor();
    const QTextBlock last = edit.document()->findBlock(cursor.selectionEnd());
    if (edit.isReadOnly() ||
        edit.RefusesEdit(edit.document()->findBlock(cursor.selectionStart()).position(),
                         last.position() + std::max(1, last.length() - 1)))
        return;

    edit.BeginBulkUpdate();
    cursor.beginEditBlock();
    cursor.mergeBlockFormat(format);
    cursor.endEditBlock();
    edit.EndBulkUpdate();
}
