#pragma once
// Text on its way into a Windows-1252 file: what can be mended before it becomes "?" (letters
// written as letter plus combining mark, the many Unicode spaces of PDF and web pages), and what
// is left that the code page cannot hold.
#include <QString>
#include <QStringList>

// Composed (NFC), every Unicode space but the no-break space (which has a byte) as a blank.
QString TextForCodePage(const QString& text);
// The characters of text without a Windows-1252 byte, each once, in order of first appearance;
// line and paragraph separators are line breaks, not characters.
QStringList CharactersWithoutByte(const QString& text);
