#pragma once
// The application: every error that reaches the event loop is dropped silently, and Qt's own
// dialogs and menus speak German whatever the user's locale is.
#include <QApplication>
#include <QLibraryInfo>

class QTranslator;

class ZelvorinApplication : public QApplication {
  public:
    ZelvorinApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Installs Qt's German translations ("qtbase_de.qm" in folder) for the running application,
    // which owns them. Returns them, or nullptr when the file is missing or unreadable (Qt's
    // texts then stay English).
    static QTranslator* InstallGermanQtTranslations(
        const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
};
