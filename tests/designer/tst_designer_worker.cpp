// The window's worker on its own: of a burst of requests only the last one's outcome arrives, a
// cancelled job tells nothing, whatever a job raises reaches its failure and the worker goes on,
// a thread that cannot start fails its request, and destroying the worker during a job cancels
// the job and joins its thread.
#include "calc/Error.h"
#include "designer/LatestWorker.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

using namespace resivo;

namespace {

// Long enough for any machine, short enough that a worker that never cancels fails the test
// instead of hanging it.
constexpr auto Patience = std::chrono::seconds(60);
constexpr int PatienceMs = 60000;

// Whether the job was cancelled before the patience ran out.
bool WaitUntilCancelled(const LatestWorker::Context &context) {
    const auto until = std::chrono::steady_clock::now() + Patience;
    while (std::chrono::steady_clock::now() < until) {
        if (context.Cancelled()()) {
            return true;
        }
        std::this_thread::yield();
    }
    return false;
}

// What reaches the window's thread.
struct Told {
    std::vector<int> outcomes;
    QStringList failures;

    // A job that posts `value`, after waiting to be cancelled when `long_`; it posts even then,
    // so that only the worker can keep a superseded job's outcome from the window.
    LatestWorker::Job Posting(int value, bool long_ = false) {
        return {[this, value, long_](const LatestWorker::Context &context) {
                    if (long_) {
                        WaitUntilCancelled(context);
                    }
                    context.Post([this, value] { outcomes.push_back(value); });
                },
                [this](const QString &message) {
                    failures.push_back(message);
                }};
    }
};

bool WaitUntilEnded(const LatestWorker &worker, std::uint64_t started, std::uint64_t givenUp) {
    return QTest::qWaitFor(
        [&] {
            const LatestWorker::RunCounts counts = worker.Counts();
            return counts.started == started && counts.givenUp == givenUp;
        },
        PatienceMs);
}

enum class Raised { EngineError, OutOfMemory, OtherStd, NotStd };

[[noreturn]] void Raise(Raised raised) {
    switch (raised) {
    case Raised::EngineError:
        throw Error("the reference must be above zero");
    case Raised::OutOfMemory:
        throw std::bad_alloc();
    case Raised::OtherStd:
        throw std::runtime_error("vector too long");
    case Raised::NotStd:
        throw 42;
    }
    throw 0;
}

} // namespace

Q_DECLARE_METATYPE(Raised)

class TestDesignerWorker : public QObject {
    Q_OBJECT

private slots:
    // Each request supersedes the one before it: those waiting never run, the one under way is
    // cancelled, and what a superseded job still posts is dropped.
    void aBurstDeliversOnlyTheLastRequestsOutcome() {
        LatestWorker worker;
        Told told;
        constexpr int requests = 20;
        for (int i = 0; i < requests; ++i) {
            worker.Start(told.Posting(i, i < requests - 1));
        }
        QVERIFY(QTest::qWaitFor([&] { return !told.outcomes.empty(); }, PatienceMs));
        // one thread posts in order, so every superseded job's post came before the last one's
        QCOMPARE(told.outcomes, std::vector<int>{requests - 1});
        QVERIFY(told.failures.isEmpty());
        const LatestWorker::RunCounts counts = worker.Counts();
        QVERIFY(counts.started >= 1 && counts.started <= requests);
        QVERIFY(WaitUntilEnded(worker, counts.started, counts.started - 1));
    }

    void aCancelledJobTellsNothingAndTheNextRuns() {
        LatestWorker worker;
        Told told;
        worker.Start(told.Posting(1, true));
        QVERIFY(QTest::qWaitFor([&] { return worker.Counts().started == 1; }, PatienceMs));
        worker.Cancel();
        QVERIFY(WaitUntilEnded(worker, 1, 1));
        QCoreApplication::processEvents(); // the job's post, made before it was counted
        QVERIFY(told.outcomes.empty());
        worker.Start(told.Posting(2));
        QVERIFY(QTest::qWaitFor([&] { return !told.outcomes.empty(); }, PatienceMs));
        QCOMPARE(told.outcomes, std::vector<int>{2});
    }

    void aJobThatRaisesFailsAndTheWorkerGoesOn_data() {
        QTest::addColumn<Raised>("raised");
        QTest::addColumn<QString>("message");
        QTest::newRow("an engine error, in its own words")
            << Raised::EngineError << QStringLiteral("the reference must be above zero");
        QTest::newRow("out of memory")
            << Raised::OutOfMemory << QStringLiteral("Not enough memory");
        QTest::newRow("another std::exception")
            << Raised::OtherStd << QStringLiteral("Unexpected error: vector too long");
        QTest::newRow("not a std::exception")
            << Raised::NotStd << QStringLiteral("Unexpected error");
    }
    void aJobThatRaisesFailsAndTheWorkerGoesOn() {
        QFETCH(Raised, raised);
        QFETCH(QString, message);
        LatestWorker worker;
        Told told;
        worker.Start({[raised](const LatestWorker::Context &) { Raise(raised); },
                      [&told](const QString &failure) {
                          told.failures.push_back(failure);
                      }});
        QVERIFY(QTest::qWaitFor([&] { return !told.failures.isEmpty(); }, PatienceMs));
        QCOMPARE(told.failures, QStringList{message});
        worker.Start(told.Posting(7));
        QVERIFY(QTest::qWaitFor([&] { return !told.outcomes.empty(); }, PatienceMs));
        QCOMPARE(told.outcomes, std::vector<int>{7});
        QCOMPARE(told.failures.size(), 1);
    }

    // A superseded job's failure is dropped like its outcome.
    void aSupersededJobsFailureIsDropped() {
        LatestWorker worker;
        Told told;
        worker.Start({[](const LatestWorker::Context &context) {
                          WaitUntilCancelled(context);
                          throw std::runtime_error("too late");
                      },
                      [&told](const QString &failure) {
                          told.failures.push_back(failure);
                      }});
        QVERIFY(QTest::qWaitFor([&] { return worker.Counts().started == 1; }, PatienceMs));
        worker.Start(told.Posting(3));
        QVERIFY(QTest::qWaitFor([&] { return !told.outcomes.empty(); }, PatienceMs));
        QCOMPARE(told.outcomes, std::vector<int>{3});
        QVERIFY(told.failures.isEmpty());
    }

    void destructionDuringAJobCancelsItAndJoins() {
        std::atomic<bool> running{false};
        std::atomic<bool> cancelled{false};
        std::atomic<bool> ended{false};
        bool told = false;
        auto worker = std::make_unique<LatestWorker>();
        worker->Start({[&](const LatestWorker::Context &context) {
                           running = true;
                           cancelled = WaitUntilCancelled(context);
                           context.Post([&told] { told = true; });
                           ended = true;
                       },
                       {}});
        QVERIFY(QTest::qWaitFor([&] { return running.load(); }, PatienceMs));
        worker.reset();
        QVERIFY(ended.load()); // the job ended before the worker was gone
        QVERIFY(cancelled.load());
        QCoreApplication::processEvents();
        QVERIFY(!told);
    }

    // Out of threads, a request fails with a message instead of ending the program, and the
    // next request starts the thread.
    void aThreadThatCannotStartFailsItsRequest() {
        int starts = 0;
        LatestWorker worker(nullptr, [&starts](std::function<void()> body) {
            if (++starts == 1) {
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            }
            return std::thread(std::move(body));
        });
        Told told;
        worker.Start(told.Posting(1));
        QVERIFY(QTest::qWaitFor([&] { return !told.failures.isEmpty(); }, PatienceMs));
        QCOMPARE(told.failures,
                 QStringList{QStringLiteral("The system cannot start another thread")});
        QVERIFY(told.outcomes.empty());
        worker.Start(told.Posting(2));
        QVERIFY(QTest::qWaitFor([&] { return !told.outcomes.empty(); }, PatienceMs));
        QCOMPARE(told.outcomes, std::vector<int>{2});
        QCOMPARE(starts, 2);
    }
};

QTEST_GUILESS_MAIN(TestDesignerWorker)
#include "tst_designer_worker.moc"
