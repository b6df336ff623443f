/*
 * Builds the sync actor over in-memory fakes and gives tests the means to feed it and to see what
 * it reports. Documents go in through the listeners kept in `source.state`: the send methods take
 * the newest matching listener, hand it a document and drain the event loop. Reports come back
 * through callbacks into the vectors `maintenance`, `userConfigErrors` and `errors`. The user and
 * workspace builders share the user id "u1", so the user they describe owns the workspaces
 * ownWorkspace makes. `withUserConfigStore` is read inside create(), so it has no effect when
 * changed later.
 */
#include "AppLogic/testing/InitialSync/InitialAccountSyncHarness.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Domain/Workspace/Workspace.h"
#include "FirestoreContract/Documents/ListDocument.h"
#include "FirestoreContract/Documents/TaskDocument.h"
#include "FirestoreContract/Documents/UserDocument.h"
#include "FirestoreContract/Documents/WorkspaceDocument.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic::testing {

namespace {

firestore::FirestoreTimestampValue timeAt(std::int64_t seconds) {
    return firestore::FirestoreTimestampValue::create(seconds, 0).value();
}

RemoteDocumentSnapshot received(std::string path, std::string id, firestore::FirestoreMap data,
                                bool fromCache, std::int64_t updatedSeconds = 1700000300) {
    // Encoding has to come first, because the initializer below moves `data` away and would leave
    // nothing to encode.
    std::string tagged = firestore::encodeFirestoreRawDocument(data).value();
    return {.data = std::move(data),
            .documentId = std::move(id),
            .documentPath = std::move(path),
            .fromCache = fromCache,
            .taggedPayload = std::move(tagged),
            .updatedAt = {.seconds = updatedSeconds, .nanoseconds = 0}};
}

}  // namespace

InitialAccountSyncHarness::~InitialAccountSyncHarness() {
    if (sync) {
        sync->stop();
        // The actor's callbacks hold a plain `this`, and recordMaintenance still appends to
        // `maintenance` when it wakes on a cancelled token, so the loop is drained here, while the
        // members still exist.
        runtime::runUntilIdle();
    }
}

InitialAccountSync& InitialAccountSyncHarness::create() {
    // Stays null when the flag is off. Otherwise it is the same fake as `store` behind a second
    // interface, so both uses share one state.
    std::shared_ptr<LocalUserConfigSyncStoreAPI> userConfigStore;
    if (withUserConfigStore) {
        userConfigStore = store;
    }
    sync = InitialAccountSync::create({
        .source = InitialSyncRemoteBridge(source),
        .store = store,
        .clock = clock,
        .retryClock = retryClock,
        .attachmentCacheEvictions = effects,
        .workspaceArtifacts = cleanup,
        .userConfigStore = std::move(userConfigStore),
        .observeRecurrenceRepair =
            [this](WorkspaceMaintenanceSnapshot snapshot, runtime::CancellationToken token) {
                return recordMaintenance("repair", std::move(snapshot), std::move(token));
            },
        .purgeExpiredCompletedTasks =
            [this](WorkspaceMaintenanceSnapshot snapshot, runtime::CancellationToken token) {
                return recordMaintenance("purge", std::move(snapshot), std::move(token));
            },
        .onUserConfigError =
            [this](InitialSyncRemoteError error) { return recordUserConfigError(error); },
        .onError = [this](InitialAccountSyncError error) { return recordError(error); },
    });
    return *sync;
}

void InitialAccountSyncHarness::sendUser(const std::vector<std::string>& workspaceIds) {
    // back() needs a non-empty list, so the actor must have opened a user listener before this
    // call.
    remote().users.back().send(userDocument(workspaceIds));
    runtime::runUntilIdle();
}

void InitialAccountSyncHarness::sendWorkspace(const std::string& workspaceId) {
    workspaceListener(workspaceId).send(workspaceDocument(workspaceId));
    runtime::runUntilIdle();
}

const FakeRemoteListener<RemoteDocumentSnapshot>& InitialAccountSyncHarness::workspaceListener(
    const std::string& workspaceId) const {
    const auto& listeners = source.state->workspaces;
    // Searches from the back: with listeners for "w1", "w2", "w1", a lookup of "w1" gives the
    // third. The result is a reverse iterator, so it is compared with rend(), not end().
    const auto found = std::ranges::find(listeners.rbegin(), listeners.rend(), workspaceId,
                                         &FakeRemoteListener<RemoteDocumentSnapshot>::id);
    if (found == listeners.rend()) {
        throw std::logic_error("no listener of " + workspaceId);
    }
    return *found;
}

const FakeRemoteListener<std::vector<RemoteDocumentSnapshot>>&
InitialAccountSyncHarness::collectionListener(const std::string& workspaceId,
                                              sync::SyncCollection collection) const {
    const auto& listeners = source.state->collections;
    const auto found =
        std::ranges::find_if(listeners.rbegin(), listeners.rend(), [&](const auto& listener) {
            // The workspace id alone is not enough, since one workspace can have listeners on
            // different collections.
            return listener.id == workspaceId && listener.collection == collection;
        });
    if (found == listeners.rend()) {
        throw std::logic_error("no collection listener of " + workspaceId);
    }
    return *found;
}

RemoteDocumentSnapshot InitialAccountSyncHarness::userDocument(
    const std::vector<std::string>& workspaceIds, bool fromCache,
    const std::optional<std::string>& personalWorkspaceId) {
    domain::User user{.id = domain::UserId{"u1"}, .personalWorkspaceId = {}, .workspaceIds = {}};
    if (personalWorkspaceId) {
        user.personalWorkspaceId = domain::WorkspaceId{*personalWorkspaceId};
    }
    // Order and duplicates are kept as given, and nothing checks that the personal workspace is
    // among these ids.
    for (const auto& workspaceId : workspaceIds) {
        user.workspaceIds.push_back(domain::WorkspaceId{workspaceId});
    }
    return received("users/u1", "u1",
                    firestore::serializeUserDocument({user}, timeAt(1), timeAt(2)), fromCache);
}

domain::Workspace InitialAccountSyncHarness::ownWorkspace(const std::string& workspaceId) {
    // The sole member, with the same user id as userDocument, so a workspace built here fits the
    // user sent by sendUser.
    const domain::Membership owner{
        .joinedAt = domain::Instant{1000, 0},
        .notificationSettings = domain::MembershipNotificationSettings{},
        .profile =
            domain::MembershipProfile{
                domain::MembershipAvatar{domain::MembershipAvatar::Emoji{"\U0001F436"}}, "Owner"},
        .role = domain::MembershipRole::owner,
        .userId = domain::UserId{"u1"},
        .workspaceId = domain::WorkspaceId{workspaceId}};
    return domain::makeWorkspace(domain::WorkspaceId{workspaceId}, domain::WorkspaceKind::personal,
                                 {owner}, "Mine", true);
}

RemoteDocumentSnapshot InitialAccountSyncHarness::workspaceDocument(const std::string& workspaceId,
                                                                    bool fromCache) {
    // The body carries timeAt(2), while the snapshot's `updatedAt` takes the default of
    // received(), 1700000300. Use an overload with `seconds` when the two must agree.
    auto body = firestore::serializeWorkspaceDocument(
                    {.workspace = ownWorkspace(workspaceId), .attachmentBytesUsed = 0}, timeAt(1),
                    timeAt(2))
                    .value();
    return received("workspaces/" + workspaceId, workspaceId, std::move(body), fromCache);
}

RemoteDocumentSnapshot InitialAccountSyncHarness::workspaceDocument(
    const domain::Workspace& workspace, std::int64_t seconds) {
    return workspaceDocument({.workspace = workspace, .attachmentBytesUsed = 0}, seconds);
}

RemoteDocumentSnapshot InitialAccountSyncHarness::workspaceDocument(
    const firestore::WorkspaceSnapshot& snapshot, std::int64_t seconds) {
    // `seconds` goes into both the body and the snapshot's `updatedAt`, so the two describe the
    // same instant.
    auto body = firestore::serializeWorkspaceDocument(snapshot, timeAt(1), timeAt(seconds)).value();
    const std::string& id = snapshot.workspace.id.value;
    return received("workspaces/" + id, id, std::move(body), false, seconds);
}

// The path is nested under the list's own workspace: list "l1" of "w1" becomes
// "workspaces/w1/lists/l1".
RemoteDocumentSnapshot InitialAccountSyncHarness::listDocument(const domain::List& list,
                                                               std::int64_t seconds) {
    return received(
        "workspaces/" + list.workspaceId.value + "/lists/" + list.id.value, list.id.value,
        firestore::serializeListDocument(list, timeAt(1), timeAt(seconds), 1), false, seconds);
}

RemoteDocumentSnapshot InitialAccountSyncHarness::taskDocument(const domain::Task& task,
                                                               std::int64_t seconds) {
    return received("workspaces/" + task.workspaceId.value + "/tasks/" + task.id.value,
                    task.id.value,
                    firestore::serializeTaskDocument(task, timeAt(1), timeAt(seconds), 1).value(),
                    false, seconds);
}

// Bypasses received(), so data and payload stay empty and just the id, path and instant carry
// meaning. That is enough for tests of ordering and cursors, which need no readable body.
RemoteDocumentSnapshot InitialAccountSyncHarness::documentAt(const std::string& id,
                                                             std::int64_t seconds,
                                                             std::int64_t nanoseconds) {
    return {.data = {},
            .documentId = id,
            .documentPath = "documents/" + id,
            .fromCache = false,
            .taggedPayload = {},
            .updatedAt = {.seconds = seconds, .nanoseconds = nanoseconds}};
}

// Nanoseconds are fixed at 0, so this matches documentAt with its default third argument; a
// document at 5 s and 1 ns lies past the cursor for 5 s.
sync::SyncCursor InitialAccountSyncHarness::cursorAt(const std::string& workspaceId,
                                                     sync::SyncCollection collection,
                                                     const std::string& id, std::int64_t seconds) {
    return {.collection = collection,
            .documentId = sync::SyncDocumentId{id},
            .updatedAt = {.seconds = seconds, .nanoseconds = 0},
            .workspaceId = domain::WorkspaceId{workspaceId}};
}

// The parameters are taken by value because the coroutine is suspended long after the caller's
// arguments are gone.
QCoro::Task<void> InitialAccountSyncHarness::recordMaintenance(
    std::string kind, WorkspaceMaintenanceSnapshot snapshot, runtime::CancellationToken token) {
    const auto name = kind + ":" + snapshot.workspace.id.value;
    maintenance.push_back(name);
    // Runs until cancelled, as the workers do.
    runtime::Promise<void> never;
    // Nothing resolves this promise, so the wait can end only through the token. The promise lives
    // in the coroutine frame and thus lasts as long as the wait.
    auto cancelled = never.wait(token);
    try {
        co_await std::move(cancelled);
    } catch (const runtime::CancellationError&) {
        // The cancellation is swallowed, so the task ends normally. For "w1" the log reads
        // "repair:w1", later "cancelled:repair:w1".
        maintenance.push_back("cancelled:" + name);
    }
}

// A QCoro task starts running when called and this one never suspends, so the error is stored
// before the caller gets the task back.
QCoro::Task<void> InitialAccountSyncHarness::recordUserConfigError(InitialSyncRemoteError error) {
    userConfigErrors.push_back(error);
    co_return;
}

QCoro::Task<void> InitialAccountSyncHarness::recordError(InitialAccountSyncError error) {
    errors.push_back(error);
    co_return;
}

}  // namespace quorla::app_logic::testing
