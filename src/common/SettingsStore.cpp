/*
 * Stores string settings in a per-user INI file through QSettings, named after ProgramFileName, so
 * each copy of the program under another name keeps its own values. Each call opens its own
 * QSettings object. Keys and values are converted between Windows-1252 and QString, and integers
 * are read as strings through LeadingNumber.
 */
#include "SettingsStore.h"

#include "CodePage.h"
#include "ProgramPaths.h"
#include "TextParsing.h"

#include <QSettings>
#include <QStringList>

namespace {

QString SettingsName() {
    return FromWindows1252(ProgramFileName());
}

QString SettingsKey(const std::string& subKey, const std::string& section,
                    const std::string& name) {
    // Section "Optionen" with name "Farbe" gives "Optionen/Farbe", or "A/Optionen/Farbe" with
    // subKey "A"; the slashes become INI groups.
    std::string key = subKey.empty() ? section : subKey + '/' + section;
    key += '/';
    key += name;
    return FromWindows1252(key);
}

} // namespace

void WriteRegistryString(const std::string& subKey, const std::string& section,
                         const std::string& name, const std::string& value) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Q.K."),
                       SettingsName());
    settings.setValue(SettingsKey(subKey, section, name), FromWindows1252(value));
}

std::string ReadRegistryString(const std::string& subKey, const std::string& section,
                               const std::string& name, const std::string& fallback) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Q.K."),
                       SettingsName());
    const QVariant value = settings.value(SettingsKey(subKey, section, name));
    // A missing key gives an invalid variant, so the fallback is returned.
    if (!value.isValid())
        return fallback;
    // A hand-edited value with unquoted commas comes back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return ToWindows1252(value.toStringList().join(QStringLiteral(", ")));
    return ToWindows1252(value.toString());
}

int ReadRegistryInteger(const std::string& subKey, const std::string& section,
                        const std::string& name, int fallback) {
    const std::string text = ReadRegistryString(subKey, section, name, std::string());
    // A missing value reads as empty text, which holds no digit and so yields the fallback; "x12"
    // reads as 12.
    return LeadingNumber(text, fallback);
}
