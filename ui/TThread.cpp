#include "ui/TThread.h"

namespace resivo {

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
    // The queued call dies with this object, so a step still queued at its destruction is
    // never run against a freed worker.
    QMetaObject::invokeMethod(
        this,
        [this] {
            std::unique_lock uiLock(mutex_);
            CarryOutPendingStep(uiLock);
        },
        Qt::QueuedConnection);
    changed_.notify_all();
    changed_.wait(lock, [this] { return stepDone_ || droppingSteps_; });
    pendingStep_ = nullptr;
}

// A step may already have been carried out by a wait for the end; the queued call for it then
// finds nothing to do.
void TThread::CarryOutPendingStep(std::unique_lock<std::mutex> &lock) {
    if (pendingStep_ == nullptr || stepDone_ || droppingSteps_) {
        return;
    }
    const std::function<void()> *step = pendingStep_;
    lock.unlock();
    (*step)();
    lock.lock();
    stepDone_ = true;
    changed_.notify_all();
}

void TThread::WaitForEnd(std::unique_lock<std::mutex> &lock, bool carryOutSteps) {
    while (!ended_) {
        if (carryOutSteps) {
            CarryOutPendingStep(lock);
            if (ended_) {
                break;
            }
        }
        changed_.wait(lock, [this, carryOutSteps] {
            return ended_ || (carryOutSteps && pendingStep_ != nullptr && !stepDone_);
        });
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
        changed_.notify_all();
        WaitForEnd(lock, false);
    }
    wait();
}

} // namespace resivo
