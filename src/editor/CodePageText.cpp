/*
 * Prepares text for a Windows-1252 file and lists the characters that still have no byte in that
 * code page.
 */
#include "CodePageText.h"

#include "CodePage.h"

QString TextForCodePage(const QString& text) {
    QString out = text.normalized(QString::NormalizationForm_C);
    for (QChar& c : out)
        if (c.category() == QChar::Separator_Space && c != u' ' && c != QChar(0x00A0))
            c = u' ';
    return out;
}

QStringList CharactersWithoutByte(const QString& text) {
    QStringList found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        qsizetype length = 1;
        // A surrogate pair is taken as one character; a lone surrogate stays a single unit.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        const QString character = text.mid(i, length);
        i += length - 1;
        if (c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            continue;
        // A negative code from UnicodeToWindows1252 marks a character the code page lacks.
        if (UnicodeToWindows1252(c) < 0 && !found.contains(character))
            found << character;
    }
    return found;
}
