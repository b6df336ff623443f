// The ports under the local purge for tests: the data session, the database and the workspace
// artifact cleanup, each answered by the test.
#pragma once

#include <memory>
#include <string>

#include "AppLogic/Account/Deletion/AccountDeletionLocalPurge.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"

namespace quorla::app_logic::testing {

// The journal records "connect" and "disconnect".
class FakeAccountDataConnecting final : public AccountDataConnecting {
public:
    explicit FakeAccountDataConnecting(std::shared_ptr<CallJournal> journal = nullptr)
        : connections("connect", journal), disconnections("disconnect", journal) {}

    QCoro::Task<void> connect(std::string userID, bool waitForInitialSync) override {
        return connections.call(std::move(userID), waitForInitialSync);
    }
    QCoro::Task<void> disconnect() override { return disconnections.call(); }

    FakeAsyncCall<void, std::string, bool> connections;
    FakeAsyncCall<void> disconnections;
};

// The journal records "deleteDatabase".
class FakeAccountDatabaseDeleting final : public AccountDatabaseDeleting {
public:
    explicit FakeAccountDatabaseDeleting(std::shared_ptr<CallJournal> journal = nullptr)
        : deletions("deleteDatabase", std::move(journal)) {}

    QCoro::Task<void> deleteDatabase(domain::UserId userId, runtime::CallContext) override {
        return deletions.call(std::move(userId));
    }

    FakeAsyncCall<void, domain::UserId> deletions;
};

// The journal records "cleanup".
class FakeWorkspaceArtifactCleanup final : public WorkspaceAccessArtifactCleanupPort {
public:
    explicit FakeWorkspaceArtifactCleanup(std::shared_ptr<CallJournal> journal = nullptr)
        : cleanups("cleanup", std::move(journal)) {}

    QCoro::Task<WorkspaceArtifactCleanupResult> purgeWorkspaceArtifacts(
        domain::UserId userId, domain::WorkspaceId workspaceId) override {
        return cleanups.call(std::move(userId), std::move(workspaceId));
    }

    FakeAsyncCall<WorkspaceArtifactCleanupResult, domain::UserId, domain::WorkspaceId> cleanups;
};

}  // namespace quorla::app_logic::testing
