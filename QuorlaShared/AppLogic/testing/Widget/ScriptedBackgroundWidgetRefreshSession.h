// A background widget refresh session whose answers a test scripts: it records every call by
// name ("workspace", "progress lists", "collection tasks", "applyWorkspace", "applyCollection
// lists", "refreshMemberships", "close") and can make one call throw or wait.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/Widget/BackgroundWidgetRefreshSession.h"

namespace quorla::app_logic::testing {

// A server document (not from the cache) with that id and update time.
RemoteDocumentSnapshot refreshDocument(const std::string& id, std::int64_t seconds,
                                       std::int64_t nanoseconds = 0, bool fromCache = false);

class ScriptedBackgroundWidgetRefreshSession {
public:
    RemoteDocumentSnapshot workspaceDocument = refreshDocument("w-1", 1700000000);
    bool workspaceChanges = false;
    bool membershipsChange = false;
    std::map<sync::SyncCollection, local_db::LocalSyncCollectionProgress> progress;
    std::map<sync::SyncCollection, std::vector<RemoteDocumentSnapshot>> pages;
    // The call that throws std::runtime_error instead of answering.
    std::optional<std::string> failingCall;
    // The call that awaits `wait`, given the call's token, before it answers.
    std::optional<std::string> waitingCall;
    std::function<QCoro::Task<void>(runtime::CancellationToken)> wait;
    // Runs first in every call, with its name.
    std::function<void(const std::string&)> onCall;

    std::vector<std::string> calls;
    std::vector<std::optional<sync::SyncCursor>> requestedCursors;
    std::vector<local_db::ApplyLocalWorkspaceSnapshotInput> appliedWorkspaces;
    std::vector<local_db::ApplyLocalCollectionPageInput> appliedPages;
    std::vector<std::int64_t> membershipTimes;

    // Functions over this object, which must outlive the run that uses them.
    [[nodiscard]] BackgroundWidgetRefreshSession session();

private:
    QCoro::Task<void> enter(std::string call, runtime::CancellationToken token);
    QCoro::Task<local_db::LocalSyncCollectionProgress> answerProgress(
        sync::SyncCollection collection, runtime::CancellationToken token);
    QCoro::Task<RemoteDocumentSnapshot> answerWorkspace(runtime::CancellationToken token);
    QCoro::Task<std::vector<RemoteDocumentSnapshot>> answerCollection(
        sync::SyncCollection collection, std::optional<sync::SyncCursor> cursor,
        runtime::CancellationToken token);
    QCoro::Task<bool> answerApplyWorkspace(local_db::ApplyLocalWorkspaceSnapshotInput input,
                                           runtime::CancellationToken token);
    QCoro::Task<void> answerApplyCollection(local_db::ApplyLocalCollectionPageInput input,
                                            runtime::CancellationToken token);
    QCoro::Task<bool> answerRefreshMemberships(std::int64_t nowMilliseconds,
                                               runtime::CancellationToken token);
    QCoro::Task<void> answerClose();
};

}  // namespace quorla::app_logic::testing
