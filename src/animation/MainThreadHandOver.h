#pragma once
// How the animation thread gets work done on the main thread: it hands over one step at a time
// and blocks until the main thread has run it. The main thread runs steps from its event loop
// (a queued call, delivered by PumpMessages) or, while stopping, directly.
// std::mutex and std::condition_variable rather than Qt's: ThreadSanitizer sees them.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class MainThreadHandOver : public std::enable_shared_from_this<MainThreadHandOver> {
  public:
    // Worker: runs step on the main thread and returns when it has run.
    void Run(std::function<void()> step);
    // Worker: sleeps ms milliseconds or until Wake.
    void Sleep(int ms, const std::atomic<bool>& stop);
    // Worker: it has ended; no more steps follow.
    void MarkEnded();

    // Main thread: runs the pending step, if any.
    void RunPending();
    // Main thread: until the worker has ended, runs the steps it hands over.
    void WaitUntilEnded();
    void Wake();

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> pending_;
    bool done_ = false;
    bool ended_ = false;
};
