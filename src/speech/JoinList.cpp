/*
 * Splits join-list lines into fields and reads them into a JoinLine. ParseJoinLine first runs the
 * line through PrepareJoinLine, which drops a leading key and quotes an unquoted path that ends in
 * ".wav". CommaFields then splits the result, and Number reads each numeric field, falling back to
 * a default when the field is empty.
 */
#include "JoinList.h"

#include "common/CharCase.h"

#include <charconv>

namespace {

// Every control character and the space count as blank, but NUL does not, so a NUL stays part of
// an item.
bool IsBlank(char c) {
    return c != '\0' && static_cast<unsigned char>(c) <= ' ';
}

// A leading '+' is skipped, and the whole field must be a decimal integer: "12x" or "1.5" fails.
bool Number(const std::string& field, std::int64_t fallback, std::int64_t& value) {
    if (field.empty()) {
        value = fallback;
        return true;
    }
    const char* first = field.data();
    const char* last = field.data() + field.size();
    if (*first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

} // namespace

std::vector<std::string> CommaFields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t p = 0;
    const std::size_t n = text.size();
    while (p < n && IsBlank(text[p]))
        ++p;
    while (p < n) {
        std::string item;
        // A quoted item runs to its closing quote, or to the end of the text when none follows.
        if (text[p] == '"') {
            ++p;
            while (p < n) {
                if (text[p] == '"') {
                    if (p + 1 < n && text[p + 1] == '"') {
                        item += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            // An unquoted item ends at a blank or a comma, and a quote inside it is kept as a
            // plain character.
            while (p < n && !IsBlank(text[p]) && text[p] != ',')
                item += text[p++];
        }
        fields.push_back(std::move(item));
        while (p < n && IsBlank(text[p]))
            ++p;
        // Only one comma is taken per separator, so "a,,b" gives "a", "" and "b", while "a b"
        // gives "a" and "b".
        if (p < n && text[p] == ',') {
            // Without this step the loop would end with no item after the final comma, so "a,"
            // yields "a" and "".
            if (p + 1 == n)
                fields.emplace_back();
            do
                ++p;
            while (p < n && IsBlank(text[p]));
        }
    }
    return fields;
}

std::string PrepareJoinLine(const std::string& line) {
    // The key before the first "=" outside quotes is ignored.
    std::string value = line;
    if (const auto at = AssignmentPosition(line); at != std::string::npos)
        value = line.substr(at + 1);
    // The search ignores case and stops at the first ".wav".
    const auto wav = LowerText(value).find(".wav");
    if (wav == std::string::npos || value.empty() || value.front() == '"')
        return value;
    const std::size_t end = wav + 4;
    if (end < value.size() && value[end] == '"')
        return value;
    // The part up to and including ".wav" goes to QuoteIfNeeded, and the rest, such as ",10,200",
    // is appended unchanged.
    if (end < value.size())
        return QuoteIfNeeded(value.substr(0, end)) + value.substr(end);
    return QuoteIfNeeded(value);
}

std::optional<JoinLine> ParseJoinLine(const std::string& line) {
    const auto fields = CommaFields(PrepareJoinLine(line));
    // A line such as ",5" or "\"\"" gives an empty first field and so has no path.
    if (fields.empty() || fields[0].empty())
        return std::nullopt;
    JoinLine result;
    result.path = fields[0];
    auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    std::int64_t volume = 100;
    if (!Number(field(1), 0, result.start) || !Number(field(2), -1, result.end) ||
        !Number(field(3), 100, volume) || !Number(field(4), 0, result.delay) ||
        !Number(field(5), 0, result.pause))
        return std::nullopt;
    // Positions beyond any real file would only overflow the byte arithmetic.
    constexpr std::int64_t kLimit = std::int64_t(1) << 40;
    // Each value must lie within plus or minus 2^40.
    for (std::int64_t v : {result.start, result.end, volume, result.delay, result.pause})
        if (v < -kLimit || v > kLimit)
            return std::nullopt;
    if (volume > 100000)
        return std::nullopt;
    result.volume = static_cast<int>(volume);
    return result;
}
