#pragma once
// Text for the connected school-script font "VA DER IV": picks, for every letter, the glyph code
// whose strokes join its neighbours (initial, final and lone s, the s-t, t-z and ß-t ligatures,
// the joined ß, the euro sign on the font's own code). The length of the text never changes.
#include <string>
#include <string_view>

// The script is chosen by a suffix: one containing " VA" or "_VA" selects the mapping above;
// any other suffix returns the text unchanged. `position` is a caret in the input; it comes back
// pointing to the same place in the output.
std::string ShapeSchoolText(std::string_view suffix, const std::string& text, int& position);
std::string ShapeSchoolText(std::string_view suffix, const std::string& text);
