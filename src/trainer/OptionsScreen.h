#pragma once
// The options screen: twelve rows of value pairs, edited with the arrow keys or the mouse.
#include <string>
#include <vector>

// Ends with Trainer().menuKey holding the key that ended it: Escape, 'd', 'e', 'f' or 't'.
void RunOptionsScreen();

// One option row: its layout, shared by drawing and the tests of the click regions, and the
// option it edits.
struct OptionRowLayout {
    int windowRow;                   // row inside the options window (41, 3, 77, 22)
    std::string label;               // at column 2
    std::string prefix;              // written before the values ("sagen:")
    std::vector<std::string> values; // written side by side from column 14
    int gap;                         // blanks between two values
    int line;                        // the option it edits, by its line in the options file
    std::vector<int> optionValues;   // the option's value for each screen value, left first
};
const std::vector<OptionRowLayout>& OptionRows();
// Window column where value i of a row starts.
int OptionValueColumn(int row, int index);
