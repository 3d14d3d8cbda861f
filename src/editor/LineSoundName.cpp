/*
 * Derives a recording's file name from a line of Windows-1252 text by cutting end punctuation,
 * masking characters a file name cannot hold and dropping leading blanks and control bytes.
 */
#include "LineSoundName.h"

std::string LineSoundName(std::string_view line) {
    constexpr std::string_view trailing = "!,.;?\xB6";
    while (!line.empty() && trailing.find(line.back()) != std::string_view::npos)
        line.remove_suffix(1);
    std::string name(line);
    for (char& c : name)
        if (std::string_view("\"*/:;<>?\\").find(c) != std::string_view::npos)
            c = '#';
    std::size_t first = 0;
    // The cast keeps bytes above 127 from reading as negative and being dropped.
    while (first < name.size() && static_cast<unsigned char>(name[first]) <= 32)
        ++first;
    return name.substr(first) + ".wav";
}
