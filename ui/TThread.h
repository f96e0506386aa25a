#pragma once

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace resivo {

// A worker thread with a body (Execute), a stop request that is set once and never cleared
// (Terminate), and hand-overs of window updates to the user-interface thread that the worker
// waits for (Synchronize).
//
// Every hand-over passes through mutex_, so whatever the worker wrote before a hand-over is
// visible to the step, and whatever the step wrote is visible to the worker afterwards. Create
// and destroy the object on the user-interface thread.
class TThread : public QThread {
    Q_OBJECT
public:
    explicit TThread(QObject *parent = nullptr);
    // Releasing a worker that has not ended stops it first and waits for it, dropping its
    // remaining hand-overs.
    ~TThread() override;

    void Terminate();
    [[nodiscard]] bool Terminated() const;
    // Execute has returned; its hand-overs are all carried out or dropped.
    [[nodiscard]] bool Ended() const;

    // Waits for the end while carrying out the hand-overs the worker still makes, so its last
    // window updates land before anything else touches the window. User-interface thread only.
    void WaitForEndCarryingOutUpdates();
    // Stops the worker and waits for its end; hand-overs pending now or made later are dropped,
    // so the wait can never block against one. User-interface thread only.
    void TerminateAndWaitDroppingUpdates();

protected:
    virtual void Execute() = 0;
    // Runs the step on the user-interface thread and returns when it is done, or at once when
    // hand-overs are being dropped. Worker thread only.
    void Synchronize(const std::function<void()> &step);

private:
    void run() final;
    void PostWakeUp();
    void CarryOutStepsWhileTheyCome();
    [[nodiscard]] bool StepWaiting() const;
    void CarryOutPendingStep(std::unique_lock<std::mutex> &lock);
    void WaitForEnd(std::unique_lock<std::mutex> &lock, bool carryOutSteps);

    std::atomic<bool> terminated_{false};
    // Mirrors "a step is pending and not done" for the short spins on both sides, which spare
    // most hand-overs the tens of microseconds it takes to wake a sleeping thread.
    std::atomic<bool> stepWaiting_{false};
    // At most one queued wake-up call at a time, however many steps pass while it waits.
    std::atomic<bool> wakeUpPosted_{false};
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    const std::function<void()> *pendingStep_ = nullptr;
    bool stepDone_ = false;
    bool droppingSteps_ = false;
    bool ended_ = false;
};

} // namespace resivo
