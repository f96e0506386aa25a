#pragma once

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

namespace resivo {

// A worker thread with a body (Execute), a stop request that is set once and never cleared
// (Terminate), and hand-overs of window updates to the user-interface thread that the worker
// waits for (Synchronize).
//
// A hand-over is published and taken back through pendingStep_ (release and acquire), so
// whatever the worker wrote before a hand-over is visible to the step, and whatever the step
// wrote is visible to the worker afterwards. Either side spins briefly for the other and then
// sleeps on changed_; the flags that say a side sleeps are set and read in one total order
// with pendingStep_, so no wake-up is ever lost. Create and destroy the object on the
// user-interface thread.
class TThread : public QThread {
    Q_OBJECT
public:
    explicit TThread(QObject *parent = nullptr);
    // Releasing a worker that has not ended stops it first and waits for it, dropping its
    // remaining hand-overs.
    ~TThread() override;

    // How a thread is started: QThread::start in the program. A test puts in a start that fails
    // the way a process out of threads or stack memory does, to see the failure handled. Returns
    // the start it replaces.
    using StartFunction = void (*)(QThread &thread);
    static StartFunction ReplaceStart(StartFunction start);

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
    // Starts the thread; throws when the system cannot create it, so that no caller waits for a
    // thread that never runs.
    void Start();
    virtual void Execute() = 0;
    // Runs the step on the user-interface thread and returns when it is done, or at once when
    // hand-overs are being dropped. Worker thread only.
    void Synchronize(const std::function<void()> &step);
    // The same, calling workWhileWaiting on the worker's own thread again and again while the
    // step is still to be carried out, until it returns false; returns when the step is done.
    // The work must not touch what the step touches.
    void Synchronize(const std::function<void()> &step,
                     const std::function<bool()> &workWhileWaiting);

private:
    using Step = std::function<void()>;

    void run() final;
    void WakeUserInterface();
    void PostWakeUp();
    void CarryOutStepsWhileTheyCome();
    void CarryOutPendingStep();
    void DropPendingStep();
    void WakeWorker();
    void WaitUntilStepTaken();
    void WaitForEnd(bool carryOutSteps);

    // Both sides spin on it; on a cache line of its own, the other flags' writes do not disturb
    // the spins.
    static constexpr std::size_t CacheLine = 64;

    std::atomic<bool> terminated_{false};
    // The step handed over and not yet carried out or dropped; set by the worker, cleared by the
    // user-interface thread.
    alignas(CacheLine) std::atomic<const Step *> pendingStep_{nullptr};
    alignas(CacheLine) std::atomic<bool> droppingSteps_{false};
    // At most one queued wake-up call at a time, however many steps pass while it waits.
    std::atomic<bool> wakeUpPosted_{false};
    // A side that gave up spinning sleeps on changed_ and says so here.
    std::atomic<bool> workerSleeping_{false};
    std::atomic<bool> userInterfaceSleeping_{false};
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool ended_ = false; // under mutex_
};

} // namespace resivo
