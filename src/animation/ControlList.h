#pragma once
// The control file "steuer.txt" of an animation folder: writing the default one and turning
// its lines into the play sequence.
#include <QImage>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One step of the play sequence: a picture (with its bitmap), a sound file path or a number.
struct FilmEntry {
    std::string text;
    std::shared_ptr<QImage> bitmap; // one bitmap may stand in several entries
};

// The pictures (with bitmap) and sounds (without) of a folder, keyed case-insensitively.
using FolderListing = std::map<std::string, FilmEntry>;
std::string FoldedName(const std::string& name);

// The integer a whole line holds, if any.
std::optional<long> LineInteger(const std::string& line);
// All names in sorted order with one line after the first: delay when at least 50, else "200".
std::vector<std::string> DefaultControlLines(const FolderListing& listing, int delay);
// The play sequence of the control lines; lastPicture is set to the position of the last
// picture entry. folder ends with a separator.
std::vector<FilmEntry> ApplyControlList(const std::vector<std::string>& lines,
                                        const FolderListing& listing, const std::string& folder,
                                        int& lastPicture);
