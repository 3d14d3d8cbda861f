#pragma once
// Conversions between the DOS code page of old texts, Windows-1252 (the in-memory text of the
// whole program) and Unicode (the Qt boundary).
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

// In place with the DOS-to-Windows table unless skip is set; returns the number of changed bytes.
int DosToWindows(std::string& text, bool skip);
// In place with the Windows-to-DOS table unless skip is set.
void WindowsToDos(std::string& text, bool skip);
std::uint8_t WindowsToDosChar(std::uint8_t c, bool skip);
std::uint8_t DosToWindowsChar(std::uint8_t c);

// Windows-1252 bytes to Unicode; bytes 0x80-0x9F use the full table (0x80 is the euro sign).
QString FromWindows1252(std::string_view bytes);
char32_t Windows1252ToUnicode(std::uint8_t c);
// Unicode to Windows-1252; characters without a byte become the fallback.
std::string ToWindows1252(const QString& text, char fallback = '?');
// The byte of one Unicode character, or -1 when Windows-1252 has none.
int UnicodeToWindows1252(char32_t c);

// Valid UTF-8 with a byte order mark or at least one multi-byte sequence.
bool ReadsAsUtf8(std::string_view bytes);
// Text read from a file: Windows-1252 unless the bytes are valid UTF-8 with at least one
// multi-byte sequence, then converted from UTF-8. A UTF-8 byte order mark is dropped.
std::string DecodeTextFileBytes(std::string_view bytes);
