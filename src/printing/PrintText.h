#pragma once
// Reading a printer file: its bytes as lines, with the DOS code page turned into Windows-1252.
#include <optional>
#include <string>
#include <vector>

// Code page 437 bytes 128..175 to Windows-1252 (158 and 169 stay), 196 to a dash, 225 to ß and
// 249 to the middle dot; all other bytes stay.
void OemToAnsiText(std::string& text);

// The bytes of a printer file as lines: split at CR, LF or CR LF; zero bytes become blanks;
// OemToAnsiText with convert.
std::vector<std::string> PrintTextLines(std::string text, bool convert);
// The file's lines split at CR, LF or CR LF; zero bytes become blanks; OemToAnsiText with convert.
// nullopt when the file is missing, unreadable or larger than PrinterFileLimit.
std::optional<std::vector<std::string>> ReadPrintText(const std::string& path, bool convert);
