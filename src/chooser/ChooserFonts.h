#pragma once
// "bgi7\auswahlfonts.txt": the fonts of the folder tree, the file list and the line list, one
// line each, as the comma-separated lines of a label object that carries the font.
#include <QColor>
#include <QFont>
#include <array>
#include <optional>
#include <string>

struct ChooserFont {
    QFont font;
    QColor color = Qt::black;
};

// One line of the file for a font, and back; nullopt when the line carries no usable font.
std::string FontLine(const ChooserFont& font);
std::optional<ChooserFont> ParseFontLine(const std::string& line);
// The three fonts of the file at path; a missing file or line, or one that fails to parse,
// leaves that entry empty.
std::array<std::optional<ChooserFont>, 3> LoadChooserFonts(const std::string& path);
// Replaces the file atomically; false when it cannot be written.
bool SaveChooserFonts(const std::string& path, const std::array<ChooserFont, 3>& fonts);
