#pragma once
// The silent placeholder recording of a line: a 44-byte WAV header (22050 Hz, 16-bit mono, no
// samples) written only where no file of that name exists.
#include <cstddef>
#include <string>

enum class PlaceholderResult { Written, Exists, NameTooLong, Failed };

// Longest file name (one component) the file systems we run on accept, in bytes on disk.
constexpr std::size_t MaxFileNameBytes = 255;

// True when the last component of the system path fits MaxFileNameBytes as it is written on
// disk (UTF-8: umlauts take two bytes).
bool FileNameFits(const std::string& path);

// Never replaces a file, also not one that appears while it writes (a recorder finishing): the
// bytes go to a temporary file that is then moved into place only when the name is still free.
PlaceholderResult WritePlaceholder(const std::string& path);
