/*
 * A single-slot rendezvous between the animation worker and the main thread, guarded by one mutex
 * and one condition variable. Run stores a step, posts a queued call to RunPending and waits for
 * done_, which RunPending sets after running the step. While stopping, WaitUntilEnded lets the
 * main thread run handed-over steps directly until MarkEnded.
 */
#include "MainThreadHandOver.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <chrono>

void MainThreadHandOver::Run(std::function<void()> step) {
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(step);
        done_ = false;
    }
    changed_.notify_all();
    // Without an application object nothing is posted; the step then runs only if WaitUntilEnded
    // picks it up.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [self = shared_from_this()] { self->RunPending(); }, Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return done_; });
}

void MainThreadHandOver::Sleep(int ms, const std::atomic<bool>& stop) {
    if (ms <= 0)
        return;
    std::unique_lock lock(mutex_);
    // Wakes early only once stop is set and the condition is notified, for instance by Wake.
    changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stop.load(); });
}

void MainThreadHandOver::MarkEnded() {
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
    }
    changed_.notify_all();
}

void MainThreadHandOver::RunPending() {
    std::function<void()> step;
    {
        std::lock_guard lock(mutex_);
        step = std::move(pending_);
        // Clearing the slot lets a queued call that arrives after WaitUntilEnded already ran the
        // step return without touching done_.
        pending_ = nullptr;
    }
    if (!step)
        return;
    step();
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    changed_.notify_all();
}

void MainThreadHandOver::WaitUntilEnded() {
    std::unique_lock lock(mutex_);
    while (!ended_) {
        changed_.wait(lock, [this] { return ended_ || pending_; });
        if (pending_) {
            lock.unlock();
            RunPending();
            lock.lock();
        }
    }
}

void MainThreadHandOver::Wake() {
    { std::lock_guard lock(mutex_); }
    changed_.notify_all();
}
