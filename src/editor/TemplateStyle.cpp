/*
 * Converts between template records and Qt character formats. Apply builds one format from the
 * record's non-null fields and merges it into the cursor. Read collects the formats over the
 * selection and writes a field only when every format agrees on its value. Colours are stored as
 * 0x00BBGGRR and pass through ColourOf and BgrOf. The character set lives in CharsetProperty, and
 * font names are converted to and from Windows-1252.
 */
#include "TemplateStyle.h"

#include "CodePage.h"
#include "RichTextDocument.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace TemplateStyle {

// Example: 0x0000FF gives QColor(255, 0, 0), which is red. -1 and anything above 0xFFFFFF give
// nullopt.
std::optional<QColor> ColourOf(int bgr) {
    if (bgr < 0 || bgr > 0xFFFFFF)
        return std::nullopt;
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Alpha is dropped. Example: QColor(0, 128, 255) gives 0xFF8000.
int BgrOf(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

void Apply(QTextCursor& cursor, const FormatTemplate& style) {
    QTextCharFormat format;
    // An empty font name counts as null. The character set is written only together with a font,
    // and only its low byte is kept, so 0x1A1 becomes 0xA1.
    if (style.schrift && !style.schrift->empty()) {
        format.setFontFamilies(QStringList{FromWindows1252(*style.schrift)});
        if (style.charset)
            format.setProperty(CharsetProperty, *style.charset & 0xFF);
    }
    // Zero or negative sizes are skipped, and larger ones are cut: 2000 becomes 1638.
    if (style.size && *style.size > 0)
        format.setFontPointSize(std::min(*style.size, MaxPoints));
    // A colour ColourOf rejects, such as -1, leaves the text's colour unchanged.
    if (style.color)
        if (const auto colour = ColourOf(*style.color))
            format.setForeground(*colour);
    // Unlike the other fields, the four styles are always set: a null value removes the style just
    // as false does.
    format.setFontWeight(style.bold.value_or(false) ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic.value_or(false));
    format.setFontUnderline(style.underline.value_or(false));
    format.setFontStrikeOut(style.strikeout.value_or(false));
    if (style.protect)
        format.setProperty(RichTextDocument::ProtectedProperty, *style.protect);
    // Merging keeps every property this format does not set as it already was in the text.
    cursor.mergeCharFormat(format);
}

namespace {

// The character formats over the selection, each once per fragment; the caret's format when
// nothing is selected.
std::vector<QTextCharFormat> FormatsOf(const QTextCursor& cursor) {
    if (!cursor.hasSelection())
        return {cursor.charFormat()};
    std::vector<QTextCharFormat> formats;
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    const QTextDocument* doc = cursor.document();
    // Walks the blocks from the one holding start until one begins at or after end, and skips
    // fragments outside [start, end). Example: for a selection 5..10, a fragment 0..5 is skipped
    // because 0 + 5 <= 5.
    for (QTextBlock block = doc->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.position() >= end ||
                fragment.position() + fragment.length() <= start)
                continue;
            formats.push_back(fragment.charFormat());
        }
    }
    if (formats.empty()) // only paragraph ends selected
        formats.push_back(cursor.charFormat());
    return formats;
}

// The value when every format gives the same one.
template <typename T>
std::optional<T> Uniform(const std::vector<QTextCharFormat>& formats,
                         const std::function<T(const QTextCharFormat&)>& value) {
    // FormatsOf never returns an empty vector, so front() is always valid.
    const T first = value(formats.front());
    for (const QTextCharFormat& format : formats)
        if (!(value(format) == first))
            return std::nullopt;
    return first;
}

} // namespace

void Read(const QTextCursor& cursor, FormatTemplate& record, const QColor& defaultColour) {
    const std::vector<QTextCharFormat> formats = FormatsOf(cursor);
    // The document's default font stands in for formats that set no family, size, weight or
    // italic.
    const QFont base = cursor.document()->defaultFont();
    using F = const QTextCharFormat&;
    const auto family = Uniform<QString>(formats, [&](F f) {
        const QStringList families = f.fontFamilies().toStringList();
        return families.isEmpty() ? base.family() : families.front();
    });
    // The charset is read only when the family is uniform, matching Apply, which sets it only
    // together with a font. The name is cut to MaxTextLength bytes after conversion.
    if (family) {
        record.schrift = ToWindows1252(*family).substr(0, FormatTemplates::MaxTextLength);
        if (const auto charset =
                Uniform<int>(formats, [](F f) { return f.intProperty(CharsetProperty); }))
            record.charset = *charset;
    }
    // Sizes are compared after rounding: 10.6 and 11.2 both give 11 and so agree.
    const auto points = Uniform<int>(formats, [&](F f) {
        const double size = f.fontPointSize() > 0 ? f.fontPointSize() : base.pointSizeF();
        return static_cast<int>(std::lround(size));
    });
    if (points)
        record.size = *points;
    // Text without a foreground brush counts as defaultColour, so it agrees with text explicitly
    // set to that colour.
    const auto colour = Uniform<int>(formats, [&](F f) {
        return BgrOf(f.foreground().style() != Qt::NoBrush ? f.foreground().color()
                                                           : defaultColour);
    });
    if (colour)
        record.color = *colour;
    const auto style = [&](std::optional<bool>& field, const std::function<bool(F)>& value) {
        if (const auto uniform = Uniform<bool>(formats, value))
            field = *uniform;
    };
    // A weight of DemiBold or above counts as bold; a format with no weight takes the default
    // font's.
    style(record.bold, [&](F f) {
        return f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold
                                                      : base.bold();
    });
    style(record.italic, [&](F f) {
        return f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : base.italic();
    });
    // Underline and strikeout have no fallback to the default font.
    style(record.underline, [](F f) { return f.fontUnderline(); });
    style(record.strikeout, [](F f) { return f.fontStrikeOut(); });
    style(record.protect, [](F f) { return f.boolProperty(RichTextDocument::ProtectedProperty); });
    record.hide = false;
}

} // namespace TemplateStyle
