#pragma once
// The settings store of one test in a folder of its own while it lives: tests run in parallel
// processes that would otherwise share the build's test settings file.
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

class PrivateSettings {
  public:
    PrivateSettings() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Path()); }
    ~PrivateSettings() {
        QSettings::setPath(
            QSettings::IniFormat, QSettings::UserScope,
            qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config")));
    }
    PrivateSettings(const PrivateSettings&) = delete;
    PrivateSettings& operator=(const PrivateSettings&) = delete;
    // The folder that takes "Q.K./<program>.ini".
    QString Path() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
};
