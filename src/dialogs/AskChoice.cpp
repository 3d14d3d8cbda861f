/*
 * Converts the items from Windows-1252 and shows them in the reused query dialog, saving the
 * screen before and restoring it after with the same number, and returns the dialog's tag as the
 * chosen index.
 */
#include "AskChoice.h"

#include "DialogInstances.h"
#include "TForm_abfrage.h"
#include "common/CodePage.h"
#include "screen/PlaneCoordinates.h"
#include "screen/ScreenSnapshots.h"
#include "screen/ScreenState.h"

#include <algorithm>

int AskChoice(const std::vector<std::string>& items, int colour, int x, int y) {
    QStringList texts;
    for (const std::string& item : items)
        texts << FromWindows1252(item);
    return AskChoiceTexts(texts, colour, x, y);
}

int AskChoiceTexts(const QStringList& items, int colour, int x, int y) {
    SaveScreen(5);
    TForm_abfrage& dialog = QueryDialog();
    dialog.items = items;
    const auto& s = Screen();
    dialog.color = s.ExtendedColours[static_cast<size_t>(std::clamp(colour, 0, 256))];
    // x and y are on a 640 by 480 grid that is scaled to the plane's size before they become the
    // dialog's offsets.
    dialog.xOffset = RoundEven(x * static_cast<double>(s.PlaneWidth) / 640);
    dialog.yOffset = RoundEven(y * static_cast<double>(s.PlaneHeight) / 480);
    dialog.exec();
    const int result = dialog.tag;
    RestoreScreen(5, true);
    return result;
}
