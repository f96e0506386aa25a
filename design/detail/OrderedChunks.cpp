#include "design/detail/OrderedChunks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace resivo::detail {

namespace {
std::atomic<ThreadStartHook> threadStartHook{nullptr};
} // namespace

void SetThreadStartHook(ThreadStartHook hook) {
    threadStartHook.store(hook);
}

namespace {

// Chunks evaluated or waiting per worker beyond the one being delivered: enough that a slow
// chunk does not leave the other workers idle, few enough to bound the records held.
constexpr std::size_t ChunksAheadPerWorker = 16;

struct Slot {
    PairChunk chunk;
    std::vector<DesignRecord> records;
    std::exception_ptr error;
    bool done = false;
};

class Pipeline {
public:
    // Starts no worker yet: one is started when more costly chunks wait than workers are idle,
    // up to `threads`, so a search whose chunks are cheap does not pay for threads it cannot use.
    Pipeline(unsigned threads, const OrderedChunks::Evaluate &evaluate)
        : evaluate_(evaluate)
        , threads_(threads)
        , capacity_(ChunksAheadPerWorker * std::max(1U, threads)) {
        workers_.reserve(threads);
    }

    Pipeline(const Pipeline &) = delete;
    Pipeline &operator=(const Pipeline &) = delete;

    ~Pipeline() { Stop(); }

    void Run(const OrderedChunks::Next &next, const OrderedChunks::Deliver &deliver) {
        bool moreChunks = true;
        for (;;) {
            moreChunks = moreChunks && Refill(next);
            std::unique_lock lock(mutex_);
            if (slots_.empty()) {
                return;
            }
            WaitForFront(lock);
            Slot slot = std::move(slots_.front());
            slots_.pop_front();
            --unclaimedBegin_;
            lock.unlock();
            if (slot.error) {
                std::rethrow_exception(slot.error);
            }
            if (!deliver(slot.chunk, slot.records)) {
                return;
            }
        }
    }

private:
    void Stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        workAvailable_.notify_all();
        for (std::thread &worker : workers_) {
            worker.join();
        }
    }

    // Asks for chunks until the pipeline is full; false once `next` has none left. `next`
    // runs outside the lock, so the workers never wait for it.
    bool Refill(const OrderedChunks::Next &next) {
        for (;;) {
            {
                const std::lock_guard lock(mutex_);
                if (slots_.size() >= capacity_) {
                    return true;
                }
            }
            std::optional<PairChunk> chunk = next();
            if (!chunk) {
                return false;
            }
            const bool costly = chunk->costly;
            bool startWorker = false;
            {
                const std::lock_guard lock(mutex_);
                slots_.push_back(Slot{*chunk, {}, nullptr, false});
                costlyWaiting_ += costly ? 1 : 0;
                startWorker = costlyWaiting_ > idle_ && canStart_ && workers_.size() < threads_;
                idle_ += startWorker ? 1 : 0; // counted from its start
            }
            if (startWorker) {
                StartWorker();
            } else if (costly) {
                // a cheap chunk wakes no one: the caller takes it when no worker has
                workAvailable_.notify_one();
            }
        }
    }

    void StartWorker() {
        try {
            if (const ThreadStartHook hook = threadStartHook.load()) {
                hook(static_cast<unsigned>(workers_.size()));
            }
            workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error &) {
            // the ones started go on alone, and the caller with them: the records do not
            // depend on their number
            const std::lock_guard lock(mutex_);
            canStart_ = false;
            --idle_;
        }
    }

    // Until the front slot is done, the caller evaluates the first chunk no worker has taken
    // instead of waiting: on a machine whose cores are busy with other work the workers may not
    // run for a while, and the search then goes on at least as fast as on one thread.
    void WaitForFront(std::unique_lock<std::mutex> &lock) {
        while (!slots_.front().done) {
            if (unclaimedBegin_ < slots_.size()) {
                EvaluateFirstUnclaimed(lock);
            } else {
                slotDone_.wait(lock, [this] { return slots_.front().done; });
            }
        }
    }

    // Takes the first chunk no one has taken and evaluates it with the lock released.
    Slot &EvaluateFirstUnclaimed(std::unique_lock<std::mutex> &lock) {
        // a deque keeps its elements in place when others are added or removed at the ends,
        // and the caller removes a slot only once it is done
        Slot &slot = slots_[unclaimedBegin_++];
        costlyWaiting_ -= slot.chunk.costly ? 1 : 0;
        lock.unlock();
        try {
            evaluate_(slot.chunk, slot.records);
        } catch (...) {
            slot.error = std::current_exception();
        }
        lock.lock();
        slot.done = true;
        return slot;
    }

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            workAvailable_.wait(lock,
                                [this] { return stopping_ || unclaimedBegin_ < slots_.size(); });
            if (stopping_) {
                return;
            }
            --idle_;
            const Slot &slot = EvaluateFirstUnclaimed(lock);
            ++idle_;
            // the caller waits for the front slot only: waking it for any other is wasted
            if (&slot == &slots_.front()) {
                slotDone_.notify_one();
            }
        }
    }

    const OrderedChunks::Evaluate &evaluate_;
    unsigned threads_;
    std::size_t capacity_;
    std::size_t idle_ = 0;          // workers started and not evaluating a chunk
    std::size_t costlyWaiting_ = 0; // costly chunks no one has taken
    bool canStart_ = true;          // until a start fails
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable slotDone_;
    std::deque<Slot> slots_;
    std::size_t unclaimedBegin_ = 0; // slots from here on wait for a worker
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

void RunInline(const OrderedChunks::Next &next, const OrderedChunks::Evaluate &evaluate,
               const OrderedChunks::Deliver &deliver) {
    std::vector<DesignRecord> records;
    while (std::optional<PairChunk> chunk = next()) {
        records.clear();
        evaluate(*chunk, records);
        if (!deliver(*chunk, records)) {
            return;
        }
    }
}

} // namespace

void OrderedChunks::Run(unsigned threads, const Next &next, const Evaluate &evaluate,
                        const Deliver &deliver) {
    if (threads <= 1) {
        RunInline(next, evaluate, deliver);
        return;
    }
    Pipeline pipeline(threads, evaluate);
    pipeline.Run(next, deliver);
}

} // namespace resivo::detail
