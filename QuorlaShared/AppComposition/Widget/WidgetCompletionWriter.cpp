/*
 * Records a task's completion locally first and only then tries to push it. `complete` starts a
 * coroutine on a copy of the writer, which checks the signed-in user, makes an operation
 * identifier and a lease, and hands one blocking open, write and close step to a worker thread.
 * What that step returns decides the rest: whether a completion is announced, and whether an entry
 * goes to the sender under the same lease. The database is closed before anyone is told, so the
 * readers woken by the news find the finished write.
 */
#include "AppComposition/Widget/WidgetCompletionWriter.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "AppComposition/Widget/WidgetDatabaseNotifications.h"
#include "AppLogic/Push/RPCMutationPushClients.h"
#include "Runtime/Offload.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::app_composition {
namespace {

// Changes only the ASCII letters, independent of the locale: "7F-Ab" becomes "7f-ab", and bytes
// from 128 up pass unchanged.
std::string lowerCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char character) {
        return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a')
                                                    : static_cast<char>(character);
    });
    return text;
}

// What the database step leaves to do.
struct RecordedCompletion {
    // While this is false, `entry` is empty too.
    bool completed = false;
    // Still the widget's to send: in flight under the lease with nothing earlier in its workspace.
    std::optional<sync::InFlightTaskOutboxEntry> entry;
};

// Held by value, so the worker closure owns all it needs and refers to nothing in the coroutine.
struct CompletionRequest {
    domain::UserId userID;
    domain::WorkspaceId workspaceID;
    domain::TaskId taskID;
    sync::LocalOperationId operationID;
    local_db::WidgetTaskMutationLease lease;
};

// Opens, completes, keeps or queues the entry, and closes: blocking, on a worker thread.
RecordedCompletion recordCompletion(const WidgetTaskMutationSender& sender,
                                    const CompletionRequest& request) {
    // Stays outside the `try`: if opening throws, there is no session to close.
    auto session = sender.openSession();
    RecordedCompletion recorded;
    try {
        // An empty result means that no completion was written; the entry steps are then skipped
        // and the session is just closed.
        recorded.completed =
            session.driver
                ->completeWidgetTask(request.userID, request.workspaceID, request.taskID,
                                     request.operationID, request.lease)
                .has_value();
        if (recorded.completed) {
            recorded.entry = session.driver->prepareWidgetTaskMutation(request.operationID,
                                                                       request.lease, false);
            if (!recorded.entry) {
                // An earlier entry goes first: the application sends this one after it.
                session.driver->retryWidgetTaskMutation(request.operationID, request.lease);
            }
        }
    } catch (...) {
        try {
            sender.closeSession(session);
        } catch (...) {
            // The work's failure is the one to report.
        }
        // The inner handler has ended by now, so this rethrows the failure of the database work
        // and not one from closing.
        throw;
    }
    try {
        sender.closeSession(session);
    } catch (...) {
        // Rethrown even when the second close succeeds, so a failed first close fails the whole
        // step and nothing is sent.
        const std::exception_ptr failure = std::current_exception();
        try {
            sender.closeSession(session);
        } catch (...) {
            // The first failure is the one to report.
        }
        std::rethrow_exception(failure);
    }
    return recorded;
}

// The order matters: the reload is only queued, and the post after it waits until both signals
// have left. Swapped, a process that exits right away could lose the reload.
void tellWidgetsAndApplication(WidgetTimelineCenter& timelines) {
    timelines.reloadAllTimelines();
    WidgetDatabaseNotifications::post();
}

QCoro::Task<void> completeWith(WidgetCompletionWriter writer, domain::UserId expectedUserID,
                               domain::WorkspaceId workspaceID, domain::TaskId taskID) {
    auto reading = writer.currentUserID();
    const std::optional<std::string> currentUserID = co_await std::move(reading);
    if (!currentUserID || *currentUserID != expectedUserID.value) {
        co_return;
    }
    // Fixed before the database work, so slow storage shortens the push: a start at 5000 gives a
    // deadline of 25000 with the default allowance, and 3000 ms of database work leave 17000 ms
    // for sending.
    const double deadline =
        writer.sender.monotonicClock->nowMilliseconds() + writer.sendAllowanceMilliseconds;
    auto operationID =
        sync::SyncIdentifiers::createLocalOperationId(lowerCased(writer.uuids->generate()));
    if (!operationID) {
        throw operationID.error();
    }
    // A second identifier, so the token that proves ownership of the lease is separate from the
    // operation's own. The lease expiry is counted on the sender's `nowMilliseconds`, not on the
    // monotonic clock used for the deadline.
    const std::string ownerToken = lowerCased(writer.uuids->generate());
    const local_db::WidgetTaskMutationLease lease{
        .ownerToken = ownerToken,
        .expiresAtMilliseconds = writer.sender.nowMilliseconds() +
                                 local_db::WidgetTaskMutationLease::durationMilliseconds};

    const CompletionRequest request{.userID = expectedUserID,
                                    .workspaceID = workspaceID,
                                    .taskID = taskID,
                                    .operationID = *operationID,
                                    .lease = lease};
    auto recording = [sender = writer.sender, request] {
        return recordCompletion(sender, request);
    };
    const RecordedCompletion recorded = co_await runtime::offload(std::move(recording));

    if (recorded.completed) {
        auto telling = writer.onTaskCompleted();
        co_await std::move(telling);
    }
    // Also reached when nothing was completed, so a widget that still shows a finished task as
    // open reads the database again.
    tellWidgetsAndApplication(*writer.timelines);
    if (!recorded.entry) {
        co_return;
    }
    auto sending = writer.sender.send(*recorded.entry, lease, deadline);
    co_await std::move(sending);
    tellWidgetsAndApplication(*writer.timelines);
}

}  // namespace

// The monotonic clock goes into the sender, and `completeWith` reads it from there, so the
// deadline and the send count on the same clock.
WidgetCompletionWriter WidgetCompletionWriter::make(
    std::function<persistence::AccountDatabaseSession()> openSession,
    std::function<QCoro::Task<std::optional<std::string>>()> currentUserID,
    std::shared_ptr<app_logic::TaskAppRPC> rpc, std::function<double()> nowMilliseconds,
    std::function<QCoro::Task<void>()> onTaskCompleted,
    std::shared_ptr<app_logic::UUIDGenerator> uuids, std::shared_ptr<runtime::Clock> monotonicClock,
    std::shared_ptr<WidgetTimelineCenter> timelines) {
    return {
        .currentUserID = std::move(currentUserID),
        .sender = {.openSession = std::move(openSession),
                   .nowMilliseconds = std::move(nowMilliseconds),
                   .client = std::make_shared<app_logic::RPCTaskMutationPushClient>(std::move(rpc)),
                   .monotonicClock = std::move(monotonicClock)},
        .sendAllowanceMilliseconds = 20000,
        .onTaskCompleted = std::move(onTaskCompleted),
        .uuids = std::move(uuids),
        .timelines = std::move(timelines),
    };
}

QCoro::Task<void> WidgetCompletionWriter::complete(domain::UserId expectedUserID,
                                                   domain::WorkspaceId workspaceID,
                                                   domain::TaskId taskID) const {
    // On a copy, so the coroutine does not depend on this value outliving it.
    return completeWith(*this, std::move(expectedUserID), std::move(workspaceID),
                        std::move(taskID));
}

}  // namespace quorla::app_composition
