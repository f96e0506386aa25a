#include "ui/TThread.h"

#include <chrono>
#include <thread>

namespace resivo {

namespace {

using Clock = std::chrono::steady_clock;

// A step takes a few microseconds on either side; waking a thread that went to sleep takes ten
// times that, so each side first spins this long for the other.
constexpr auto SpinLimit = std::chrono::microseconds(100);
// The user-interface thread carries out a run of steps for at most this long before it lets the
// event loop paint and take input again.
constexpr auto RunLimit = std::chrono::milliseconds(1);

// Spins until the condition holds or the limit has passed; tells which.
template <class Condition>
bool SpinUntil(Condition condition) {
    const Clock::time_point giveUp = Clock::now() + SpinLimit;
    while (!condition()) {
        if (Clock::now() >= giveUp) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

} // namespace

TThread::TThread(QObject *parent)
    : QThread(parent) {}

// Even a worker that has ended is waited for through mutex_, which orders its last accesses to
// this object before the destruction.
TThread::~TThread() {
    TerminateAndWaitDroppingUpdates();
}

void TThread::Terminate() {
    terminated_.store(true, std::memory_order_release);
    requestInterruption();
}

bool TThread::Terminated() const {
    return terminated_.load(std::memory_order_acquire);
}

bool TThread::Ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
}

void TThread::run() {
    Execute();
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
}

void TThread::Synchronize(const std::function<void()> &step) {
    std::unique_lock lock(mutex_);
    if (droppingSteps_) {
        return;
    }
    pendingStep_ = &step;
    stepDone_ = false;
    stepWaiting_.store(true, std::memory_order_release);
    // Told without the lock held: a woken thread would otherwise block on it at once.
    lock.unlock();
    changed_.notify_all();
    PostWakeUp();
    SpinUntil([this] { return !stepWaiting_.load(std::memory_order_acquire); });
    lock.lock();
    changed_.wait(lock, [this] { return stepDone_ || droppingSteps_; });
    pendingStep_ = nullptr;
}

// The queued call dies with this object, so a wake-up still queued at its destruction is never
// run against a freed worker.
void TThread::PostWakeUp() {
    if (wakeUpPosted_.exchange(true, std::memory_order_acq_rel)) {
        return;
    }
    QMetaObject::invokeMethod(this, &TThread::CarryOutStepsWhileTheyCome, Qt::QueuedConnection);
}

// Cleared before the first look at the steps, so a step that comes after that look posts a new
// wake-up and none is ever left waiting.
void TThread::CarryOutStepsWhileTheyCome() {
    wakeUpPosted_.store(false, std::memory_order_release);
    const Clock::time_point stop = Clock::now() + RunLimit;
    std::unique_lock lock(mutex_);
    CarryOutPendingStep(lock);
    while (Clock::now() < stop) {
        lock.unlock();
        SpinUntil([this] { return stepWaiting_.load(std::memory_order_acquire); });
        lock.lock();
        if (!StepWaiting()) {
            return;
        }
        CarryOutPendingStep(lock);
    }
}

// With mutex_ held.
bool TThread::StepWaiting() const {
    return pendingStep_ != nullptr && !stepDone_ && !droppingSteps_;
}

// A step may already have been carried out by a wait for the end; a wake-up for it then finds
// nothing to do.
void TThread::CarryOutPendingStep(std::unique_lock<std::mutex> &lock) {
    if (!StepWaiting()) {
        return;
    }
    const std::function<void()> *step = pendingStep_;
    lock.unlock();
    (*step)();
    lock.lock();
    stepDone_ = true;
    stepWaiting_.store(false, std::memory_order_release);
    lock.unlock();
    changed_.notify_all();
    lock.lock();
}

void TThread::WaitForEnd(std::unique_lock<std::mutex> &lock, bool carryOutSteps) {
    while (!ended_) {
        if (carryOutSteps) {
            CarryOutPendingStep(lock);
            if (ended_) {
                break;
            }
        }
        changed_.wait(lock,
                      [this, carryOutSteps] { return ended_ || (carryOutSteps && StepWaiting()); });
    }
}

void TThread::WaitForEndCarryingOutUpdates() {
    if (!isRunning() && !isFinished()) {
        return;
    }
    {
        std::unique_lock lock(mutex_);
        WaitForEnd(lock, true);
    }
    wait();
}

void TThread::TerminateAndWaitDroppingUpdates() {
    Terminate();
    if (!isRunning() && !isFinished()) {
        return;
    }
    {
        std::unique_lock lock(mutex_);
        droppingSteps_ = true;
        stepWaiting_.store(false, std::memory_order_release);
        changed_.notify_all();
        WaitForEnd(lock, false);
    }
    wait();
}

} // namespace resivo
