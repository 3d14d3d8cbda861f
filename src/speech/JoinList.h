#pragma once
// Lines of a join list: path[,start[,end[,volume[,delay[,pause]]]]], optionally after "key=".
// Fields are separated by commas and by blanks outside double quotes, so a path with a blank or
// a comma is written in double quotes.
#include "common/TextParsing.h" // QuoteIfNeeded

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The fields of a comma text: blanks and commas separate outside double quotes, "" inside
// quotes is one quote, an item after a trailing comma is empty.
std::vector<std::string> CommaFields(const std::string& text);
// The line without a leading "key=" (the first "=" outside double quotes), with an unquoted
// path up to ".wav" put in quotes when it needs them.
std::string PrepareJoinLine(const std::string& line);

struct JoinLine {
    std::string path;
    std::int64_t start = 0;
    std::int64_t end = -1;
    int volume = 100; // percent
    std::int64_t delay = 0;
    std::int64_t pause = 0;
};
// nullopt when the line has no path or a field is not a whole number.
std::optional<JoinLine> ParseJoinLine(const std::string& line);
