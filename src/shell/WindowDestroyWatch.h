#pragma once
// Notices when another program destroys a window of ours on X11 (the toolkit itself carries on
// without it), so the program can end instead of running on windowless.
#include <QAbstractNativeEventFilter>
#include <QWidget>
#include <functional>

class WindowDestroyWatch : public QAbstractNativeEventFilter {
  public:
    WindowDestroyWatch(QWidget* window, std::function<void()> onDestroyed);
    ~WindowDestroyWatch() override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    QWidget* window_;
    std::function<void()> onDestroyed_;
};
