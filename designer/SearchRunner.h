#pragma once

#include "design/DesignTypes.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace resivo {

using DesignRecords = std::shared_ptr<const std::vector<DesignRecord>>;

// Runs the engine's search on a thread of its own, one search at a time. Every search carries
// the generation of the inputs it was started for; starting another, or Cancel, makes the one
// under way stop at the engine's next progress report, and only the wanted generation's
// outcome is ever signalled. Signals arrive on the thread the runner lives in.
class SearchRunner : public QObject {
    Q_OBJECT
public:
    explicit SearchRunner(QObject *parent = nullptr);
    ~SearchRunner() override; // stops the search under way and waits for the thread

    void Start(std::uint64_t generation, DesignSearchInputs inputs);
    void Cancel();
    bool Busy() const;

signals:
    void Progress(quint64 generation, double fraction);
    void Finished(quint64 generation, resivo::DesignRecords records);
    // The engine refused the inputs, or its arithmetic left a double's range.
    void Failed(quint64 generation, const QString &message, int input);

private:
    struct Request {
        std::uint64_t generation;
        DesignSearchInputs inputs;
    };

    void Work();
    void Run(const Request &request);
    bool Wanted(std::uint64_t generation) const;

    std::atomic<std::uint64_t> wanted_{0}; // 0: none
    std::atomic<bool> busy_{false};
    std::atomic<double> progress_{0};         // the latest fraction the engine told
    std::atomic<bool> progressPosted_{false}; // a report of it waits in the window's queue
    std::mutex mutex_;
    std::condition_variable requested_;
    std::optional<Request> pending_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace resivo

Q_DECLARE_METATYPE(resivo::DesignRecords)
