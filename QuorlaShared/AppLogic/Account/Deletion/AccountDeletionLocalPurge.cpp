/*
 * Works out what a user leaves on the device and removes it in a fixed order: data session,
 * workspace artifacts, database. The plan is made once, in the constructor, and `purge` works from
 * its own copies of the plan and the ports. Artifact cleanups run as spawned tasks that report
 * through one shared group. `purge` awaits all of their handles before it decides whether to
 * rethrow an error or go on to the database.
 */
#include "AppLogic/Account/Deletion/AccountDeletionLocalPurge.h"

#include <utility>

#include "LocalDBModel/Migrations/AccountDatabaseName.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {

namespace {

// What the concurrent artifact cleanups share: their handles, so the first one that throws can
// cancel the others, and that first error.
struct ArtifactCleanupGroup {
    std::vector<runtime::TaskHandle<bool>> children;
    std::exception_ptr firstError;
};

}  // namespace

AccountDeletionPurgePlan::AccountDeletionPurgePlan(domain::UserId userId,
                                                   std::vector<domain::WorkspaceId> workspaceIds)
    : userId(std::move(userId)), workspaceIds(std::move(workspaceIds)) {
    // The parameter has been moved into the member by now, so the name must be built from
    // `this->userId`; the bare name would read the moved-from parameter.
    const auto name = local_db::createAccountDatabaseName(this->userId.value);
    databaseFileNames = {name, name + "-wal", name + "-shm"};
}

std::optional<std::vector<WorkspaceArtifactLocation>> AccountDeletionPurgePlan::workspaceArtifacts(
    std::string_view accountNamespace, const std::vector<std::string>& workspaceNamespaces) const {
    // Namespaces are given by position, so two workspaces with one namespace yield none. With no
    // workspaces and no namespaces the answer is an empty list, which differs from none.
    if (workspaceNamespaces.size() != workspaceIds.size()) {
        return std::nullopt;
    }
    std::vector<WorkspaceArtifactLocation> locations;
    for (const auto& workspaceNamespace : workspaceNamespaces) {
        auto location =
            WorkspaceArtifactCleanupLogic::location(accountNamespace, workspaceNamespace);
        if (!location) {
            return std::nullopt;
        }
        locations.push_back(std::move(*location));
    }
    return locations;
}

AccountDeletionLocalPurge::AccountDeletionLocalPurge(
    std::shared_ptr<AccountDataConnecting> accountData,
    std::shared_ptr<AccountDatabaseDeleting> database,
    std::shared_ptr<WorkspaceAccessArtifactCleanupPort> workspaceArtifacts, domain::UserId userId,
    std::vector<domain::WorkspaceId> workspaceIds)
    : accountData_(std::move(accountData)),
      database_(std::move(database)),
      workspaceArtifacts_(std::move(workspaceArtifacts)),
      plan_(std::move(userId), std::move(workspaceIds)) {}

QCoro::Task<void> AccountDeletionLocalPurge::purge(runtime::CallContext context) {
    // Kept by this frame, whatever happens to the purge object.
    const auto accountData = accountData_;
    const auto database = database_;
    const auto artifacts = workspaceArtifacts_;
    const auto plan = plan_;

    co_await accountData->disconnect();

    const auto group = std::make_shared<ArtifactCleanupGroup>();
    for (const auto& workspaceId : plan.workspaceIds) {
        // Children start on the next turn of the loop, after every handle is in the group.
        group->children.push_back(
            runtime::spawn([group, artifacts, userId = plan.userId,
                            workspaceId](runtime::CancellationToken token) -> QCoro::Task<bool> {
                if (token.isCancelled()) {
                    co_return true;  // another cleanup failed first; this one starts nothing
                }
                try {
                    const auto result =
                        co_await artifacts->purgeWorkspaceArtifacts(userId, workspaceId);
                    co_return result.isSuccess();
                } catch (...) {
                    // Only the first error is kept, so what the cancelled siblings throw later
                    // cannot replace the cause.
                    if (!group->firstError) {
                        group->firstError = std::current_exception();
                    }
                    for (const auto& child : group->children) {
                        child.cancel();
                    }
                    // The error stays in the group and the child ends normally, so the loop below
                    // can still await the remaining handles.
                    co_return false;
                }
            }));
    }
    bool everyCleanupSucceeded = true;
    for (const auto& child : group->children) {
        // The await stands on the left of `&&` so that an earlier false cannot skip it. With
        // results false then true, the second child is still awaited and the flag stays false.
        everyCleanupSucceeded = co_await child.value() && everyCleanupSucceeded;
    }
    if (group->firstError) {
        std::rethrow_exception(group->firstError);
    }

    co_await database->deleteDatabase(plan.userId, context);
    if (!everyCleanupSucceeded) {
        throw AccountDeletionLocalPurgeError(
            AccountDeletionLocalPurgeError::Case::workspaceArtifactPurgeFailed);
    }
}

}  // namespace quorla::app_logic
