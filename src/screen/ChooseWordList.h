#pragma once
// The exercise chooser opened from the text screen. The chooser itself sits above the screen
// layer; main.cpp hands it in through WordListChooser (Screen().Chooser).
#include <string>
#include <vector>

class WordListChooser {
  public:
    virtual ~WordListChooser() = default;
    // Runs the chooser modally on root (program-folder relative), the optional second root and
    // the recent-files list; true on OK with files and the 0-based start line.
    virtual bool Choose(const std::string& root, const std::string& secondRoot,
                        const std::string& recentListFile, std::vector<std::string>& files,
                        int& startLine) = 0;
};

// Keeps the text screen intact around the chooser (snapshot slot 5, repaints from it) and drops
// clicks queued while it was open. True when at least one file was chosen; files are emptied and
// the start line is 0 otherwise. Without a chooser nothing is chosen.
bool ChooseWordList(const std::string& path, const std::string& subfolder,
                    const std::string& recentListFile, std::vector<std::string>& files,
                    int& startLine);
