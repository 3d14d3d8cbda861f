/*
 * Plays a Tfilm's entries on a worker thread, handing every step that touches the film's drawing,
 * flags or sound component to the main thread through handOver_. Start registers the object as the
 * program's animation thread and gives the thread a shared pointer to it, so the object outlives
 * any other owner. Run prepares the film, loops over passes and entries, resets the film's flags,
 * and marks the hand-over ended. Finish joins the thread and clears the registration on the main
 * thread, either queued at the end of Run or called by StopAndFinish once the worker has ended.
 */
#include "tfilmthread.h"

#include "AnimationState.h"
#include "FilmFrames.h"
#include "Tfilm.h"
#include "speech/twav6.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <sys/resource.h>
#include <unistd.h>

tfilmthread::tfilmthread(Tfilm& film) : film_(film) {}

tfilmthread::~tfilmthread() {
    if (thread_.joinable())
        thread_.join();
}

void tfilmthread::Start() {
    Animation().Thread = shared_from_this();
    thread_ = std::thread([self = shared_from_this()] { self->Run(); });
}

void tfilmthread::StopAndFinish() {
    StopFlag = true;
    // Waking first lets a worker that is waiting reach its next check of StopFlag; the main thread
    // then keeps running handed-over steps until the worker has ended.
    handOver_->Wake();
    handOver_->WaitUntilEnded();
    Finish();
}

void tfilmthread::Finish() {
    // finished_ makes the second call harmless: StopAndFinish and the call queued by Run can both
    // arrive.
    if (finished_)
        return;
    finished_ = true;
    if (thread_.joinable())
        thread_.join();
    film_.StopRequested = true;
    film_.stop_ = true;
    film_.Running = false;
    // A newer thread that has registered since keeps its registration.
    if (Animation().Thread.get() == this)
        Animation().Thread.reset();
}

void tfilmthread::Run() {
    // One step below normal, as for a background thread. Not SCHED_IDLE: that starves the bell
    // whenever any other program keeps a core busy.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 2);
    Tfilm& f = film_;
    // Taken once: when frames_ is replaced during play, the loop stops instead of walking the new
    // list with the old count.
    const int generation = f.generation_;
    bool empty = true;
    handOver_->Run([&] {
        empty = f.frames_.empty();
        if (empty)
            return;
        f.StopRequested = false;
        f.stop_ = false;
        if (f.transparent && !f.BackgroundCanvas && !f.BackgroundCaptured)
            f.CaptureBackground();
        if (f.repeats < 1)
            f.repeats = 1;
        f.CloseLastDevice();
        if (f.CurrentRepeat >= f.repeats)
            f.CurrentRepeat = 1;
        // With 5 entries, a saved CurrentFrame of 4 or more restarts at 0, so resuming at the last
        // entry plays the whole film again.
        if (f.CurrentFrame >= static_cast<int>(f.frames_.size()) - 1)
            f.CurrentFrame = 0;
    });
    if (!empty) {
        const int count = static_cast<int>(f.frames_.size());
        for (int pass = f.CurrentRepeat; pass <= f.repeats; ++pass) {
            int i = f.CurrentFrame;
            for (; i < count; ++i) {
                if (f.generation_ != generation) {
                    StopFlag = true;
                    break;
                }
                // A stop that came during the last wait draws nothing more: the screen is
                // about to change under the animation.
                if (StopFlag || f.StopRequested)
                    break;
                bool drawn = false;
                handOver_->Run([&] { drawn = f.DrawFrame(i); });
                const bool stopping = StopFlag || f.StopRequested;
                if (stopping)
                    break;
                if (drawn) {
                    handOver_->Sleep(f.delay, StopFlag);
                    continue;
                }
                // With bilddelay off, entries that are no picture are passed over without a pause.
                if (!f.bilddelay)
                    continue;
                const std::string& text = f.frames_[i].text;
                if (const auto ms = LineInteger(text)) {
                    // An entry "250" also becomes the delay of every picture drawn after it,
                    // besides waiting 250 ms now.
                    f.delay = static_cast<int>(*ms);
                    handOver_->Sleep(static_cast<int>(*ms), StopFlag);
                } else if (IsWaveName(text) && f.SoundComponent && !f.SoundOff) {
                    // The sound component belongs to the main thread: its calls are handed
                    // over like the drawing steps.
                    handOver_->Run([&] {
                        f.CloseLastDevice();
                        f.SoundComponent->PlayFile(nullptr, text, false);
                    });
                }
            }
            // Saving the position lets a later run resume where a stop left off; after a full pass
            // i equals count.
            f.CurrentFrame = i;
            f.CurrentRepeat = pass;
            if (StopFlag || f.StopRequested)
                break;
            // After the last pass CurrentFrame stays at count, which the next run's check turns
            // back to 0.
            if (f.CurrentRepeat < f.repeats)
                f.CurrentFrame = 0;
        }
    }
    handOver_->Run([&] {
        // The last device is closed only when play was stopped early.
        if (f.StopRequested || StopFlag)
            f.CloseLastDevice();
        f.stop_ = true;
        f.StopRequested = false;
        f.Running = false;
    });
    handOver_->MarkEnded();
    // Finish cannot run here, since a thread cannot join itself; it is queued to the main thread,
    // and nothing is queued without an application object.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [self = shared_from_this()] { self->Finish(); }, Qt::QueuedConnection);
}
