#pragma once

#include "design/MonteCarlo.h"
#include "designer/LatestWorker.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace resivo {

using DesignRecords = std::shared_ptr<const std::vector<DesignRecord>>;

// No input of the engine: an arithmetic failure concerns several.
inline constexpr int NoInput = -1;

// What the window is told of a search on the worker, on its own thread.
struct SearchReplies {
    std::function<void(double fraction)> progress;
    std::function<void(const DesignRecords &records)> finished;
    // The engine refused the inputs (`input` the DesignInput), or its arithmetic left a
    // double's range or something else failed (NoInput).
    std::function<void(const QString &message, int input)> failed;
};

// The engine's search of `inputs` as a job: cancelled through the worker's predicate, it tells
// nothing.
LatestWorker::Job SearchJob(DesignSearchInputs inputs, SearchReplies replies);

// One Monte Carlo run of the engine for the selected design.
struct MonteCarloRequest {
    MadeLeg r1;
    MadeLeg r2;
    ResistorTolerances drift; // the legs' drift over temperature; each part has its tolerance
    DividerConditions conditions;
    MonteCarloSettings settings;
    std::optional<Interval> window;
};

struct MonteCarloReplies {
    std::function<void(const MonteCarloResult &result)> finished;
    std::function<void(const QString &message)> failed; // the engine refused the run
};

// The engine's cancellable run of `request` as a job: a run given up tells nothing.
LatestWorker::Job MonteCarloJob(MonteCarloRequest request, MonteCarloReplies replies);

} // namespace resivo
