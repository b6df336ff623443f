// The invitation calls of Sharing.h.
#include <stdexcept>

#include <QLoggingCategory>

#include "Domain/Core/Json.h"
#include "Domain/Workspace/WorkspaceErrorCodes.h"
#include "Domain/Workspace/WorkspaceLogic.h"
#include "Domain/Workspace/WorkspaceSharingLogic.h"
#include "FirestoreContract/Documents/InvitationPreviewDocument.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/LocalServerSettings.h"
#include "LocalServer/Rules/Sharing.h"
#include "LocalServer/Rules/SharingReasons.h"
#include "LocalServer/Rules/SharingRecords.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"
#include "LocalServer/Wire/ObjectTransfers.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::local_server {
namespace {

// Unreadable invitations are reported under this category as warnings, while the caller only gets
// a refusal.
Q_LOGGING_CATEGORY(invitationsLog, "quorla.local-server.invitations")

namespace v1 = taskapp::v1;

// Serves both the create and the accept response, which carry the same rejected message. The code
// must name a value of the sharing reason enum: sharingReasonOf throws std::logic_error for any
// other, and the exception leaves through the store write that is running.
template <class Response>
void rejectInvitationCall(const RuleCall& call, Response& response, std::string_view code) {
    auto* rejected = response.mutable_rejected();
    rejected->set_reason(sharingReasonOf(code));
    rejected->set_message(refusalText(code, callerLanguage(call.metadata)));
}

// The argument is the lower-case hex digest of the token, not the token. Callers compute it
// themselves by hashing, so a digest that gives no path is a programming error and throws instead
// of becoming a refusal.
std::string previewPathOf(const std::string& tokenSha256) {
    const auto path = firestore::invitationPreviewDocumentPath(tokenSha256);
    if (!path) {
        throw std::logic_error("an invitation digest is no preview id");
    }
    return *path;
}

// The preview a reader of the link sees: the inviter's profile in the workspace, until expiry.
void writePreview(StoreWriter& writer, const std::string& tokenSha256,
                  const domain::Workspace& workspace, const domain::MembershipProfile& inviter,
                  const domain::Instant& expiresAt) {
    // Both the expiry and the inviter's display name are needed for a preview. By now the domain
    // has accepted the invitation, so a missing one is raised as std::logic_error rather than
    // answered as a refusal.
    const auto expires = firestore::firestoreTimestampFromInstant(expiresAt);
    if (!expires || !inviter.displayName) {
        throw std::logic_error("an invitation the rules made has no preview");
    }
    const auto body = firestore::serializeInvitationPreviewDocument(
        {.id = tokenSha256,
         .workspaceId = workspace.id,
         .workspaceName = workspace.name,
         .inviterProfile = {.avatar = inviter.avatar, .displayName = *inviter.displayName},
         .expiresAt = *expires,
         .status = firestore::InvitationPreviewStatus::active,
         .rawStatus = std::nullopt});
    if (!body) {
        throw std::logic_error("an invitation preview cannot be written");
    }
    writer.put(previewPathOf(tokenSha256), *body);
}

// Creation and acceptance both come through here with the same digest as key, so the accepted
// state lands where the open invitation was kept and the next reader of the link sees it.
void keepInvitation(StoreWriter& writer, const std::string& tokenSha256,
                    const domain::Invitation& invitation) {
    nlohmann::ordered_json json;
    domain::to_json(json, invitation);
    writer.putInvitation(tokenSha256, invitation.workspaceId().value, json.dump());
}

// The invitation kept under the digest; none when there is none or it does not read (reported).
std::optional<domain::Invitation> keptInvitation(const StoreReader& reader,
                                                 const std::string& tokenSha256) {
    // No record and an unreadable record both come back as nullopt, so acceptInvitationCall
    // answers each with the invitation-not-found refusal. Just the second leaves a trace, in the
    // log.
    const auto body = reader.invitation(tokenSha256);
    if (!body) {
        return std::nullopt;
    }
    try {
        domain::Invitation invitation;
        // Parsing and conversion sit in one try block, because text that is not JSON and JSON with
        // a wrong or absent field both throw types derived from nlohmann::json::exception. Other
        // exceptions pass through to the caller.
        domain::from_json(nlohmann::ordered_json::parse(*body), invitation);
        return invitation;
    } catch (const nlohmann::json::exception&) {
        qCWarning(invitationsLog, "a kept invitation does not read; it is left as it is");
        return std::nullopt;
    }
}

// The protobuf field for nanoseconds is a signed 32-bit integer, hence the cast. A fraction of a
// second is at most 999,999,999, which fits below the limit of 2,147,483,647.
google::protobuf::Timestamp timestampOf(const domain::Instant& instant) {
    google::protobuf::Timestamp timestamp;
    timestamp.set_seconds(instant.seconds);
    timestamp.set_nanos(static_cast<std::int32_t>(instant.nanoseconds));
    return timestamp;
}

}  // namespace

// A server without an invitation origin answers with an RPC status, since no link could be built;
// refusals of the caller travel inside a normal response. Everything else runs in one store write,
// and each refusal returns before the first record is put, so a refused call changes nothing. An
// unreadable workspace throws instead of being refused.
std::expected<v1::CreateInvitationResponse, RpcStatus> createInvitationCall(
    const RuleCall& call, const v1::CreateInvitationRequest& request) {
    if (!call.settings.invitationOrigin) {
        return std::unexpected(RpcStatus{.code = rpc_code::kFailedPrecondition,
                                         .message = "This server has no invitation origin.",
                                         .details = {}});
    }
    v1::CreateInvitationResponse response;
    call.store.write([&](StoreWriter& writer) {
        // The response lives outside the callback, so it is emptied first. If the callback were
        // run a second time, no answer of the earlier run would remain in it.
        response.Clear();
        if (writer.accountIsAnonymous(call.uid)) {
            rejectInvitationCall(call, response, domain::kAuthLinkRequired);
            return;
        }
        const auto user = readUser(writer, call.uid);
        if (!user) {
            rejectInvitationCall(call, response, domain::kUserNotFound);
            return;
        }
        const auto stored = readWorkspace(writer, request.workspace_id().value());
        // A record that exists but does not parse must not be answered as "not found", which would
        // tell the caller that the workspace is gone. It ends the call with an exception instead.
        if (!stored && stored.error() == RecordFault::unreadable) {
            throw std::runtime_error("the workspace does not read");
        }
        if (!stored) {
            rejectInvitationCall(call, response, domain::kWorkspaceNotFound);
            return;
        }
        // A working copy: the profile and the name are changed here, while stored->workspace stays
        // as read for the comparison that decides whether the workspace is written.
        auto workspace = stored->workspace;
        // A profile source is applied only for a caller who already has a membership to update.
        // For anyone else it is skipped without an error, and createWorkspaceInvitation judges the
        // call.
        if (request.has_profile_source() && membershipOf(workspace, call.uid) != nullptr) {
            const auto profile =
                profileOf(writer, call.transfers.objects(), call.uid, request.profile_source());
            if (!profile) {
                rejectInvitationCall(call, response, profileFaultCode(profile.error()));
                return;
            }
            auto changed = domain::WorkspaceSharingLogic::updateWorkspaceMembershipProfile(
                {.profile = *profile, .userId = domain::UserId{call.uid}, .workspace = workspace});
            if (!changed) {
                rejectInvitationCall(call, response, changed.error().code);
                return;
            }
            workspace = std::move(*changed);
        }
        // The name counts only while the workspace is personal; sent for any other kind it is
        // ignored, not refused. It is set before the invitation is created so that
        // createWorkspaceInvitation works on the renamed workspace.
        if (request.has_shared_workspace_name() &&
            workspace.kind == domain::WorkspaceKind::personal) {
            const auto name =
                domain::WorkspaceLogic::createWorkspaceName(request.shared_workspace_name());
            if (!name) {
                rejectInvitationCall(call, response, name.error().code);
                return;
            }
            workspace.name = *name;
        }
        // The digest is taken over the raw random bytes, not over their text form. It is used in
        // two spellings: lower-case hex (64 characters for SHA-256) as the key of the invitation
        // and its preview, and base64url inside the invitation. The token itself goes into no
        // record here and leaves only in the URL, so the link cannot be rebuilt from what is kept.
        const auto token = randomBytes(domain::WorkspaceSharingLogic::INVITATION_TOKEN_BYTE_LENGTH);
        const auto digest = sha256(token);
        const auto tokenSha256 = lowerHex(digest);
        // One stamp serves as the invitation's creation time and as the write time of the records
        // below, so they agree.
        const auto now = writer.stamp();
        const auto created = domain::WorkspaceSharingLogic::createWorkspaceInvitation(
            {.createdAt = instantOfStamp(now),
             .issuer = user->user,
             .tokenDigest = domain::InvitationTokenDigest{encodeBase64Url(digest)},
             .workspace = workspace});
        if (!created) {
            rejectInvitationCall(call, response, created.error().code);
            return;
        }
        const auto stamp = timestampOfMicroseconds(now);
        // The comparison is with the workspace as read, not with the working copy, so a changed
        // profile or name also causes the write. An unchanged workspace is not rewritten.
        if (created->workspace != stored->workspace) {
            writeWorkspace(writer, created->workspace, &*stored, stamp);
        }
        if (created->user != user->user) {
            writeUser(writer, created->user, user->createdAt, stamp);
        }
        keepInvitation(writer, tokenSha256, {created->invitation});
        // The preview is built from the created workspace, because stored still holds the old name
        // and profile. This relies on the caller being a member of created->workspace, as the
        // result of membershipOf is dereferenced directly.
        writePreview(writer, tokenSha256, created->workspace,
                     membershipOf(created->workspace, call.uid)->profile,
                     created->invitation.expiresAt);
        auto* answer = response.mutable_created();
        // The path brings its own slash, so the origin is expected without one at its end. The
        // base64url alphabet needs no escaping in a query.
        answer->set_url(*call.settings.invitationOrigin + "/i?code=" + encodeBase64Url(token));
        *answer->mutable_expires_at() = timestampOf(created->invitation.expiresAt);
    });
    return response;
}

// The checks run in a fixed order, and the first that fails decides the reason: linked account,
// invitation, user, workspace, profile, then the domain's own rules. As in creation, all refusals
// come before the first write.
v1::AcceptInvitationResponse acceptInvitationCall(const RuleCall& call,
                                                  const v1::AcceptInvitationRequest& request) {
    v1::AcceptInvitationResponse response;
    call.store.write([&](StoreWriter& writer) {
        response.Clear();
        if (writer.accountIsAnonymous(call.uid)) {
            rejectInvitationCall(call, response, domain::kAuthLinkRequired);
            return;
        }
        // Only text that passes the token check is decoded. Malformed text, text that does not
        // decode and a token nobody was given all end in the same invitation-not-found refusal.
        const auto tokenBytes =
            domain::WorkspaceSharingLogic::createInvitationToken(request.token())
                ? decodeBase64Url(request.token())
                : std::nullopt;
        // Creation hashed the raw token bytes, so the text from the link has to be decoded before
        // hashing; hashing the text itself would give another digest and find nothing.
        const auto tokenSha256 = tokenBytes ? std::optional(sha256Hex(*tokenBytes)) : std::nullopt;
        const auto invitation = tokenSha256 ? keptInvitation(writer, *tokenSha256) : std::nullopt;
        if (!invitation) {
            rejectInvitationCall(call, response, domain::kInvitationNotFound);
            return;
        }
        const auto user = readUser(writer, call.uid);
        if (!user) {
            rejectInvitationCall(call, response, domain::kUserNotFound);
            return;
        }
        // The workspace id comes from the kept invitation, as the caller presents just a token.
        const auto stored = readWorkspace(writer, invitation->workspaceId().value);
        if (!stored && stored.error() == RecordFault::unreadable) {
            throw std::runtime_error("the workspace does not read");
        }
        if (!stored) {
            rejectInvitationCall(call, response, domain::kWorkspaceNotFound);
            return;
        }
        const auto profile =
            profileOf(writer, call.transfers.objects(), call.uid, request.profile_source());
        // A request without a profile source is let through as "no profile", and
        // acceptWorkspaceInvitation decides whether it can do without one. Every other profile
        // fault is refused here.
        if (!profile && profile.error() != ProfileFault::required) {
            rejectInvitationCall(call, response, profileFaultCode(profile.error()));
            return;
        }
        const auto now = writer.stamp();
        const auto accepted = domain::WorkspaceSharingLogic::acceptWorkspaceInvitation(
            {.acceptedAt = instantOfStamp(now),
             .invitation = *invitation,
             .member = user->user,
             .memberProfile = profile ? std::optional(*profile) : std::nullopt,
             .workspace = stored->workspace});
        if (!accepted) {
            rejectInvitationCall(call, response, accepted.error().code);
            return;
        }
        const auto stamp = timestampOfMicroseconds(now);
        // Workspace, user and invitation are put in the same store write, so membership and used
        // invitation belong together. Leaving out the invitation would keep it in its earlier
        // state for the next caller with this link.
        writeWorkspace(writer, accepted->workspace, &*stored, stamp);
        writeUser(writer, accepted->user, user->createdAt, stamp);
        keepInvitation(writer, *tokenSha256, {accepted->invitation});
        const auto previewPath = previewPathOf(*tokenSha256);
        // Only the status field changes; the other preview fields stay as stored. If the preview
        // is no longer there, none is created, and the acceptance still succeeds.
        if (auto preview = writer.document(previewPath)) {
            preview->body.set("status", firestore::FirestoreValue{std::string("USED")});
            writer.put(previewPath, preview->body);
        }
        response.mutable_accepted()->mutable_workspace_id()->set_value(
            accepted->workspace.id.value);
    });
    return response;
}

}  // namespace quorla::local_server
