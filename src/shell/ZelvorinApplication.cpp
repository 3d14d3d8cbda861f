#include "ZelvorinApplication.h"

ZelvorinApplication::ZelvorinApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setOrganizationName("Q.K.");
}

bool ZelvorinApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        return false; // no message box, no further handling
    }
}
