#include "designer/WorkerJobs.h"

#include "design/DesignError.h"
#include "design/DesignSearch.h"

#include <atomic>
#include <utility>

namespace resivo {

namespace {

struct LatestFraction {
    std::atomic<double> fraction{0.0};
    std::atomic<bool> posted{false}; // a report waits in the window's queue
};

} // namespace

LatestWorker::Job SearchJob(DesignSearchInputs inputs, SearchReplies replies) {
    // shared, so that each progress report posts a pointer and not a copy of the replies
    const auto told = std::make_shared<const SearchReplies>(std::move(replies));
    const auto run = [inputs = std::move(inputs), told](const LatestWorker::Context &context) {
        // One report waits in the window's queue at most and tells the latest fraction, so a
        // busy window paints one bar for many reports.
        const auto latest = std::make_shared<LatestFraction>();
        const SearchProgress progress = [&context, &told, latest](double fraction) {
            latest->fraction = fraction;
            if (latest->posted.exchange(true)) {
                return;
            }
            context.Post([told, latest] {
                latest->posted = false;
                told->progress(latest->fraction.load());
            });
        };
        try {
            std::optional<std::vector<DesignRecord>> found =
                FindDesigns(inputs, progress, context.Cancelled());
            if (!found) {
                return; // superseded: a newer search, or none, is wanted
            }
            auto records = std::make_shared<const std::vector<DesignRecord>>(std::move(*found));
            context.Post(
                [told, records = DesignRecords(std::move(records))] { told->finished(records); });
        } catch (const DesignInputError &error) {
            // the one failure that names its input; every other one is the worker's to tell
            const QString message = QString::fromStdString(MessageOf(error));
            const int input = static_cast<int>(error.Input());
            context.Post([told, message, input] { told->failed(message, input); });
        }
    };
    return {run, [told](const QString &message) {
                told->failed(message, NoInput);
            }};
}

LatestWorker::Job MonteCarloJob(MonteCarloRequest request, MonteCarloReplies replies) {
    const auto told = std::make_shared<const MonteCarloReplies>(std::move(replies));
    const auto run = [request = std::move(request), told](const LatestWorker::Context &context) {
        std::optional<MonteCarloResult> result =
            RunMonteCarlo(request.r1, request.r2, request.drift, request.conditions,
                          request.settings, request.window, context.Cancelled());
        if (result) {
            context.Post([told, result = std::move(*result)] { told->finished(result); });
        }
    };
    return {run, [told](const QString &message) {
                told->failed(message);
            }};
}

} // namespace resivo
