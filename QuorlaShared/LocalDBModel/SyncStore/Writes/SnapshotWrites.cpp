/*
 * Stores one downloaded user or workspace snapshot inside a single driver transaction: first the
 * raw document, then, if the conversion yields an active entity, the rows projected from it.
 * Without an active entity the callback returns right after the raw document and the recorded
 * failure, and none of the later steps run. A user snapshot also compares the stored access rows
 * with the new ones, so that workspaces the user no longer has are deleted and queued for artifact
 * cleanup. The row writers in InitialSyncWrites work on the caller's transaction and open none of
 * their own.
 */
#include <algorithm>
#include <utility>
#include <variant>

#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/Projection/WorkspaceProjectionConverter.h"
#include "LocalDBModel/Rows/LocalUnreadableRow.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/SyncStore/SyncStoreAnswers.h"
#include "LocalDBModel/SyncStore/Writes/InitialSyncWrites.h"

namespace quorla::local_db {
namespace {

// Goes through valueOrThrow, so it is for rows just projected from a converted user. Rows read
// from the store may hold a bad identifier and take the checked path in removedWorkspaces instead.
domain::WorkspaceId storedWorkspaceId(const UserWorkspaceAccessRecord& row) {
    return valueOrThrow(domain::Identifiers::createWorkspaceId(row.workspaceId.value));
}

// The workspaces of `old` that `current` no longer lists, in the old order. A stored row whose
// workspace is no identifier does not read: it is reported and skipped (the user's new rows
// replace it).
std::vector<domain::WorkspaceId> removedWorkspaces(
    LocalInitialSyncTransaction& transaction, const std::vector<UserWorkspaceAccessRecord>& old,
    const std::vector<UserWorkspaceAccessRecord>& current) {
    std::vector<domain::WorkspaceId> removed;
    for (const UserWorkspaceAccessRecord& row : old) {
        // Compares the raw strings before parsing, so an unreadable old row is reported only when
        // the new rows do not list the same value. With old rows a, b, c and current rows b, d the
        // result is a, c; the new d plays no part here.
        const bool kept = std::ranges::any_of(current, [&](const UserWorkspaceAccessRecord& each) {
            return each.workspaceId.value == row.workspaceId.value;
        });
        if (kept) {
            continue;
        }
        auto workspaceId = domain::Identifiers::createWorkspaceId(row.workspaceId.value);
        if (!workspaceId) {
            transaction.reportUnreadableRow(
                {.table = "user_workspace_access",
                 .key = unreadableRowKey(
                     {{"user_id", row.userId.value}, {"workspace_id", row.workspaceId.value}}),
                 .reason = workspaceId.error().code});
            continue;
        }
        removed.push_back(std::move(*workspaceId));
    }
    return removed;
}

}  // namespace

namespace InitialSyncWrites {

// Replaces the user's access rows as a whole. A caller that needs the previous ones, as
// applyUserSnapshot does, must read them first.
void writeUserRows(LocalInitialSyncTransaction& transaction, const domain::User& user,
                   const std::string& documentPath) {
    const UserProjection projection =
        ProjectionConverter::toUserProjection(user, kCurrentProjectionVersion);
    transaction.upsertUser(projection.user);
    transaction.replaceUserWorkspaceAccess(user.id, projection.workspaceAccess);
    // The document has converted by now, so a failure stored earlier for this path no longer
    // holds.
    transaction.deleteSyncFailure(documentPath);
}

// The figures come from the caller and are projected together with the workspace into its row and
// memberships.
void writeWorkspaceRows(LocalInitialSyncTransaction& transaction,
                        const domain::Workspace& workspace, const LocalWorkspaceFigures& figures,
                        const std::string& documentPath) {
    const WorkspaceProjection projection =
        ProjectionConverter::toWorkspaceProjection(workspace, kCurrentProjectionVersion, figures);
    transaction.upsertWorkspace(projection.workspace);
    transaction.replaceMemberships(workspace.id, projection.memberships);
    transaction.deleteSyncFailure(documentPath);
}

}  // namespace InitialSyncWrites

LocalSyncWriteResult<ApplyLocalUserSnapshotResult> LocalInitialSyncRepository::applyUserSnapshot(
    const ApplyLocalUserSnapshotInput& input) const {
    return answerOrFail<LocalSyncWriteError>([&] {
        ApplyLocalUserSnapshotResult result;
        driver->transaction([&](LocalInitialSyncTransaction& transaction) {
            transaction.upsertRawDocument(rawDocumentRecord(input.raw));
            // The raw document above is stored either way. On null the result stays as
            // constructed, with no removed workspaces filled in.
            const domain::User* active =
                InitialSyncWrites::activeOrRecordFailure(transaction, input.conversion, input.raw);
            if (active == nullptr) {
                return;
            }
            const domain::User& user = *active;
            const UserProjection projection =
                ProjectionConverter::toUserProjection(user, kCurrentProjectionVersion);
            // Has to run before writeUserRows: once the access rows are replaced, old and new
            // would be equal and no removal would be found.
            auto removed =
                removedWorkspaces(transaction, transaction.readUserWorkspaceAccess(user.id),
                                  projection.workspaceAccess);
            for (const domain::WorkspaceId& workspaceId : removed) {
                transaction.deleteWorkspace(workspaceId);
                // Queued in the same transaction as the deletion, so a workspace cannot disappear
                // from the store without its cleanup entry being recorded.
                transaction.insertPendingWorkspaceArtifactCleanup(user.id, workspaceId);
            }
            // Covers every workspace now listed, not just new ones. If a workspace was lost and
            // then granted again, the cleanup queued at the loss is withdrawn here and cannot hit
            // the regained workspace.
            for (const UserWorkspaceAccessRecord& row : projection.workspaceAccess) {
                transaction.deletePendingWorkspaceArtifactCleanup(user.id, storedWorkspaceId(row));
            }
            InitialSyncWrites::writeUserRows(transaction, user, input.raw.documentPath.value);
            // Moved last, since the deletion loop above still reads the list.
            result.removedWorkspaceIds = std::move(removed);
        });
        return result;
    });
}

LocalSyncWriteResult<void> LocalInitialSyncRepository::applyWorkspaceSnapshot(
    const ApplyLocalWorkspaceSnapshotInput& input) const {
    return answerOrFail<LocalSyncWriteError>([&] {
        driver->transaction([&](LocalInitialSyncTransaction& transaction) {
            transaction.upsertRawDocument(rawDocumentRecord(input.raw));
            const domain::Workspace* workspace =
                InitialSyncWrites::activeOrRecordFailure(transaction, input.conversion, input.raw);
            if (workspace == nullptr) {
                return;
            }
            // Runs only for an active workspace and before its rows are written, so any workspace
            // row it reads is still the earlier one.
            InitialSyncWrites::applyAttachmentCacheEvictionLedger(transaction, input,
                                                                  workspace->id);
            InitialSyncWrites::writeWorkspaceRows(transaction, *workspace, input.figures,
                                                  input.raw.documentPath.value);
        });
    });
}

}  // namespace quorla::local_db
