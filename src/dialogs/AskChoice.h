#pragma once
// Questions from the text screen in the query dialog; the screen is kept intact.
#include <QStringList>
#include <string>
#include <vector>

// Shows the items as large buttons in ExtendedColours[colour], placed by x and y (logical
// units, see TForm_abfrage); returns the index of the chosen item, -1 for Escape or none.
int AskChoice(const std::vector<std::string>& items, int colour, int x, int y);
// The same with items of any characters (names as typed).
int AskChoiceTexts(const QStringList& items, int colour, int x, int y);
