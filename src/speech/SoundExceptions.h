#pragma once
// The exception list "ausnahme*.txt": key=value lines mapping a text to the text under which its
// recordings are stored. Keys are compared without regard to letter case.
#include "SoundFolderCache.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SoundExceptions {
  public:
    // The first "ausnahme*.txt" of the first of these folders (below the root) that has one.
    void Load(SoundLibraryView& library, const std::vector<std::string>& folders);
    // The value for a text that equals a key; empty values are ignored.
    std::optional<std::string> Find(std::string_view text) const;
    bool Empty() const { return entries_.empty(); }

  private:
    std::map<std::string, std::string> entries_; // upper-case key -> value
    std::size_t longestKey_ = 0;                 // a longer text is no key
};
