/*
 * Drives the controller with a phase source the tests set by hand and two fake workers that write
 * to one shared log, so a single comparison checks the order of calls across both workers. A test
 * starts the controller in some phase, may then change the phase or stop it, and reads the log
 * once the event loop has nothing left to do. Flush gates hold a worker's flush open, so that a
 * phase change or a stop can arrive in the middle of it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Push/PushLifecycleController.h"
#include "AppLogic/testing/AccountData/FakeAppLifecycleSource.h"
#include "AppLogic/testing/Push/FakePushWorker.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using Log = std::vector<std::string>;
using Phase = AppLifecyclePhase;

class PushLifecycleControllerTest : public ::testing::Test {
protected:
    void startIn(Phase phase) {
        // The phase has to be set before start(), because the controller acts on the phase it
        // finds at that moment.
        source_->setPhase(phase);
        run(controller_->start());
    }

    void setPhase(Phase phase) {
        source_->setPhase(phase);
        runtime::runUntilIdle();
    }

    static void run(QCoro::Task<void> task) {
        // The finished task is not the end of the work: phase handling it set off may still be
        // queued, so the loop is drained before a test looks at the log.
        runtime::runToCompletion(std::move(task));
        runtime::runUntilIdle();
    }

    std::shared_ptr<testing::FakeAppLifecycleSource> source_ =
        std::make_shared<testing::FakeAppLifecycleSource>();
    std::shared_ptr<Log> log_ = std::make_shared<Log>();
    std::shared_ptr<testing::FakePushWorker> listWorker_ =
        std::make_shared<testing::FakePushWorker>("list", log_);
    std::shared_ptr<testing::FakePushWorker> taskWorker_ =
        std::make_shared<testing::FakePushWorker>("task", log_);
    std::shared_ptr<PushLifecycleController> controller_ =
        std::make_shared<PushLifecycleController>(source_, listWorker_, taskWorker_);
};

TEST_F(PushLifecycleControllerTest, StartsTheListWorkerFirstWhenActiveAndFollowsThePhases) {
    startIn(Phase::active);
    EXPECT_EQ(*log_, (Log{"list.start", "task.start"}));

    log_->clear();
    setPhase(Phase::inactive);
    setPhase(Phase::background);
    // Neither inactive phase leaves an entry. The four calls below come from the background phase
    // alone, and both workers flush before either is stopped.
    setPhase(Phase::inactive);

    EXPECT_EQ(*log_, (Log{"list.flushNow", "task.flushNow", "list.stop", "task.stop"}));
}

TEST_F(PushLifecycleControllerTest, StartingInTheBackgroundFlushesAndStopsWithoutStarting) {
    startIn(Phase::background);

    EXPECT_EQ(*log_, (Log{"list.flushNow", "task.flushNow", "list.stop", "task.stop"}));
}

TEST_F(PushLifecycleControllerTest, ComingBackBeforeTheFlushEndsKeepsTheWorkersRunning) {
    startIn(Phase::active);
    // Keeps the task worker's flush unfinished, which parks the background handling between its
    // flushes and its stops. The copy below resolves the same promise.
    taskWorker_->flushGate = runtime::Promise<>();
    const auto gate = *taskWorker_->flushGate;
    setPhase(Phase::background);
    setPhase(Phase::active);

    gate.resolve();
    runtime::runUntilIdle();

    // No stop follows even after the held flush ends, as the return to active has overtaken it.
    // The workers get a second start without having been stopped.
    EXPECT_EQ(*log_, (Log{"list.start", "task.start", "list.flushNow", "task.flushNow",
                          "list.start", "task.start", "task.flushed"}));
}

TEST_F(PushLifecycleControllerTest, StopDuringABackgroundFlushSkipsItsRestAndStopsBothWorkers) {
    startIn(Phase::active);
    listWorker_->flushGate = runtime::Promise<>();
    const auto gate = *listWorker_->flushGate;
    setPhase(Phase::background);

    // This completes while the list flush is still held, so stop() does not wait for it. The log
    // has no task.flushNow, and list.flushed comes after both stops.
    run(controller_->stop());
    gate.resolve();
    runtime::runUntilIdle();
    setPhase(Phase::active);

    EXPECT_EQ(*log_, (Log{"list.start", "task.start", "list.flushNow", "list.stop", "task.stop",
                          "list.flushed"}));
    // With the stream gone, the change to active above could not reach the controller.
    EXPECT_EQ(source_->streamCount(), 0U);
}

TEST_F(PushLifecycleControllerTest, StartsOnceUntilStoppedAndThenReadsThePhaseAgain) {
    startIn(Phase::active);
    // A second start without a stop adds no calls and no second stream.
    run(controller_->start());
    EXPECT_EQ(*log_, (Log{"list.start", "task.start"}));
    EXPECT_EQ(source_->streamCount(), 1U);

    run(controller_->stop());
    log_->clear();
    // Starting while inactive calls neither worker, which shows that the active phase of the first
    // run is not remembered.
    startIn(Phase::inactive);
    EXPECT_TRUE(log_->empty());
    setPhase(Phase::active);

    EXPECT_EQ(*log_, (Log{"list.start", "task.start"}));
    EXPECT_EQ(source_->streamCount(), 1U);
}

}  // namespace
}  // namespace quorla::app_logic
