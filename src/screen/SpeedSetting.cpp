/*
 * Reads, formats and writes the program speed factor, which is stored as text under "Delay" in the
 * "Allgemein" settings section and falls back to 1.
 */
#include "SpeedSetting.h"

#include "common/SettingsStore.h"

#include <QLocale>

namespace {
constexpr const char* kSection = "Allgemein";
constexpr const char* kName = "Delay";
} // namespace

double ReadSpeedSetting() {
    const std::string text = ReadRegistryString("", kSection, kName, "1");
    // Written with the locale's decimal separator; accept either.
    QString q = QString::fromStdString(text).trimmed();
    // A comma becomes a point, so "1,50" and "1.50" both read as 1.5 whatever the locale.
    q.replace(',', '.');
    bool ok = false;
    const double v = q.toDouble(&ok);
    return ok && v >= 0 && v <= 1000 ? v : 1.0;
}

QString SpeedSettingText(double factor) {
    return QLocale().toString(factor, 'f', 2);
}

void StoreSpeedSetting(double factor) {
    WriteRegistryString("", kSection, kName, SpeedSettingText(factor).toStdString());
}
