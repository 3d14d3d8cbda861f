/*
 * Cuts characters off both ends of a text, either a given set or every byte up to the blank; a
 * text made only of such characters gives an empty string.
 */
#include "Trim.h"

std::string Trim(std::string_view text, std::string_view chars) {
    const auto first = text.find_first_not_of(chars);
    if (first == std::string_view::npos)
        return {};
    // find_last_not_of cannot return npos here, because first already found a character that
    // stays.
    return std::string(text.substr(first, text.find_last_not_of(chars) - first + 1));
}

std::string TrimBlanksAndControls(std::string_view text) {
    const auto blankOrControl = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t first = 0, last = text.size();
    while (first < last && blankOrControl(text[first]))
        ++first;
    while (last > first && blankOrControl(text[last - 1]))
        --last;
    return std::string(text.substr(first, last - first));
}
