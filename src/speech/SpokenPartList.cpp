/*
 * Keeps each spoken remainder as begin and end offsets into one copy of the whole text and builds
 * its text only when asked. A capital's announcement holds no offsets and stands for the fixed
 * marker instead.
 */
#include "SpokenPartList.h"

namespace {
const std::string kCapitalMark = "#gross#";
}

SpokenPartList::SpokenPartList(std::string whole) : whole_(std::move(whole)) {
    // Entry 0 spans the whole text, so Length(0) is the full length that SoundSequence measures
    // from.
    parts_.push_back({0, whole_.size(), false});
}

std::size_t SpokenPartList::Length(std::size_t i) const {
    const Part& p = parts_[i];
    // An announcement counts as the 7 characters of "#gross#", not as a range of the text.
    return p.capitalMark ? kCapitalMark.size() : p.end - p.begin;
}

std::string SpokenPartList::operator[](std::size_t i) const {
    const Part& p = parts_[i];
    return p.capitalMark ? kCapitalMark : whole_.substr(p.begin, p.end - p.begin);
}

TextList SpokenPartList::Texts() const {
    TextList texts;
    for (std::size_t i = 0; i < parts_.size(); ++i)
        texts.push_back((*this)[i]);
    return texts;
}

void SpokenPartList::Add(std::size_t begin, std::size_t end) {
    parts_.push_back({begin, end, false});
}

void SpokenPartList::AddCapitalMark() {
    parts_.push_back({0, 0, true});
}

void SpokenPartList::Erase(std::size_t i) {
    parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(i));
}
