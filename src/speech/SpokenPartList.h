#pragma once
// The text remaining at the start of each spoken piece, kept as positions into the whole text:
// copies of every remainder would take memory growing with the square of a long line. The first
// entry is the whole text; a capital's announcement is an entry of its own ("#gross#") until it
// is merged with its letter.
#include "common/TextList.h"

#include <cstddef>
#include <string>
#include <vector>

class SpokenPartList {
  public:
    SpokenPartList() = default;
    explicit SpokenPartList(std::string whole);

    const std::string& Whole() const { return whole_; }
    std::size_t size() const { return parts_.size(); }
    bool empty() const { return parts_.empty(); }
    std::size_t Length(std::size_t i) const;
    bool IsCapitalMark(std::size_t i) const { return parts_[i].capitalMark; }
    // Entry i as text ("#gross#" for an announcement).
    std::string operator[](std::size_t i) const;
    TextList Texts() const;

    // The part of the whole text from begin to end.
    void Add(std::size_t begin, std::size_t end);
    void AddCapitalMark();
    void PopBack() { parts_.pop_back(); }
    void Erase(std::size_t i);
    // Where entry i starts in the whole text.
    std::size_t Begin(std::size_t i) const { return parts_[i].begin; }

  private:
    struct Part {
        std::size_t begin = 0, end = 0;
        bool capitalMark = false;
    };
    std::string whole_;
    std::vector<Part> parts_;
};
