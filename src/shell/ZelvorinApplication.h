#pragma once
// The application: every error that reaches the event loop is dropped silently.
#include <QApplication>

class ZelvorinApplication : public QApplication {
  public:
    ZelvorinApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
