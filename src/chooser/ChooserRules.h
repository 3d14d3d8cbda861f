#pragma once
// The chooser's text rules: which files it offers, how lines are numbered and laid out, and how
// recent entries are read. Text is Windows-1252.
#include <string>
#include <vector>

// The extension (from the last dot), upper-cased, occurs in accepted upper-cased; a name
// without extension never counts, while fragments such as ".t" or "." do.
bool IsAcceptedExtension(const std::string& name, const std::string& accepted = ".txt;.fin");
// 2 columns below 60 lines, 3 up to 89, 4 from 90.
int LineListColumns(int lineCount);
// Fewer of those columns when the widest entry (pixels) would be cut in a column of the list's
// width; at least one.
int FittingColumns(int columns, int widestEntry, int listWidth);
// "07   text": the 1-based number padded to the digits of the count, three blanks, the text.
std::string NumberedEntry(int index, int count, const std::string& text);
// The line text of an entry: from the fourth character after its first blank.
std::string EntryText(const std::string& entry);
// The name part of a recent entry: before the first "=" outside quotes, quotes removed.
std::string RecentEntryName(const std::string& entry);
// The start line remembered under name: the first digits of its value minus 1; 0 when there is
// no entry or no digits.
int RememberedLine(const std::vector<std::string>& entries, const std::string& name);
// Blanks and the marks ! " , . : ? of a line: a covered line needs at most this + 1 recordings.
int SeparatorCount(const std::string& text);
// "#" lines are settings, or comments when "~" follows the first "#".
enum class LineKind { Text, Setting, Comment };
LineKind KindOfLine(const std::string& text);
