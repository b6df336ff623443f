// Turns the task requests a companion watch relays into local tasks of the shared account
// database: each request is journalled per account until processed, an AI split included, and a
// receipt is kept for the watch.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppComposition/Watch/WatchWorkspaceAllowance.h"
#include "AppComposition/Widget/WidgetTimelineCenter.h"
#include "AppLogic/Actions/UUIDGenerator.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"
#include "AppLogic/Watch/WatchTaskMutation.h"
#include "AppLogic/Watch/WatchTaskMutationReceipt.h"
#include "Persistence/AccountDatabase/AccountDatabaseSession.h"
#include "RPCContract/AI/AIExtractionReading.h"
#include "Runtime/AsyncMutex.h"
#include "Runtime/Cancellation.h"
#include "Runtime/Clock.h"

namespace quorla::app_composition {

// What the writer works with; never changed after `create`.
struct WatchTaskWriterPorts {
    // The folder of the journals: the one of the account database files, so that deleting an
    // account's files removes its journal. Asked before every read and every write, on worker
    // threads; may throw.
    std::function<std::filesystem::path()> journalDirectory;
    // Opens the user's account database for one short use (never migrating); worker threads; may
    // throw.
    std::function<persistence::AccountDatabaseSession(const std::string& userID)> openSession;
    // Who is signed in now; may throw.
    std::function<QCoro::Task<std::optional<std::string>>()> currentUserID;
    // New task, subtask and lease identifiers, lower-cased by the writer.
    std::shared_ptr<app_logic::UUIDGenerator> uuids;
    // Milliseconds since 1970: the month of the allowance, the lease's expiry.
    std::shared_ptr<runtime::Clock> wallClock;
    // A clock that never steps: the deadline of the push.
    std::shared_ptr<runtime::Clock> monotonicClock;
    std::shared_ptr<WidgetTimelineCenter> timelines;
    // The AI text allowance of a workspace; none skips the local check.
    std::function<std::optional<WatchWorkspaceAllowance>(const domain::WorkspaceId&)>
        workspaceAllowance =
            [](const domain::WorkspaceId&) { return std::optional<WatchWorkspaceAllowance>(); };
    // Tells the application that the database changed (the session bus signal in production).
    std::function<void()> postDatabaseChanged;
};

// Main thread only; made by `create` as a `shared_ptr`, its running operations hold it weakly (a
// writer released meanwhile counts as cancelled). Keeps no journal in memory: every change reads
// the file, edits the entries of one request and writes the file back, each such step on a worker
// thread and never interleaved with another of this writer.
class WatchTaskWriter final : public std::enable_shared_from_this<WatchTaskWriter> {
public:
    using Extract = std::function<QCoro::Task<std::vector<rpc_contract::AIExtractedCandidate>>(
        app_logic::WatchTaskDraft)>;
    using BackgroundRPC = std::function<QCoro::Task<std::shared_ptr<app_logic::TaskAppRPC>>(
        app_logic::WatchTaskDraft)>;

    // `postDatabaseChanged` left empty posts `WidgetDatabaseNotifications::post()`.
    [[nodiscard]] static std::shared_ptr<WatchTaskWriter> create(WatchTaskWriterPorts ports);

    // Journals the request in the journal of its draft's user, whoever is signed in: nothing is
    // written when it is already pending; one already completed moves to the end of the
    // completed entries; else it is appended to the pending ones. Journal failures are thrown.
    [[nodiscard]] QCoro::Task<void> enqueue(app_logic::WatchTaskMutation mutation);

    // The receipts of the last `limit` completed requests of the user's journal, oldest first;
    // none without a journal. A negative limit throws `std::invalid_argument`.
    [[nodiscard]] QCoro::Task<std::vector<app_logic::WatchTaskMutationReceipt>> receipts(
        std::string userID, std::int64_t limit);

    // Processes the oldest pending request of `userID` while that user is signed in, and answers
    // whether its receipt was recorded. The request becomes local tasks (a split one replaced by
    // the candidates `extract` finds), then its receipt is journalled, the timelines reloaded,
    // the database change posted and `onReceiptRecorded` awaited. Unless `token` is cancelled by
    // then, the new outbox entries are pushed one at a time through the client `backgroundRPC`
    // gives, under one lease and within 20 s, then reloaded and posted again. Calls for one user
    // run one after another. False, with the request still pending, when nothing is pending,
    // another user is signed in, or the account database holds no such user; journal, sign-in
    // and other database failures are thrown, the request still pending. Nothing of the push
    // fails the call.
    [[nodiscard]] QCoro::Task<bool> processNext(
        std::string userID, Extract extract, BackgroundRPC backgroundRPC,
        std::function<QCoro::Task<void>()> onReceiptRecorded,
        runtime::CancellationToken token = {});

    struct Shared;

private:
    explicit WatchTaskWriter(WatchTaskWriterPorts ports);

    std::shared_ptr<const Shared> shared_;
    // One per user, so a request is never taken twice.
    std::map<std::string, std::shared_ptr<runtime::AsyncMutex>> processing_;
};

}  // namespace quorla::app_composition
