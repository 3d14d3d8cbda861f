#include "ZelvorinApplication.h"

#include <QTranslator>
#include <memory>

ZelvorinApplication::ZelvorinApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setOrganizationName("Q.K.");
    InstallGermanQtTranslations();
}

bool ZelvorinApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        return false; // no message box, no further handling
    }
}

QTranslator* ZelvorinApplication::InstallGermanQtTranslations(const QString& folder) {
    if (!QCoreApplication::instance())
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    // By file name, not by QLocale: the program is German for every user.
    if (!translator->load("qtbase_de", folder) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    translator->setParent(QCoreApplication::instance());
    return translator.release();
}
