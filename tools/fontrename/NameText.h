#pragma once
// Text encodings of name records: UTF-16BE (Unicode and Windows platforms), Mac Roman
// (Macintosh platform), and UTF-8 for the command line.
#include <optional>
#include <string>
#include <string_view>

// nullopt for malformed UTF-8, overlong forms, surrogates and values beyond U+10FFFF.
std::optional<std::u32string> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

std::string EncodeUtf16Be(std::u32string_view text); // beyond the BMP as surrogate pairs
// Unpaired surrogates and an odd trailing byte become U+FFFD, as fonts in the wild have them.
std::u32string DecodeUtf16Be(std::string_view bytes);

// nullopt when a character has no Mac Roman code.
std::optional<std::string> EncodeMacRoman(std::u32string_view text);
std::u32string DecodeMacRoman(std::string_view bytes);
