#include "WindowDestroyWatch.h"

#include <QCoreApplication>
#include <cstdint>

namespace {
// The X11 protocol's DestroyNotify event as XCB delivers it (its layout is fixed by the
// protocol, so the XCB headers are not needed for it).
struct DestroyNotify {
    std::uint8_t responseType;
    std::uint8_t pad0;
    std::uint16_t sequence;
    std::uint32_t event;
    std::uint32_t window;
};
constexpr std::uint8_t kDestroyNotify = 17;
} // namespace

WindowDestroyWatch::WindowDestroyWatch(QWidget* window, std::function<void()> onDestroyed)
    : window_(window), onDestroyed_(std::move(onDestroyed)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowDestroyWatch::~WindowDestroyWatch() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowDestroyWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !window_ ||
        !window_->testAttribute(Qt::WA_WState_Created))
        return false;
    const auto* e = static_cast<const DestroyNotify*>(message);
    if ((e->responseType & 0x7F) != kDestroyNotify)
        return false;
    if (e->window == static_cast<std::uint32_t>(window_->internalWinId()) && onDestroyed_)
        onDestroyed_();
    return false;
}
