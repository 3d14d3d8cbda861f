/*
 * Appends pieces to one growing string; each method returns the builder so calls chain, and a
 * count of zero or below appends nothing.
 */
#include "FrameLine.h"

FrameLine& FrameLine::Add(char byte) {
    line_ += byte;
    return *this;
}

FrameLine& FrameLine::Text(std::string_view text) {
    line_ += text;
    return *this;
}

FrameLine& FrameLine::Lines(int count) {
    line_.append(static_cast<std::size_t>(count > 0 ? count : 0), Frame::Horizontal);
    return *this;
}

FrameLine& FrameLine::Blanks(int count) {
    line_.append(static_cast<std::size_t>(count > 0 ? count : 0), ' ');
    return *this;
}
