#pragma once
// Applying a format template to a text range and reading one from it.
#include "FormatTemplates.h"

#include <QColor>
#include <QTextFormat>

class QTextCursor;

namespace TemplateStyle {

// Qt has no character set per font: it is kept as a property of the character format so that
// reading a template gives back what applying it set.
constexpr int CharsetProperty = QTextFormat::UserProperty + 0x72;
// The largest size the rich edit control of stored texts knows; larger ones are cut to it.
constexpr int MaxPoints = 1638;

// 0x00BBGGRR as stored in templates; nullopt for -1 (leave) and for values that are not a
// colour of that form.
std::optional<QColor> ColourOf(int bgr);
int BgrOf(const QColor& colour);

// Applies the template to the cursor's selection (or, with nothing selected, to the format
// typed next): font with character set, size and colour when set, all four styles (a false or
// null style removes it), protection. A null field is skipped.
void Apply(QTextCursor& cursor, const FormatTemplate& style);
// Fills record from the selection: each attribute that is the same over the whole selection
// (with nothing selected, the attribute at the caret); the others leave their fields as they
// are. Hide := false. defaultColour stands for text without a colour of its own.
void Read(const QTextCursor& cursor, FormatTemplate& record, const QColor& defaultColour);

} // namespace TemplateStyle
