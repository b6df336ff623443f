// Lets the two push workers of an account follow the application's lifecycle phases.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

#include "AppLogic/AccountData/AppLifecycleSource.h"
#include "AppLogic/Push/MutationPushWorking.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {

// Main thread only; owned by a shared_ptr, whose weak references its tasks hold. Starts both
// workers when the application is active; in the background flushes both and then stops them,
// unless the application became active again meanwhile; leaves them alone while inactive. The list
// worker always comes first.
class PushLifecycleController final : public std::enable_shared_from_this<PushLifecycleController> {
public:
    PushLifecycleController(std::shared_ptr<AppLifecycleSource> source,
                            std::shared_ptr<MutationPushWorking> listWorker,
                            std::shared_ptr<MutationPushWorking> taskWorker)
        : source_(std::move(source)),
          listWorker_(std::move(listWorker)),
          taskWorker_(std::move(taskWorker)) {}

    // Takes the phase stream, then handles the current phase, then follows the stream. Nothing
    // when already started (also after the stream ended, until stop()).
    QCoro::Task<void> start();

    // Ends the following, cancels the background flushes and stops both workers.
    QCoro::Task<void> stop();

private:
    QCoro::Task<void> handle(AppLifecyclePhase phase);
    void startBackgroundFlush();

    // Runs `operation` on the list worker, then on the task worker.
    static QCoro::Task<void> listThenTask(std::shared_ptr<MutationPushWorking> listWorker,
                                          std::shared_ptr<MutationPushWorking> taskWorker,
                                          QCoro::Task<void> (MutationPushWorking::*operation)());
    static QCoro::Task<void> observe(std::weak_ptr<PushLifecycleController> weak,
                                     runtime::AsyncStream<AppLifecyclePhase> phases,
                                     runtime::CancellationToken token);
    static QCoro::Task<void> backgroundFlush(std::weak_ptr<PushLifecycleController> weak,
                                             std::uint64_t sequence, std::uint64_t generation,
                                             runtime::CancellationToken token);

    std::shared_ptr<AppLifecycleSource> source_;
    std::shared_ptr<MutationPushWorking> listWorker_;
    std::shared_ptr<MutationPushWorking> taskWorker_;
    std::optional<runtime::TaskHandle<>> observation_;
    std::map<std::uint64_t, runtime::TaskHandle<>> backgroundFlushTasks_;
    std::uint64_t backgroundFlushSequence_ = 0;
    std::uint64_t generation_ = 0;
    bool active_ = false;
};

}  // namespace quorla::app_logic
