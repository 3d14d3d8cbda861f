#pragma once
// The trainer's line-oriented files: one call reads or writes exactly one line.
#include "TextScreen.h"
#include "common/FileLayer.h"

#include <cstddef>

#include <stdexcept>
#include <string>
#include <vector>

// A line that should hold a number but does not.
class ConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a whole text file at open (Windows-1252, or UTF-8 text converted) and hands out lines.
class TextFileIn {
  public:
    // Resolved against the program folder; false when missing, unreadable or over limit bytes.
    bool Open(const std::string& path, std::size_t limit = NoFileLimit);
    bool AtEnd() const { return next_ >= lines_.size(); }
    std::string NextLine();

  private:
    std::vector<std::string> lines_;
    size_t next_ = 0;
};

// Collects lines and replaces the file atomically on Close, so a failed save keeps the old one.
class TextFileOut {
  public:
    explicit TextFileOut(std::string path);
    void Append(const std::string& text) { content_ += text; }
    bool Close();
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    std::string content_;
};

void ReadTextLine(TextFileIn& f, std::string& s);
void ReadNumberLine(TextFileIn& f, int& n);
void ReadFlagLine(TextFileIn& f, bool& b);
// Strict decimal integer (blanks around it allowed); throws ConversionError otherwise.
int ToIntegerStrict(const std::string& text);

void WriteFileText(TextFileOut& f, const std::string& text);
void WriteFileLineTexts(TextFileOut& f, const std::vector<std::string>& values);
template <typename... Values> void WriteFileLine(TextFileOut& f, const Values&... values) {
    WriteFileLineTexts(f, {ScreenText(values)...});
}
