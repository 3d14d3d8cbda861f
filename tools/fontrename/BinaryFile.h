#pragma once
// Whole-file reads and atomic writes for the font tool. Errors throw FontToolError.
#include <filesystem>
#include <string>
#include <string_view>

std::string ReadBinaryFile(const std::filesystem::path& path);
// Writes a temporary file beside path and renames it over path, so a reader never sees half a
// font and a failed run leaves the old file as it was.
void WriteBinaryFileAtomic(const std::filesystem::path& path, std::string_view bytes);
