#include "designer/SearchRunner.h"

#include "calc/CalculationError.h"
#include "design/DesignError.h"
#include "design/DesignSearch.h"
#include "designer/WorkerPriority.h"

namespace resivo {

namespace {

// Raised from the engine's progress report to leave a search nobody waits for. Private to
// the runner: nothing else may catch it.
struct SearchAbandoned {};

// No input of the engine: an arithmetic failure concerns several.
constexpr int NoInput = -1;

} // namespace

SearchRunner::SearchRunner(QObject *parent)
    : QObject(parent)
    , thread_([this] { Work(); }) {
    qRegisterMetaType<resivo::DesignRecords>();
}

SearchRunner::~SearchRunner() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        pending_.reset();
        wanted_ = 0;
    }
    requested_.notify_one();
    thread_.join();
}

void SearchRunner::Start(std::uint64_t generation, DesignSearchInputs inputs) {
    {
        const std::lock_guard lock(mutex_);
        wanted_ = generation;
        pending_ = Request{generation, std::move(inputs)};
        busy_ = true;
    }
    requested_.notify_one();
}

void SearchRunner::Cancel() {
    const std::lock_guard lock(mutex_);
    wanted_ = 0;
    pending_.reset();
}

bool SearchRunner::Busy() const {
    return busy_;
}

bool SearchRunner::Wanted(std::uint64_t generation) const {
    return wanted_.load() == generation;
}

void SearchRunner::Work() {
    LowerThisThreadsPriority();
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            busy_ = pending_.has_value();
            requested_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
            if (stopping_) {
                return;
            }
            request = std::move(*pending_);
            pending_.reset();
        }
        Run(request);
    }
}

void SearchRunner::Run(const Request &request) {
    const std::uint64_t generation = request.generation;
    const SearchProgress progress = [this, generation](double fraction) {
        if (!Wanted(generation)) {
            throw SearchAbandoned{};
        }
        // One report waits in the window's queue at most; it tells the latest fraction.
        progress_ = fraction;
        if (progressPosted_.exchange(true)) {
            return;
        }
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                progressPosted_ = false;
                if (Wanted(generation)) {
                    emit Progress(generation, progress_.load());
                }
            },
            Qt::QueuedConnection);
    };
    const auto deliver = [this, generation](auto &&signal) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, signal] {
                if (Wanted(generation)) {
                    signal();
                }
            },
            Qt::QueuedConnection);
    };
    try {
        auto records = std::make_shared<const std::vector<DesignRecord>>(
            FindDesigns(request.inputs, progress));
        deliver([this, generation, records] { emit Finished(generation, records); });
    } catch (const SearchAbandoned &) {
        // a newer search, or none, is wanted: nothing to tell
    } catch (const DesignInputError &error) {
        const QString message = QString::fromUtf8(error.what());
        const int input = static_cast<int>(error.Input());
        deliver([this, generation, message, input] { emit Failed(generation, message, input); });
    } catch (const Error &error) {
        const QString message = QString::fromUtf8(error.what());
        deliver([this, generation, message] { emit Failed(generation, message, NoInput); });
    } catch (const std::bad_alloc &) {
        const QString message = tr("Not enough memory for this search");
        deliver([this, generation, message] { emit Failed(generation, message, NoInput); });
    }
}

} // namespace resivo
