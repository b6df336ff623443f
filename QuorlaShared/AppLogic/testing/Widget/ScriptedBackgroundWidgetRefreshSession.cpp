/*
 * Answers the steps of a background widget refresh from values a test has set, and keeps what it
 * was given for the test to check. The session's functions forward to coroutines on this object,
 * and all but the closing one first pass through a shared gate that records the call and may throw
 * or wait. Answers are read after that gate, so changes made while a call waits still show in its
 * result. Data handed over to be applied is likewise stored after the gate, so a failed call
 * leaves its name but no applied data.
 */
#include "AppLogic/testing/Widget/ScriptedBackgroundWidgetRefreshSession.h"

#include <stdexcept>
#include <utility>

namespace quorla::app_logic::testing {
namespace {

// Builds the names that `failingCall` and `waitingCall` are compared with, so a script must spell
// them exactly: "progress" with tasks gives "progress tasks".
std::string callOn(const char* name, sync::SyncCollection collection) {
    switch (collection) {
        case sync::SyncCollection::lists:
            return std::string(name) + " lists";
        case sync::SyncCollection::tasks:
            return std::string(name) + " tasks";
        case sync::SyncCollection::comments:
            return std::string(name) + " comments";
    }
    // Reached for a value outside the three enumerators; the bare name is returned then.
    return name;
}

}  // namespace

// Builds a document with empty data and payload, for tests that look at identity and update time:
// "w-1" gets the path "documents/w-1".
RemoteDocumentSnapshot refreshDocument(const std::string& id, std::int64_t seconds,
                                       std::int64_t nanoseconds, bool fromCache) {
    return {.data = {},
            .documentId = id,
            .documentPath = "documents/" + id,
            .fromCache = fromCache,
            .taggedPayload = {},
            .updatedAt = {.seconds = seconds, .nanoseconds = nanoseconds}};
}

// The lambdas capture `this` and return a member coroutine's task, so a running call depends on
// this object and not on the lambda. The workspace id is dropped, so one script answers for
// whichever workspace is asked about.
BackgroundWidgetRefreshSession ScriptedBackgroundWidgetRefreshSession::session() {
    return {
        .progress =
            [this](domain::WorkspaceId, sync::SyncCollection collection,
                   runtime::CancellationToken token) {
                return answerProgress(collection, std::move(token));
            },
        .workspace =
            [this](domain::WorkspaceId, runtime::CancellationToken token) {
                return answerWorkspace(std::move(token));
            },
        .collection =
            [this](domain::WorkspaceId, sync::SyncCollection collection,
                   std::optional<sync::SyncCursor> cursor, runtime::CancellationToken token) {
                return answerCollection(collection, std::move(cursor), std::move(token));
            },
        .applyWorkspace =
            [this](local_db::ApplyLocalWorkspaceSnapshotInput input,
                   runtime::CancellationToken token) {
                return answerApplyWorkspace(std::move(input), std::move(token));
            },
        .applyCollection =
            [this](local_db::ApplyLocalCollectionPageInput input,
                   runtime::CancellationToken token) {
                return answerApplyCollection(std::move(input), std::move(token));
            },
        .refreshMemberships =
            [this](std::int64_t nowMilliseconds, runtime::CancellationToken token) {
                return answerRefreshMemberships(nowMilliseconds, std::move(token));
            },
        .close = [this] { return answerClose(); },
    };
}

// The order matters: record, notify, fail, wait. A call named in both `failingCall` and
// `waitingCall` throws without waiting.
QCoro::Task<void> ScriptedBackgroundWidgetRefreshSession::enter(std::string call,
                                                                runtime::CancellationToken token) {
    calls.push_back(call);
    // Runs before the two checks below, so the hook can still choose to fail or hold the very call
    // it is told about.
    if (onCall) {
        onCall(call);
    }
    if (failingCall == call) {
        throw std::runtime_error("scripted failure of " + call);
    }
    // `wait` must be set when `waitingCall` is, as calling an empty std::function throws
    // std::bad_function_call. An exception from `wait` ends the call in place of an answer.
    if (waitingCall == call) {
        co_await wait(std::move(token));
    }
}

QCoro::Task<local_db::LocalSyncCollectionProgress>
ScriptedBackgroundWidgetRefreshSession::answerProgress(sync::SyncCollection collection,
                                                       runtime::CancellationToken token) {
    co_await enter(callOn("progress", collection), std::move(token));
    // A collection without a script gets a default-constructed progress, which operator[] inserts.
    // std::as_const makes the return a copy, so the script stays intact for the next call.
    co_return std::as_const(progress[collection]);
}

QCoro::Task<RemoteDocumentSnapshot> ScriptedBackgroundWidgetRefreshSession::answerWorkspace(
    runtime::CancellationToken token) {
    co_await enter("workspace", std::move(token));
    co_return std::as_const(workspaceDocument);
}

QCoro::Task<std::vector<RemoteDocumentSnapshot>>
ScriptedBackgroundWidgetRefreshSession::answerCollection(sync::SyncCollection collection,
                                                         std::optional<sync::SyncCursor> cursor,
                                                         runtime::CancellationToken token) {
    // Stored before the gate, unlike the applied data, so the cursor of a failing or waiting
    // request is recorded too.
    requestedCursors.push_back(std::move(cursor));
    co_await enter(callOn("collection", collection), std::move(token));
    // The cursor does not select a page: repeated requests for a collection get the same documents
    // unless the test changes `pages` in between. An unscripted collection gives an empty page.
    co_return std::as_const(pages[collection]);
}

QCoro::Task<bool> ScriptedBackgroundWidgetRefreshSession::answerApplyWorkspace(
    local_db::ApplyLocalWorkspaceSnapshotInput input, runtime::CancellationToken token) {
    co_await enter("applyWorkspace", std::move(token));
    appliedWorkspaces.push_back(std::move(input));
    co_return workspaceChanges;
}

QCoro::Task<void> ScriptedBackgroundWidgetRefreshSession::answerApplyCollection(
    local_db::ApplyLocalCollectionPageInput input, runtime::CancellationToken token) {
    // The name is built from `input` before `input` is moved into `appliedPages` below.
    co_await enter(callOn("applyCollection", input.collection), std::move(token));
    appliedPages.push_back(std::move(input));
}

QCoro::Task<bool> ScriptedBackgroundWidgetRefreshSession::answerRefreshMemberships(
    std::int64_t nowMilliseconds, runtime::CancellationToken token) {
    co_await enter("refreshMemberships", std::move(token));
    membershipTimes.push_back(nowMilliseconds);
    co_return membershipsChange;
}

// Bypasses `enter`, so closing is recorded but neither reported to `onCall` nor open to a scripted
// failure or wait.
QCoro::Task<void> ScriptedBackgroundWidgetRefreshSession::answerClose() {
    calls.emplace_back("close");
    co_return;
}

}  // namespace quorla::app_logic::testing
