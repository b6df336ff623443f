// The exit calls of Sharing.h: a member removed, a member leaving, a workspace deleted.
#include <algorithm>
#include <stdexcept>

#include "Domain/Core/RawValue.h"
#include "Domain/Workspace/WorkspaceErrorCodes.h"
#include "Domain/Workspace/WorkspaceExitLogic.h"
#include "Domain/Workspace/WorkspaceSharingLogic.h"
#include "LocalServer/Rules/Sharing.h"
#include "LocalServer/Rules/SharingReasons.h"
#include "LocalServer/Rules/SharingRecords.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;

// The workspace an exit names; a body that does not read ends the call (13).
std::optional<StoredWorkspace> exitedWorkspace(const StoreReader& reader,
                                               const std::string& workspaceId) {
    auto stored = readWorkspace(reader, workspaceId);
    // Only an unreadable body throws. Another fault, such as a missing document, becomes an empty
    // result, which the three calls answer as workspace not found. They read the workspace before
    // their first write.
    if (!stored && stored.error() == RecordFault::unreadable) {
        throw std::runtime_error("the workspace does not read");
    }
    return stored ? std::optional(std::move(*stored)) : std::nullopt;
}

// The user's document without the workspace; a user without a document that reads keeps it as
// it is (reported when it does not read).
void dropWorkspaceOfUser(StoreWriter& writer, const std::string& uid,
                         const domain::WorkspaceId& workspaceId,
                         const firestore::FirestoreTimestampValue& now) {
    const auto stored = readUser(writer, uid);
    if (!stored) {
        return;
    }
    // The edits go to a copy, so the stored values stay available for the comparison that decides
    // whether to write.
    auto user = stored->user;
    const auto before = user.workspaceIds.size();
    std::erase(user.workspaceIds, workspaceId);
    // The personal pointer is cleared on its own account, even if the id list did not hold the
    // workspace. Left behind, it would point to a workspace the user no longer has.
    if (user.personalWorkspaceId == workspaceId) {
        user.personalWorkspaceId.reset();
    }
    // Nothing is written when nothing changed. Dropping b from {a, b} shrinks the list from 2 to 1
    // and writes; dropping b from {a} with the pointer elsewhere leaves the document and its times
    // alone.
    if (user.workspaceIds.size() != before ||
        user.personalWorkspaceId != stored->user.personalWorkspaceId) {
        writeUser(writer, user, stored->createdAt, now);
    }
}

// The workspace without the user's membership, as stored otherwise.
domain::Workspace withoutMember(const domain::Workspace& workspace, const std::string& uid) {
    auto memberships = workspace.memberships;
    std::erase_if(memberships, [&](const domain::Membership& m) { return m.userId.value == uid; });
    // The workspace is rebuilt from its parts, so a part not passed on here would be missing from
    // what leaving writes back. The raw kind travels along with the kind for that reason.
    return domain::makeWorkspace(workspace.id, workspace.kind, std::move(memberships),
                                 workspace.name, workspace.compressAttachmentImages,
                                 workspace.rawKind);
}

// A user whose document is missing or does not read counts as being in no workspace. The exit
// rules then decide on an empty list instead of the call failing.
std::vector<domain::WorkspaceId> workspaceIdsOf(const StoreReader& reader, const std::string& uid) {
    const auto stored = readUser(reader, uid);
    return stored ? stored->user.workspaceIds : std::vector<domain::WorkspaceId>{};
}

}  // namespace

// The domain rule judges caller and member together and returns either the workspace without the
// member or a code. Both the workspace and the member's own document are then written in the same
// transaction, so the two sides of the membership do not drift apart.
v1::RemoveWorkspaceMemberResponse removeWorkspaceMemberCall(
    const RuleCall& call, const v1::RemoveWorkspaceMemberRequest& request) {
    v1::RemoveWorkspaceMemberResponse response;
    call.store.write([&](StoreWriter& writer) {
        // The response outlives the callback, so it is emptied first and a run of the callback
        // starts without traces of an earlier one.
        response.Clear();
        // This only fills in the answer. The caller has to return right after it, or the writes
        // below would still run.
        const auto reject = [&](std::string_view code) {
            response.mutable_rejected()->set_reason(removeMemberReasonOf(code));
            response.mutable_rejected()->set_message(
                refusalText(code, callerLanguage(call.metadata)));
        };
        const auto stored = exitedWorkspace(writer, request.workspace_id().value());
        if (!stored) {
            reject(domain::kWorkspaceNotFound);
            return;
        }
        const auto& member = request.member_user_id().value();
        const auto removed = domain::WorkspaceSharingLogic::removeWorkspaceMember(
            {.actorUserId = domain::UserId{call.uid},
             .memberUserId = domain::UserId{member},
             .workspace = stored->workspace});
        if (!removed) {
            reject(removed.error().code);
            return;
        }
        const auto now = timestampOfMicroseconds(writer.stamp());
        writeWorkspace(writer, *removed, &*stored, now);
        dropWorkspaceOfUser(writer, member, stored->workspace.id, now);
        // The result carries no data; touching the submessage is what marks it as present.
        response.mutable_removed();
    });
    return response;
}

// Unlike a removal, the rule here only says whether leaving is allowed, so the new workspace is
// built by withoutMember. The decision also looks at the caller's other workspaces, which are read
// in the same transaction.
v1::LeaveWorkspaceResponse leaveWorkspaceCall(const RuleCall& call,
                                              const v1::LeaveWorkspaceRequest& request) {
    v1::LeaveWorkspaceResponse response;
    call.store.write([&](StoreWriter& writer) {
        response.Clear();
        const auto reject = [&](std::string_view code) {
            response.mutable_rejected()->set_reason(leaveReasonOf(code));
            response.mutable_rejected()->set_message(
                refusalText(code, callerLanguage(call.metadata)));
        };
        const auto stored = exitedWorkspace(writer, request.workspace_id().value());
        if (!stored) {
            reject(domain::kWorkspaceNotFound);
            return;
        }
        const auto availability = domain::WorkspaceExitLogic::resolveLeaveWorkspaceAvailability(
            domain::UserId{call.uid}, stored->workspace, workspaceIdsOf(writer, call.uid));
        if (availability.rejection) {
            // The rejection is an enum value here, not an error with a code. Its raw text lets the
            // same reject helper find both the reason and the message.
            reject(domain::toRawValue(*availability.rejection));
            return;
        }
        const auto now = timestampOfMicroseconds(writer.stamp());
        // The membership goes first and the caller's own document second; both carry the same
        // time.
        writeWorkspace(writer, withoutMember(stored->workspace, call.uid), &*stored, now);
        dropWorkspaceOfUser(writer, call.uid, stored->workspace.id, now);
        response.mutable_left();
    });
    return response;
}

// Deletes in order: the documents below the workspace, the workspace itself, its invitations with
// their previews, and last its mention in the members' user documents. All of it follows the
// availability check, so a refusal leaves everything in place.
v1::DeleteWorkspaceResponse deleteWorkspaceCall(const RuleCall& call,
                                                const v1::DeleteWorkspaceRequest& request) {
    v1::DeleteWorkspaceResponse response;
    call.store.write([&](StoreWriter& writer) {
        response.Clear();
        const auto reject = [&](std::string_view code) {
            response.mutable_rejected()->set_reason(deleteReasonOf(code));
            response.mutable_rejected()->set_message(
                refusalText(code, callerLanguage(call.metadata)));
        };
        const auto stored = exitedWorkspace(writer, request.workspace_id().value());
        if (!stored) {
            reject(domain::kWorkspaceNotFound);
            return;
        }
        // This refers to the copy read at the start, so the id and the memberships remain usable
        // after the stored document is removed.
        const auto& workspace = stored->workspace;
        const auto availability = domain::WorkspaceExitLogic::resolveDeleteWorkspaceAvailability(
            domain::UserId{call.uid}, workspace, workspaceIdsOf(writer, call.uid));
        if (availability.rejection) {
            reject(domain::toRawValue(*availability.rejection));
            return;
        }
        const std::string path = "workspaces/" + workspace.id.value;
        // The paths below are removed one by one, and the workspace's own path needs the separate
        // removal that follows.
        for (const auto& below : writer.documentPathsUnder(path)) {
            writer.remove(below);
        }
        writer.remove(path);
        // The digest is both the key of the invitation and the last part of its preview's path.
        // Both go, so no preview is left behind for an invitation that no longer exists.
        for (const auto& digest : writer.invitationsOf(workspace.id.value)) {
            writer.remove("invitationPreviews/" + digest);
            writer.removeInvitation(digest);
        }
        const auto now = timestampOfMicroseconds(writer.stamp());
        // The caller is handled here like the other members. Someone whose user document is
        // missing or does not read is passed over by dropWorkspaceOfUser and does not stop the
        // deletion.
        for (const auto& membership : workspace.memberships) {
            dropWorkspaceOfUser(writer, membership.userId.value, workspace.id, now);
        }
        response.mutable_deleted();
    });
    return response;
}

}  // namespace quorla::local_server
