/*
 * Turns SIGINT and SIGTERM into an atomic flag and a Qt signal. The handler only sets the flag and
 * writes one byte to a non-blocking pipe. A QSocketNotifier on the pipe's read end then empties it
 * in the event loop and emits Stop there. The destructor first restores the default handlers and
 * only then closes the pipe.
 */
#include "StopSignals.h"

#include <QSocketNotifier>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Only what a signal handler may touch.
std::atomic<bool> requested{false};
int wakePipe[2] = {-1, -1};

void OnSignal(int) {
    requested = true;
    const char byte = 1;
    if (wakePipe[1] >= 0 && ::write(wakePipe[1], &byte, 1) < 0) {
        // Nothing more a handler can do: the flag is set.
    }
}

} // namespace

StopSignals::StopSignals() {
    requested = false;
    // When the pipe cannot be made, no notifier exists and Requested is then the only way to see a
    // signal.
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier_ = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] {
            char buffer[16];
            // Reads until the non-blocking pipe is empty, so several signals that came close
            // together lead to a single Stop.
            while (::read(wakePipe[0], buffer, sizeof buffer) > 0) {
            }
            emit Stop();
        });
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

StopSignals::~StopSignals() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    delete notifier_;
    notifier_ = nullptr;
    for (int& fd : wakePipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

bool StopSignals::Requested() {
    return requested;
}
