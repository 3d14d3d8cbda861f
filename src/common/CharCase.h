#pragma once
// Case of single Windows-1252 characters, umlauts included.
#include <cstdint>
#include <string>

std::uint8_t UpperChar(std::uint8_t c);
std::uint8_t LowerChar(std::uint8_t c);
std::string UpperText(std::string text);
std::string LowerText(std::string text);
// Compares without regard to letter case by the same rules.
bool SameTextIgnoringCase(const std::string& a, const std::string& b);
