#include "designer/MonteCarloRunner.h"

#include "calc/Error.h"
#include "designer/WorkerPriority.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace resivo {

// Shared by the runner and its thread, so that a thread left to finish a long run after the
// runner is gone still has it. `runner` is cleared, under the lock, when the runner goes.
struct MonteCarloRunner::State {
    std::mutex mutex;
    std::condition_variable changed;
    MonteCarloRunner *runner = nullptr;
    std::optional<std::pair<std::uint64_t, MonteCarloRequest>> pending;
    std::uint64_t wanted = 0;
    bool stopping = false;
    bool running = false;
    RunCounts counts;

    bool Wanted(std::uint64_t generation) {
        const std::lock_guard lock(mutex);
        return !stopping && wanted == generation;
    }

    void Work();
    void Deliver(std::uint64_t generation, const std::function<void(MonteCarloRunner &)> &signal);
};

namespace {

// How long a runner going away waits for a run under way before it leaves it to finish alone.
constexpr auto FinishWait = std::chrono::milliseconds(200);

} // namespace

// Posted under the lock, so the runner cannot go between the check and the post; Qt drops the
// posted call if the runner is destroyed before it is delivered.
void MonteCarloRunner::State::Deliver(std::uint64_t generation,
                                      const std::function<void(MonteCarloRunner &)> &signal) {
    const std::lock_guard lock(mutex);
    if (runner == nullptr || wanted != generation) {
        return;
    }
    MonteCarloRunner *target = runner;
    QMetaObject::invokeMethod(
        target,
        [target, generation, signal, self = target->state_] {
            bool wantedStill = false;
            {
                const std::lock_guard lock(self->mutex);
                wantedStill = self->wanted == generation;
            }
            if (wantedStill) {
                signal(*target);
            }
        },
        Qt::QueuedConnection);
}

void MonteCarloRunner::State::Work() {
    LowerThisThreadsPriority();
    for (;;) {
        std::pair<std::uint64_t, MonteCarloRequest> job;
        {
            std::unique_lock lock(mutex);
            running = false;
            changed.notify_all();
            changed.wait(lock, [this] { return stopping || pending.has_value(); });
            if (stopping) {
                return;
            }
            job = std::move(*pending);
            pending.reset();
            running = true;
            ++counts.started;
        }
        const auto &[generation, request] = job;
        try {
            const std::optional<MonteCarloResult> result = RunMonteCarlo(
                request.r1, request.r2, request.drift, request.conditions, request.settings,
                request.window, [this, generation = generation] { return !Wanted(generation); });
            if (!result) {
                const std::lock_guard lock(mutex);
                ++counts.givenUp;
                continue;
            }
            Deliver(generation,
                    [generation = generation, result = *result](MonteCarloRunner &runner) {
                        emit runner.Finished(generation, result);
                    });
        } catch (const Error &error) {
            const QString message = QString::fromUtf8(error.what());
            Deliver(generation, [generation = generation, message](MonteCarloRunner &runner) {
                emit runner.Failed(generation, message);
            });
        } catch (const std::bad_alloc &) {
            const QString message = tr("Not enough memory for this run");
            Deliver(generation, [generation = generation, message](MonteCarloRunner &runner) {
                emit runner.Failed(generation, message);
            });
        }
    }
}

MonteCarloRunner::MonteCarloRunner(QObject *parent)
    : QObject(parent)
    , state_(std::make_shared<State>()) {
    qRegisterMetaType<resivo::MonteCarloResult>();
    state_->runner = this;
    std::thread([state = state_] { state->Work(); }).detach();
}

MonteCarloRunner::~MonteCarloRunner() {
    std::unique_lock lock(state_->mutex);
    state_->runner = nullptr;
    state_->stopping = true;
    state_->pending.reset();
    state_->wanted = 0;
    state_->changed.notify_all();
    // A run under way is given up within a few thousand draws and waited for, so nothing
    // outlives the window; should its thread be slow to see it, it ends on its own and finds
    // no runner to tell.
    state_->changed.wait_for(lock, FinishWait, [this] { return !state_->running; });
}

void MonteCarloRunner::Start(std::uint64_t generation, const MonteCarloRequest &request) {
    {
        const std::lock_guard lock(state_->mutex);
        state_->wanted = generation;
        state_->pending.emplace(generation, request);
    }
    state_->changed.notify_all();
}

void MonteCarloRunner::Cancel() {
    const std::lock_guard lock(state_->mutex);
    state_->wanted = 0;
    state_->pending.reset();
}

MonteCarloRunner::RunCounts MonteCarloRunner::Counts() const {
    const std::lock_guard lock(state_->mutex);
    return state_->counts;
}

} // namespace resivo
