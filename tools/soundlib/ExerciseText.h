#pragma once
// One shipped exercise or dictation file as the generator sees it.
#include <QString>
#include <string>
#include <vector>

class ExerciseText {
  public:
    enum class Kind { Finger, Words, Dictation };

    // Every .txt file below dataFolder/Diktate, sorted by path; false with a message when a
    // file cannot be read.
    static bool ReadAll(const QString& dataFolder, std::vector<ExerciseText>* texts,
                        std::string* error);

    Kind kind() const { return kind_; }
    // Path relative to the data folder without extension, '\' separators, Windows-1252:
    // the name of the text's own sound folder.
    const std::string& soundName() const { return soundName_; }
    // The non-empty lines, Windows-1252.
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    Kind kind_ = Kind::Dictation;
    std::string soundName_;
    std::vector<std::string> lines_;
};
