#pragma once

#include "design/DesignTypes.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace resivo {

// Runs the window's long work (a search, the selected design's Monte Carlo) one job at a time
// on a thread of its own, so that the window never waits for it; the latest request wins. A new
// request replaces the one waiting, which never runs, and cancels the one under way through the
// predicate its job hands the engine; nothing a superseded or cancelled job posts ever reaches
// the window. Whatever a job raises ends at the thread's edge, told to the window as the job's
// failure, and the worker goes on with the next request. Destroying the worker cancels the job
// under way and joins its thread, so no job outlives the window. Every call but the predicate
// is made on the thread the worker lives in, where its posts are delivered too.
class LatestWorker : public QObject {
    Q_OBJECT
public:
    // What a job has of the worker while it runs on the worker's thread.
    class Context {
    public:
        // True once the job is superseded (a newer request, Cancel, the worker's end); safe on
        // any thread, for the engine to poll on its own workers.
        const RunCancelled &Cancelled() const { return cancelled_; }
        // Runs `step` on the worker's own thread, unless the job is superseded by then.
        void Post(std::function<void()> step) const;

    private:
        friend class LatestWorker;
        Context(LatestWorker &worker, std::uint64_t ticket);

        LatestWorker &worker_;
        std::uint64_t ticket_;
        RunCancelled cancelled_;
    };

    // On the worker's own thread, unless superseded: a job's `run` raised, or no thread could be
    // started for it; the words are for the user.
    using Failed = std::function<void(const QString &message)>;

    struct Job {
        // On the worker's thread; tells its outcome through the context's Post.
        std::function<void(const Context &)> run;
        Failed failed; // none: a failure is dropped
    };

    // Makes the worker's thread from its body: std::thread's constructor unless a test stands
    // in one that raises std::system_error as a process out of threads does.
    using ThreadStart = std::function<std::thread(std::function<void()> body)>;

    explicit LatestWorker(QObject *parent = nullptr, ThreadStart start = {});
    ~LatestWorker() override;

    LatestWorker(const LatestWorker &) = delete;
    LatestWorker &operator=(const LatestWorker &) = delete;

    // The thread is started with the first request, and again after a start that failed; the
    // request whose thread cannot start fails with a message, posted like any outcome.
    void Start(Job job);
    // No job's outcome is wanted any more; the one under way is given up.
    void Cancel();

    // How many jobs the thread has taken up, and how many of them ended superseded, their
    // outcome dropped.
    struct RunCounts {
        std::uint64_t started = 0;
        std::uint64_t givenUp = 0;
    };
    RunCounts Counts() const;

private:
    struct Pending {
        std::uint64_t ticket;
        Job job;
    };

    void StartThread(std::uint64_t ticket);
    void Work();
    void RunAtTheEdge(const Pending &pending) noexcept;
    void Fail(const Pending &pending, const std::exception_ptr &error) noexcept;
    void Tell(std::uint64_t ticket, Failed failed, const QString &message);
    void Post(std::uint64_t ticket, std::function<void()> step);
    bool Wanted(std::uint64_t ticket) const;

    ThreadStart start_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Pending> pending_;
    std::uint64_t tickets_ = 0;            // the last one handed out
    std::atomic<std::uint64_t> wanted_{0}; // the ticket whose outcome is wanted; changed locked
    bool stopping_ = false;
    RunCounts counts_;
    std::thread thread_; // touched on the thread the worker lives in alone
};

} // namespace resivo
