/*
 * Keeps the colour-scheme choice as one string in the settings store; only "klassisch" means the
 * classic colours, any other stored value means readable text.
 */
#include "ColourScheme.h"

#include "common/SettingsStore.h"
#include "common/Trim.h"

#include <QString>

namespace {
constexpr const char* kSection = "Allgemein";
constexpr const char* kName = "Farben";
constexpr const char* kClassic = "klassisch";
} // namespace

bool ClassicColoursChosen() {
    const std::string value = Trim(ReadRegistryString("", kSection, kName, ""));
    // The value is trimmed and compared without regard to case, so " Klassisch " also counts as
    // classic.
    return QString::fromLatin1(value.c_str()).compare(kClassic, Qt::CaseInsensitive) == 0;
}

void StoreClassicColours(bool classic) {
    WriteRegistryString("", kSection, kName, classic ? kClassic : "lesbar");
}
