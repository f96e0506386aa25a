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
    double r1 = 0;
    double r2 = 0;
    ResistorTolerances tolerances;
    DividerConditions conditions;
    MonteCarloSettings settings;
    std::optional<Interval> window;
};

// Runs the selected design's Monte Carlo on a thread of its own, so that a large draw count
// never holds up the window. Every run carries the generation it was asked for; only the
// latest generation's outcome is signalled, and a newer request replaces one not yet started.
// The engine's run takes no cancellation, so a run under way goes on to its end and is then
// dropped; a runner destroyed during a long run leaves it to finish on its own rather than
// wait for it.
class MonteCarloRunner : public QObject {
    Q_OBJECT
public:
    explicit MonteCarloRunner(QObject *parent = nullptr);
    ~MonteCarloRunner() override;

    void Start(std::uint64_t generation, const MonteCarloRequest &request);
    // No run's outcome is wanted any more.
    void Cancel();

signals:
    void Finished(quint64 generation, resivo::MonteCarloResult result);
    void Failed(quint64 generation, const QString &message);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace resivo

Q_DECLARE_METATYPE(resivo::MonteCarloResult)
