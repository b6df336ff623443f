// The workspace calls of Sharing.h: personal and shared workspaces, their names and compression.
#include <stdexcept>

#include "Domain/Workspace/UserLogic.h"
#include "Domain/Workspace/WorkspaceErrorCodes.h"
#include "Domain/Workspace/WorkspaceLogic.h"
#include "Domain/Workspace/WorkspaceSharingLogic.h"
#include "FirestoreContract/FirestoreValue.h"
#include "LocalServer/Rules/BootstrapAccount.h"
#include "LocalServer/Rules/Sharing.h"
#include "LocalServer/Rules/SharingReasons.h"
#include "LocalServer/Rules/SharingRecords.h"
#include "LocalServer/Rules/WorkspaceFigures.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"
#include "LocalServer/Wire/ObjectTransfers.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;

// Fills the `rejected` part of whichever sharing response it is given; a template because the
// response messages share that shape but no common type. Reason and message come from the same
// code, so they cannot disagree.
template <class Response>
void rejectSharingCall(const RuleCall& call, Response& response, std::string_view code) {
    auto* rejected = response.mutable_rejected();
    rejected->set_reason(sharingReasonOf(code));
    rejected->set_message(refusalText(code, callerLanguage(call.metadata)));
}

// Kept apart from rejectSharingCall because this response has its own set of reasons, mapped by
// personalWorkspaceReasonOf; the message is looked up the same way.
void rejectPersonal(const RuleCall& call, v1::EnsurePersonalWorkspaceResponse& response,
                    std::string_view code) {
    auto* rejected = response.mutable_rejected();
    rejected->set_reason(personalWorkspaceReasonOf(code));
    rejected->set_message(refusalText(code, callerLanguage(call.metadata)));
}

// The workspace an owner's call names, or the code it is refused with. A body that does not read
// ends the call (13) and changes nothing.
std::expected<StoredWorkspace, std::string_view> ownedWorkspace(const StoreReader& reader,
                                                                const std::string& uid,
                                                                const std::string& workspaceId) {
    auto stored = readWorkspace(reader, workspaceId);
    // Tested before the missing case: an unreadable body throws, so a workspace that is stored is
    // not reported to its owner as not found.
    if (!stored && stored.error() == RecordFault::unreadable) {
        throw std::runtime_error("the workspace does not read");
    }
    if (!stored) {
        return std::unexpected(domain::kWorkspaceNotFound);
    }
    // `membership` points into `stored->workspace`, so it must not be used once the workspace is
    // moved out at the end.
    const auto* membership = membershipOf(stored->workspace, uid);
    if (membership == nullptr) {
        return std::unexpected(domain::kMembershipRequired);
    }
    // Reached by members only, so the two refusals stay distinct: a stranger gets
    // kMembershipRequired, a member with another role gets kOwnerRequired.
    if (membership->role != domain::MembershipRole::owner) {
        return std::unexpected(domain::kOwnerRequired);
    }
    return std::move(*stored);
}

// The user's personal workspace among the workspaces it lists, when exactly one is.
std::expected<std::optional<domain::WorkspaceId>, std::string_view> findPersonalWorkspace(
    const StoreReader& reader, const domain::User& user) {
    // The result has three outcomes: an error when more than one workspace qualifies, an empty
    // optional when none does, and the id when exactly one does. Callers have to test both layers.
    std::optional<domain::WorkspaceId> found;
    for (const auto& id : user.workspaceIds) {
        const auto stored = readWorkspace(reader, id.value);
        // A listed id whose workspace is missing or unreadable is passed over like a shared one,
        // whereas ownedWorkspace throws on an unreadable body.
        if (!stored || stored->workspace.kind != domain::WorkspaceKind::personal) {
            continue;
        }
        const auto* membership = membershipOf(stored->workspace, user.id.value);
        if (membership == nullptr || membership->role != domain::MembershipRole::owner) {
            continue;
        }
        // The loop goes on after the first match just to notice a second. With the list A
        // (shared), B and C (both personal and owned), A is skipped, B is remembered, and C ends
        // the search with kMultiplePersonalWorkspaces instead of a silent choice between them.
        if (found) {
            return std::unexpected(domain::kMultiplePersonalWorkspaces);
        }
        found = id;
    }
    return found;
}

// The previews of the workspace's unused invitations show its name as it is now.
void renameActivePreviews(StoreWriter& writer, const domain::Workspace& workspace) {
    for (const auto& digest : writer.invitationsOf(workspace.id.value)) {
        const auto path = "invitationPreviews/" + digest;
        auto preview = writer.document(path);
        // No preview, no status and a status that is not a string all leave `text` null, so these
        // cases share the skip below with previews in another state.
        const auto* status = preview ? preview->body.find("status") : nullptr;
        const auto* text = status != nullptr ? status->getIf<std::string>() : nullptr;
        if (text == nullptr || *text != "ACTIVE") {
            continue;
        }
        // One key is replaced in the body just read and the whole body is put back, so the
        // preview's other keys keep their values.
        preview->body.set("workspaceName", firestore::FirestoreValue{workspace.name});
        writer.put(path, preview->body);
    }
}

}  // namespace

// Tries three steps in order: take the workspace the user already points to, adopt the one
// personal workspace found in the user's list, or create a new one. The last two store the
// pointer, so a later call ends at the first step with the same id. Every refusal returns before
// anything is written.
v1::EnsurePersonalWorkspaceResponse ensurePersonalWorkspaceCall(
    const RuleCall& call, const v1::EnsurePersonalWorkspaceRequest& request) {
    v1::EnsurePersonalWorkspaceResponse response;
    call.store.write([&](StoreWriter& writer) {
        // The response lives outside the write body, so it is emptied first: whatever an earlier
        // run of the body left in it cannot mix with this run's answer.
        response.Clear();
        auto stored = readUser(writer, call.uid);
        if (!stored) {
            rejectPersonal(call, response, domain::kUserNotFound);
            return;
        }
        auto user = stored->user;
        if (user.personalWorkspaceId) {
            // Missing and unreadable both count as a stale pointer. The call then stops: it
            // neither searches the list nor creates a replacement while a pointer is set.
            if (!readWorkspace(writer, user.personalWorkspaceId->value)) {
                rejectPersonal(call, response, domain::kStalePersonalWorkspacePointer);
                return;
            }
            response.mutable_ensured()->mutable_workspace_id()->set_value(
                user.personalWorkspaceId->value);
            return;
        }
        const auto found = findPersonalWorkspace(writer, user);
        // This tests the outer layer, that the search was not ambiguous; whether a workspace was
        // found is the inner optional, tested below.
        if (!found) {
            rejectPersonal(call, response, found.error());
            return;
        }
        const auto now = timestampOfMicroseconds(writer.stamp());
        // Adopting changes the user document alone: the workspace is already stored and in the
        // user's list, so only the pointer is missing. The stored creation time is passed along so
        // that the write keeps it.
        if (*found) {
            user.personalWorkspaceId = **found;
            writeUser(writer, user, stored->createdAt, now);
            response.mutable_ensured()->mutable_workspace_id()->set_value((*found)->value);
            return;
        }
        const domain::WorkspaceId workspaceId{newWorkspaceIdentifier()};
        // The new id goes into the list and the pointer together, so createUser judges the user in
        // its final form and no user is written with one but not the other.
        auto ids = user.workspaceIds;
        ids.push_back(workspaceId);
        const auto next = domain::UserLogic::createUser(
            {.id = user.id, .personalWorkspaceId = workspaceId, .workspaceIds = std::move(ids)});
        if (!next) {
            rejectPersonal(call, response, next.error().code);
            return;
        }
        const auto made =
            writeNewWorkspace(writer, user.id,
                              {.workspace = domain::makeWorkspace(
                                   workspaceId, domain::WorkspaceKind::personal, {}, "", false),
                               .user = *next,
                               .userCreatedAt = stored->createdAt},
                              static_cast<int>(request.initial_locale()));
        // Comes after writeNewWorkspace and goes through the same writer, since the figures are
        // those of the workspace just written.
        publishWorkspaceFigures(writer, domain::WorkspaceId{made.workspaceId}, call.settings);
        response.mutable_ensured()->mutable_workspace_id()->set_value(workspaceId.value);
    });
    return response;
}

// Runs its checks in a fixed order (user, name, profile, then the sharing logic as a whole), and
// the first failure decides the refusal. Writing starts only after createSharedWorkspace has
// accepted everything.
v1::CreateSharedWorkspaceResponse createSharedWorkspaceCall(
    const RuleCall& call, const v1::CreateSharedWorkspaceRequest& request) {
    v1::CreateSharedWorkspaceResponse response;
    call.store.write([&](StoreWriter& writer) {
        response.Clear();
        const auto stored = readUser(writer, call.uid);
        if (!stored) {
            rejectSharingCall(call, response, domain::kUserNotFound);
            return;
        }
        // Checked ahead of the profile so that a bad name is the refusal reported when both are
        // wrong. The result is only tested; createSharedWorkspace below receives the name as
        // requested.
        if (const auto name = domain::WorkspaceLogic::createWorkspaceName(request.name()); !name) {
            rejectSharingCall(call, response, name.error().code);
            return;
        }
        const auto profile =
            profileOf(writer, call.transfers.objects(), call.uid, request.profile_source());
        // `required` is let through on purpose: the profile is then handed on as nullopt, and
        // createSharedWorkspace decides whether this user can do without one. The other faults are
        // refused here under their own codes.
        if (!profile && profile.error() != ProfileFault::required) {
            rejectSharingCall(call, response, profileFaultCode(profile.error()));
            return;
        }
        const auto created = domain::WorkspaceSharingLogic::createSharedWorkspace(
            {.createdAt = instantOfStamp(writer.stamp()),
             .name = request.name(),
             .ownerProfile = profile ? std::optional(*profile) : std::nullopt,
             .user = stored->user,
             .workspaceId = domain::WorkspaceId{newWorkspaceIdentifier()}});
        if (!created) {
            rejectSharingCall(call, response, created.error().code);
            return;
        }
        // Workspace and user both come from `created`, so the user document written already
        // belongs with the new workspace; `stored` supplies only the id and the creation time.
        const auto made = writeNewWorkspace(writer, stored->user.id,
                                            {.workspace = created->workspace,
                                             .user = created->user,
                                             .userCreatedAt = stored->createdAt},
                                            static_cast<int>(request.initial_locale()));
        publishWorkspaceFigures(writer, domain::WorkspaceId{made.workspaceId}, call.settings);
        response.mutable_created()->mutable_workspace_id()->set_value(made.workspaceId);
    });
    return response;
}

v1::RenameWorkspaceResponse renameWorkspaceCall(const RuleCall& call,
                                                const v1::RenameWorkspaceRequest& request) {
    v1::RenameWorkspaceResponse response;
    call.store.write([&](StoreWriter& writer) {
        response.Clear();
        auto stored = ownedWorkspace(writer, call.uid, request.workspace_id().value());
        if (!stored) {
            rejectSharingCall(call, response, stored.error());
            return;
        }
        // Judged after ownership, so a caller who is not the owner gets the ownership refusal
        // whatever name was sent.
        const auto name = domain::WorkspaceLogic::createWorkspaceName(request.name());
        if (!name) {
            rejectSharingCall(call, response, name.error().code);
            return;
        }
        // The change is made on a copy because writeWorkspace also needs `stored` as it was read,
        // to carry over the creation time, the byte count and the keys it does not write itself.
        auto workspace = stored->workspace;
        workspace.name = *name;
        writeWorkspace(writer, workspace, &*stored, timestampOfMicroseconds(writer.stamp()));
        // Must follow the change of name, as the previews take their text from `workspace`;
        // passing `stored->workspace` would write the old name back.
        renameActivePreviews(writer, workspace);
        // The call has no value to return: touching the field is enough to mark it present, which
        // is what tells the client of success.
        response.mutable_renamed();
    });
    return response;
}

v1::UpdateWorkspaceImageCompressionResponse updateWorkspaceImageCompressionCall(
    const RuleCall& call, const v1::UpdateWorkspaceImageCompressionRequest& request) {
    v1::UpdateWorkspaceImageCompressionResponse response;
    call.store.write([&](StoreWriter& writer) {
        response.Clear();
        auto stored = ownedWorkspace(writer, call.uid, request.workspace_id().value());
        if (!stored) {
            rejectSharingCall(call, response, stored.error());
            return;
        }
        // Writes only on a real change. If the setting is already true and true is requested, no
        // document is touched, yet the answer is still `updated`, so repeating the call is
        // harmless.
        if (stored->workspace.compressAttachmentImages != request.compress_attachment_images()) {
            auto workspace = stored->workspace;
            workspace.compressAttachmentImages = request.compress_attachment_images();
            writeWorkspace(writer, workspace, &*stored, timestampOfMicroseconds(writer.stamp()));
        }
        response.mutable_updated();
    });
    return response;
}

}  // namespace quorla::local_server
