#pragma once
// Cutting characters off both ends of a text.
#include <string>
#include <string_view>

// text without the characters of chars at both ends: blanks only unless told otherwise.
std::string Trim(std::string_view text, std::string_view chars = " ");
// text without blanks and control characters (bytes 0 to 32) at both ends; bytes from 128 up
// are letters and marks of Windows-1252 and stay.
std::string TrimBlanksAndControls(std::string_view text);
