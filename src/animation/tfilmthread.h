#pragma once
// The worker thread that plays a Tfilm: it waits and calls the sound component, and hands every
// drawing step to the main thread.
#include "MainThreadHandOver.h"

#include <atomic>
#include <memory>
#include <thread>

class Tfilm;

class tfilmthread : public std::enable_shared_from_this<tfilmthread> {
  public:
    explicit tfilmthread(Tfilm& film);
    ~tfilmthread();
    // Starts playing and registers as the program's one animation thread.
    void Start();
    // Main thread: asks the worker to stop, runs its pending steps until it has ended, and
    // does the end-of-thread work (once).
    void StopAndFinish();
    std::atomic<bool> StopFlag{false};

  private:
    void Run();
    void Finish();
    Tfilm& film_;
    std::shared_ptr<MainThreadHandOver> handOver_ = std::make_shared<MainThreadHandOver>();
    std::thread thread_;
    bool finished_ = false; // main thread only
};
