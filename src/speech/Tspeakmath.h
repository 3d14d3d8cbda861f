#pragma once
// The holder for speaking numbers and formulas: a sound table, a sound component and a pause.
// Nothing speaks through it yet; the main window only sets it up.
#include <optional>
#include <string>

class twav6;

// The table of "mathsound.xml", kept as the file's text; its fields are not defined yet.
struct MathSoundTable {
    std::optional<std::string> content;
    // Loads the file; false (and the table stays empty) when it is missing or unreadable.
    bool LoadFromFile(const std::string& path);
    bool Empty() const { return !content || content->empty(); }
};

class Tspeakmath {
  public:
    int pause = 0;
    twav6* waver = nullptr;            // owned by the main window
    MathSoundTable* dataset = nullptr; // owned by the main window
};
