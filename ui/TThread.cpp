#include "ui/TThread.h"

#include <chrono>
#include <stdexcept>

#if defined(_M_X64) || defined(_M_IX86)
#include <intrin.h>
#endif

namespace resivo {

namespace {

using Clock = std::chrono::steady_clock;

// In the words of the other errors the error box shows; the box adds the full stop.
constexpr const char *ThreadCreationError =
    "Thread creation error: the system cannot start another thread";

// A step takes a microsecond or two on either side; waking a thread that went to sleep takes ten
// times that, so each side first spins this long for the other. A longer step (the memo taking
// a batch of lines) lets the other side fall asleep rather than burn a core meanwhile.
constexpr auto SpinLimit = std::chrono::microseconds(20);
// Most steps are done within this; a step still pending after it is a long one, worth doing
// other work beside.
constexpr auto ShortStep = std::chrono::microseconds(2);
// The user-interface thread carries out a run of steps for at most this long before it lets the
// event loop paint and take input again.
constexpr auto RunLimit = std::chrono::milliseconds(1);
// Reading the clock costs as much as dozens of turns of a spin or steps of a run, so it is read
// only every so often.
constexpr int TurnsPerClockRead = 64;
constexpr int StepsPerClockRead = 16;

// Tells the processor that this is a spin: it yields the core's resources to a sibling thread
// and does not mistake the loop's exit for a memory-order violation.
inline void PauseTurn() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(_M_X64) || defined(_M_IX86)
    _mm_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Spins until the condition holds or the limit has passed; tells which.
template <class Condition>
bool SpinUntil(Condition condition, Clock::duration limit = SpinLimit) {
    if (condition()) {
        return true;
    }
    const Clock::time_point giveUp = Clock::now() + limit;
    for (int turn = 1;; ++turn) {
        PauseTurn();
        if (condition()) {
            return true;
        }
        if (turn % TurnsPerClockRead == 0 && Clock::now() >= giveUp) {
            return false;
        }
    }
}

void StartWithQt(QThread &thread) {
    thread.start();
}

std::atomic<TThread::StartFunction> ThreadStart{&StartWithQt};

} // namespace

TThread::StartFunction TThread::ReplaceStart(StartFunction start) {
    return ThreadStart.exchange(start);
}

// QThread tells a failed creation only by a warning: the thread is then neither running nor
// finished, while a started one is at least one of them as soon as start returns.
void TThread::Start() {
    ThreadStart.load()(*this);
    if (!isRunning() && !isFinished()) {
        throw std::runtime_error(ThreadCreationError);
    }
}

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

// Told with the lock held: once the waiting side has seen the end it may destroy changed_, and
// the lock orders this last touch of it before that.
void TThread::run() {
    Execute();
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
}

void TThread::Synchronize(const std::function<void()> &step) {
    Synchronize(step, [] { return false; });
}

void TThread::Synchronize(const std::function<void()> &step,
                          const std::function<bool()> &workWhileWaiting) {
    if (droppingSteps_.load(std::memory_order_acquire)) {
        return;
    }
    pendingStep_.store(&step, std::memory_order_seq_cst);
    WakeUserInterface();
    // Work begun beside a short step would only delay noticing that it is done.
    const auto taken = [this] {
        return pendingStep_.load(std::memory_order_acquire) == nullptr;
    };
    if (!SpinUntil(taken, ShortStep)) {
        while (!taken() && workWhileWaiting()) {
        }
    }
    WaitUntilStepTaken();
}

void TThread::WaitUntilStepTaken() {
    const auto taken = [this] {
        return pendingStep_.load(std::memory_order_seq_cst) == nullptr;
    };
    if (SpinUntil(taken)) {
        return;
    }
    std::unique_lock lock(mutex_);
    workerSleeping_.store(true, std::memory_order_seq_cst);
    changed_.wait(lock, taken);
    workerSleeping_.store(false, std::memory_order_seq_cst);
}

// Taking the mutex before telling makes sure a side that has just said it sleeps is in its wait.
void TThread::WakeWorker() {
    if (workerSleeping_.load(std::memory_order_seq_cst)) {
        { std::lock_guard lock(mutex_); }
        changed_.notify_all();
    }
}

void TThread::WakeUserInterface() {
    if (userInterfaceSleeping_.load(std::memory_order_seq_cst)) {
        { std::lock_guard lock(mutex_); }
        changed_.notify_all();
    }
    PostWakeUp();
}

// The queued call dies with this object, so a wake-up still queued at its destruction is never
// run against a freed worker. A run under way has cleared the flag before its first look at the
// steps, so a step that finds it set is seen by that run or by the queued call.
void TThread::PostWakeUp() {
    if (wakeUpPosted_.load(std::memory_order_seq_cst) ||
        wakeUpPosted_.exchange(true, std::memory_order_seq_cst)) {
        return;
    }
    QMetaObject::invokeMethod(this, &TThread::CarryOutStepsWhileTheyCome, Qt::QueuedConnection);
}

void TThread::CarryOutStepsWhileTheyCome() {
    wakeUpPosted_.store(false, std::memory_order_seq_cst);
    const Clock::time_point stop = Clock::now() + RunLimit;
    const auto stepWaiting = [this] {
        return pendingStep_.load(std::memory_order_seq_cst) != nullptr;
    };
    for (int steps = 1;; ++steps) {
        if (!SpinUntil(stepWaiting)) {
            return;
        }
        CarryOutPendingStep();
        if (steps % StepsPerClockRead == 0 && Clock::now() >= stop) {
            return;
        }
    }
}

// A step may already have been carried out by a wait for the end; a wake-up for it then finds
// nothing to do.
void TThread::CarryOutPendingStep() {
    const Step *step = pendingStep_.load(std::memory_order_acquire);
    if (step == nullptr) {
        return;
    }
    (*step)();
    pendingStep_.store(nullptr, std::memory_order_seq_cst);
    WakeWorker();
}

void TThread::DropPendingStep() {
    if (pendingStep_.exchange(nullptr, std::memory_order_seq_cst) != nullptr) {
        WakeWorker();
    }
}

void TThread::WaitForEnd(bool carryOutSteps) {
    for (;;) {
        if (carryOutSteps) {
            CarryOutPendingStep();
        } else {
            DropPendingStep();
        }
        std::unique_lock lock(mutex_);
        userInterfaceSleeping_.store(true, std::memory_order_seq_cst);
        changed_.wait(lock, [this] {
            return ended_ || pendingStep_.load(std::memory_order_seq_cst) != nullptr;
        });
        userInterfaceSleeping_.store(false, std::memory_order_seq_cst);
        if (ended_) {
            return;
        }
    }
}

void TThread::WaitForEndCarryingOutUpdates() {
    if (!isRunning() && !isFinished()) {
        return;
    }
    WaitForEnd(true);
    wait();
}

void TThread::TerminateAndWaitDroppingUpdates() {
    Terminate();
    if (!isRunning() && !isFinished()) {
        return;
    }
    droppingSteps_.store(true, std::memory_order_seq_cst);
    WaitForEnd(false);
    wait();
}

} // namespace resivo
