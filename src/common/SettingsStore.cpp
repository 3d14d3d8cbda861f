#include "SettingsStore.h"

#include "CodePage.h"
#include "TextParsing.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace {

QString ProgramFileName() {
    const QString name = QCoreApplication::applicationName();
    if (!name.isEmpty())
        return name;
    static const QString executable =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
    return executable.isEmpty() ? QStringLiteral("zelvorin") : executable;
}

QString SettingsKey(const std::string& subKey, const std::string& section,
                    const std::string& name) {
    std::string key = subKey.empty() ? section : subKey + '/' + section;
    key += '/';
    key += name;
    return FromWindows1252(key);
}

} // namespace

void WriteRegistryString(const std::string& subKey, const std::string& section,
                         const std::string& name, const std::string& value) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Q.K."),
                       ProgramFileName());
    settings.setValue(SettingsKey(subKey, section, name), FromWindows1252(value));
}

std::string ReadRegistryString(const std::string& subKey, const std::string& section,
                               const std::string& name, const std::string& fallback) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Q.K."),
                       ProgramFileName());
    const QVariant value = settings.value(SettingsKey(subKey, section, name));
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
    return LeadingNumber(text, fallback);
}
