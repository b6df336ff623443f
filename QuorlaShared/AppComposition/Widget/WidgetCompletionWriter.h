// Completes a task from the widget in place: the completion written to the shared account
// database under a lease, the widgets and the application told, and that one mutation pushed by
// the widget itself within a fixed allowance.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppComposition/Widget/WidgetTaskMutationSender.h"
#include "AppComposition/Widget/WidgetTimelineCenter.h"
#include "AppLogic/Actions/UUIDGenerator.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"
#include "Domain/Core/Identifiers.h"
#include "Runtime/Clock.h"

namespace quorla::app_composition {

// A value built per completion; it holds no state between calls. Main thread; the database work
// runs on worker threads, one session per step, none open across an await.
struct WidgetCompletionWriter {
    // The user signed in now, as the widget's process sees it; may throw.
    std::function<QCoro::Task<std::optional<std::string>>()> currentUserID;
    WidgetTaskMutationSender sender;
    // Counted from the start of the completion on the sender's monotonic clock, database work
    // included; the push is abandoned when it runs out.
    double sendAllowanceMilliseconds = 20000;
    // Told once when a completion was really recorded.
    std::function<QCoro::Task<void>()> onTaskCompleted;
    // The operation identifier and the lease's owner token: the lower-cased text of one identifier
    // each.
    std::shared_ptr<app_logic::UUIDGenerator> uuids;
    std::shared_ptr<WidgetTimelineCenter> timelines;

    // The writer over `rpc`'s PushTaskMutations. `openSession` must accept calls from worker
    // threads; the application passes SystemUUIDGenerator, MonotonicClock and
    // DBusWidgetTimelineCenter.
    [[nodiscard]] static WidgetCompletionWriter make(
        std::function<persistence::AccountDatabaseSession()> openSession,
        std::function<QCoro::Task<std::optional<std::string>>()> currentUserID,
        std::shared_ptr<app_logic::TaskAppRPC> rpc, std::function<double()> nowMilliseconds,
        std::function<QCoro::Task<void>()> onTaskCompleted,
        std::shared_ptr<app_logic::UUIDGenerator> uuids,
        std::shared_ptr<runtime::Clock> monotonicClock,
        std::shared_ptr<WidgetTimelineCenter> timelines);

    // Returns at once, opening nothing, unless `expectedUserID` is signed in. Otherwise completes
    // the task with its status mutation in flight under a lease of 60000 ms (none for a task
    // already complete; put back in the queue when an earlier entry of the workspace waits),
    // closes the database, tells `onTaskCompleted` when a completion was recorded, reloads the
    // timelines and posts the database-changed signal; then sends the mutation when it is still
    // the widget's to send, and reloads and posts again. Throws what reading the user, making the
    // operation identifier, opening, the completion and closing throw (a failed close is tried
    // once more first); then nothing is reloaded or posted, and a committed completion stays in
    // flight until its lease expires. Nothing after the database work fails the call.
    [[nodiscard]] QCoro::Task<void> complete(domain::UserId expectedUserID,
                                             domain::WorkspaceId workspaceID,
                                             domain::TaskId taskID) const;
};

}  // namespace quorla::app_composition
