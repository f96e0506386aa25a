#include "designer/LatestWorker.h"

#include "calc/Error.h"
#include "designer/WorkerPriority.h"

#include <new>
#include <system_error>
#include <utility>

namespace resivo {

namespace {

std::thread StartStdThread(std::function<void()> body) {
    return std::thread(std::move(body));
}

} // namespace

LatestWorker::Context::Context(LatestWorker &worker, std::uint64_t ticket)
    : worker_(worker)
    , ticket_(ticket)
    , cancelled_([&worker, ticket] { return !worker.Wanted(ticket); }) {}

void LatestWorker::Context::Post(std::function<void()> step) const {
    worker_.Post(ticket_, std::move(step));
}

LatestWorker::LatestWorker(QObject *parent, ThreadStart start)
    : QObject(parent)
    , start_(start ? std::move(start) : ThreadStart(StartStdThread)) {}

LatestWorker::~LatestWorker() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        pending_.reset();
        wanted_ = ++tickets_;
    }
    changed_.notify_all();
    // The job under way sees its predicate turn at its next question and ends; the posts it
    // made die with this object's queued events.
    if (thread_.joinable()) {
        thread_.join();
    }
}

void LatestWorker::Start(Job job) {
    std::uint64_t ticket = 0;
    {
        const std::lock_guard lock(mutex_);
        ticket = ++tickets_;
        wanted_ = ticket;
        pending_ = Pending{ticket, std::move(job)};
    }
    changed_.notify_all();
    if (!thread_.joinable()) {
        StartThread(ticket);
    }
}

void LatestWorker::Cancel() {
    const std::lock_guard lock(mutex_);
    pending_.reset();
    wanted_ = ++tickets_;
}

LatestWorker::RunCounts LatestWorker::Counts() const {
    const std::lock_guard lock(mutex_);
    return counts_;
}

bool LatestWorker::Wanted(std::uint64_t ticket) const {
    return wanted_.load(std::memory_order_relaxed) == ticket;
}

// A process out of threads or memory cannot start one; the window is told through the
// request's own failure, and the next request tries again.
void LatestWorker::StartThread(std::uint64_t ticket) {
    try {
        thread_ = start_([this] { Work(); });
    } catch (const std::system_error &) {
        std::optional<Pending> refused;
        {
            const std::lock_guard lock(mutex_);
            if (pending_ && pending_->ticket == ticket) {
                refused.swap(pending_);
            }
        }
        if (refused) {
            const QString message = tr("The system cannot start another thread");
            Tell(ticket, std::move(refused->job.failed), message);
        }
    }
}

void LatestWorker::Work() {
    LowerThisThreadsPriority();
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
        if (stopping_) {
            return;
        }
        std::optional<Pending> taken;
        taken.swap(pending_);
        ++counts_.started;
        lock.unlock();
        RunAtTheEdge(*taken);
        const std::uint64_t ticket = taken->ticket;
        taken.reset(); // what the job holds goes here, not under the lock
        lock.lock();
        counts_.givenUp += Wanted(ticket) ? 0 : 1;
    }
}

// The last catch before std::terminate: nothing a job raises, an engine error, std::bad_alloc
// or what is no std::exception at all, leaves the thread.
void LatestWorker::RunAtTheEdge(const Pending &pending) noexcept {
    try {
        pending.job.run(Context(*this, pending.ticket));
    } catch (...) {
        Fail(pending, std::current_exception());
    }
}

void LatestWorker::Fail(const Pending &pending, const std::exception_ptr &error) noexcept {
    try {
        QString message;
        try {
            std::rethrow_exception(error);
        } catch (const Error &engine) {
            message =
                QString::fromStdString(MessageOf(engine)); // the engine's own words for the user
        } catch (const std::bad_alloc &) {
            message = tr("Not enough memory");
        } catch (const std::exception &other) {
            message = tr("Unexpected error: %1").arg(QString::fromStdString(MessageOf(other)));
        } catch (...) {
            message = tr("Unexpected error");
        }
        Tell(pending.ticket, pending.job.failed, message);
    } catch (...) {
        // Not even the message could be made or posted (no memory left): the job ends untold,
        // which is still better than ending the program.
    }
}

void LatestWorker::Tell(std::uint64_t ticket, Failed failed, const QString &message) {
    if (failed) {
        Post(ticket, [failed = std::move(failed), message] { failed(message); });
    }
}

void LatestWorker::Post(std::uint64_t ticket, std::function<void()> step) {
    // Qt drops a posted call whose object is gone; on this thread the ticket is checked again,
    // since a newer request may have come between the post and its delivery.
    QMetaObject::invokeMethod(
        this,
        [this, ticket, step = std::move(step)] {
            if (Wanted(ticket)) {
                step();
            }
        },
        Qt::QueuedConnection);
}

} // namespace resivo
