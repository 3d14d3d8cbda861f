#pragma once
// Helpers shared by the font tool tests: the source fonts, an independent check of a font
// file's directory and checksums, and what Qt makes of a font.
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

std::string ReadTestFile(const std::string& path);

// Everything wrong with the layout and checksums of a font file; empty when it is sound.
// Written apart from SfntFont so the writer is not checked against itself.
std::vector<std::string> FontFileProblems(std::string_view bytes);

// Families Qt reports for a font loaded with QFontDatabase (empty when Qt refuses it), from
// bytes or, as the program loads them, from a file.
QStringList QtFamilies(const std::string& bytes);
QStringList QtFamiliesOfFile(const std::string& path);

// Bytes [offset, offset + length) of the table tag according to the directory, or empty.
std::string_view TableBytes(std::string_view font, std::string_view tag);
