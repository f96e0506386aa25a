#pragma once

#include "design/MonteCarlo.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace resivo {

// One Monte Carlo run of the engine for the selected design.
struct MonteCarloRequest {
    MadeLeg r1;
    MadeLeg r2;
    ResistorTolerances drift; // the legs' drift over temperature; each part has its tolerance
    DividerConditions conditions;
    MonteCarloSettings settings;
    std::optional<Interval> window;
};

// Runs the selected design's Monte Carlo on a thread of its own, so that a large draw count
// never holds up the window. Every run carries the generation it was asked for; only the
// latest generation's outcome is signalled, and a newer request replaces one not yet started.
// A run under way asks, every few thousand draws, whether its generation is still the one
// wanted, and is given up at once when it is not (a newer request, Cancel, the runner going),
// so a long superseded run neither delays the next one nor keeps a core busy.
class MonteCarloRunner : public QObject {
    Q_OBJECT
public:
    explicit MonteCarloRunner(QObject *parent = nullptr);
    ~MonteCarloRunner() override;

    void Start(std::uint64_t generation, const MonteCarloRequest &request);
    // No run's outcome is wanted any more; a run under way is given up.
    void Cancel();
    // How many runs the thread has taken up, and how many of them it gave up before their end.
    struct RunCounts {
        std::uint64_t started = 0;
        std::uint64_t givenUp = 0;
    };
    RunCounts Counts() const;

signals:
    void Finished(quint64 generation, resivo::MonteCarloResult result);
    void Failed(quint64 generation, const QString &message);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace resivo

Q_DECLARE_METATYPE(resivo::MonteCarloResult)
