/*
 * Reads and writes the user and workspace documents for the sharing rules and builds the
 * membership profiles that requests ask for. Reading parses a stored body into domain values and
 * tells a missing record from an unreadable one. Writing needs what was read: a StoredWorkspace
 * goes back into writeWorkspace so that values outside the domain workspace survive, and a user's
 * creation time goes back into writeUser. The profile functions only read; they return a profile
 * or a ProfileFault, and the caller stores the result.
 */
#include "LocalServer/Rules/SharingRecords.h"

#include <stdexcept>

#include <QLoggingCategory>

#include "Domain/Workspace/MembershipProfileLogic.h"
#include "Domain/Workspace/WorkspaceErrorCodes.h"
#include "FirestoreContract/Documents/UserDocument.h"
#include "FirestoreContract/Documents/WorkspaceDocument.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "LocalServer/Rules/AvatarUploads.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::local_server {
namespace {

Q_LOGGING_CATEGORY(sharingRecordsLog, "quorla.local-server.sharing")

namespace v1 = taskapp::v1;

// A user id that gives no path throws, whereas workspacePathOf returns nullopt for a workspace id.
// The workspace id may come straight from a request, so readWorkspace can treat a malformed one as
// a missing workspace.
std::string userPathOf(const std::string& uid) {
    const auto path = firestore::userDocumentPath(domain::UserId{uid});
    if (!path) {
        throw std::invalid_argument("not a user id: " + uid);
    }
    return *path;
}

std::optional<std::string> workspacePathOf(const std::string& workspaceId) {
    const auto path = firestore::workspaceDocumentPath(domain::WorkspaceId{workspaceId});
    return path ? std::optional(*path) : std::nullopt;
}

}  // namespace

// Only a missing or unreadable document comes back as a RecordFault; an id that gives no path
// leaves as the exception of userPathOf. The creation time is returned with the user because
// writeUser needs it again.
std::expected<StoredUser, RecordFault> readUser(const StoreReader& reader, const std::string& uid) {
    const auto path = userPathOf(uid);
    const auto stored = reader.document(path);
    if (!stored) {
        return std::unexpected(RecordFault::missing);
    }
    auto parsed = firestore::parseUserDocument(uid, stored->body);
    if (!parsed) {
        qCWarning(sharingRecordsLog, "the user %s does not read; it is left as it is",
                  path.c_str());
        return std::unexpected(RecordFault::unreadable);
    }
    return StoredUser{.user = std::move(parsed->entity.user), .createdAt = parsed->createdAt};
}

std::expected<StoredWorkspace, RecordFault> readWorkspace(const StoreReader& reader,
                                                          const std::string& workspaceId) {
    const auto path = workspacePathOf(workspaceId);
    const auto stored = path ? reader.document(*path) : std::nullopt;
    if (!stored) {
        return std::unexpected(RecordFault::missing);
    }
    auto parsed = firestore::parseWorkspaceDocument(workspaceId, stored->body);
    if (!parsed) {
        qCWarning(sharingRecordsLog, "the workspace %s does not read; it is left as it is",
                  path->c_str());
        return std::unexpected(RecordFault::unreadable);
    }
    // The raw body is kept beside the parsed workspace, since writeWorkspace lays its changes over
    // it.
    return StoredWorkspace{.workspace = std::move(parsed->entity.workspace),
                           .attachmentBytesUsed = parsed->entity.attachmentBytesUsed,
                           .createdAt = parsed->createdAt,
                           .body = stored->body};
}

// Without a known creation time, the time of this write takes its place. The serialized user is
// put as the whole body, with no merge over the stored one as writeWorkspace does.
void writeUser(StoreWriter& writer, const domain::User& user,
               const std::optional<firestore::FirestoreTimestampValue>& createdAt,
               const firestore::FirestoreTimestampValue& now) {
    writer.put(userPathOf(user.id.value),
               firestore::serializeUserDocument({.user = user}, createdAt.value_or(now), now));
}

// For a workspace that exists, stored must be the record read for the same id; null stands for a
// new one, which starts with zero attachment bytes and is created now. Passing null for an
// existing workspace would reset both values and drop the body fields that are not serialized
// here.
void writeWorkspace(StoreWriter& writer, const domain::Workspace& workspace,
                    const StoredWorkspace* stored, const firestore::FirestoreTimestampValue& now) {
    const auto path = workspacePathOf(workspace.id.value);
    const auto written = firestore::serializeWorkspaceDocument(
        {.workspace = workspace,
         .attachmentBytesUsed = stored != nullptr ? stored->attachmentBytesUsed : 0},
        stored != nullptr ? stored->createdAt : now, now);
    if (!path || !written) {
        throw std::logic_error("a workspace the rules made cannot be written");
    }
    // Lays the serialized fields over the stored body. A stored body with fields a and b, written
    // with a new b and a c, ends up with the old a, the new b and c. A field that the serializer
    // leaves out therefore keeps its stored value and is not removed.
    auto body = stored != nullptr ? stored->body : firestore::FirestoreMap{};
    for (const auto& [key, value] : written->entries()) {
        body.set(key, value);
    }
    writer.put(*path, body);
}

// The pointer refers into the given workspace, so it holds only while that workspace lives and its
// memberships are not changed. Null means that the user is no member.
const domain::Membership* membershipOf(const domain::Workspace& workspace, const std::string& uid) {
    for (const auto& membership : workspace.memberships) {
        if (membership.userId.value == uid) {
            return &membership;
        }
    }
    return nullptr;
}

// Gives an unavailable image the same code as an invalid profile, so the caller cannot tell the
// two apart by the reason.
std::string_view profileFaultCode(ProfileFault fault) {
    switch (fault) {
        case ProfileFault::required:
            return domain::kProfileRequired;
        case ProfileFault::sourceNotFound:
            return domain::kProfileSourceNotFound;
        case ProfileFault::invalid:
        case ProfileFault::imageUnavailable:
            break;
    }
    return domain::kProfileInvalid;
}

std::expected<domain::MembershipProfile, ProfileFault> newProfileOf(
    const StoreReader& reader, const ObjectFiles& objects, const std::string& uid,
    const v1::MembershipProfileInput& input) {
    domain::MembershipAvatarInput avatar;
    // An uploaded image is looked up for this uid and must be available; an emoji is handed on for
    // createMembershipProfile to check. Input with neither is invalid, not "required", because a
    // new profile was begun.
    if (input.avatar().has_uploaded_image()) {
        auto image =
            uploadedAvatarOf(reader, objects, uid, input.avatar().uploaded_image().object_key());
        if (!image) {
            return std::unexpected(ProfileFault::imageUnavailable);
        }
        avatar = {std::move(*image)};
    } else if (input.avatar().has_emoji()) {
        avatar = {domain::MembershipAvatarInput::Emoji{input.avatar().emoji().emoji()}};
    } else {
        return std::unexpected(ProfileFault::invalid);
    }
    // An empty protobuf string is taken as "no name given", and createMembershipProfile decides
    // whether a profile may go without one.
    std::optional<std::string> name;
    if (!input.display_name().empty()) {
        name = input.display_name();
    }
    auto profile = domain::MembershipProfileLogic::createMembershipProfile(
        {.avatar = std::move(avatar), .displayName = std::move(name)});
    if (!profile) {
        return std::unexpected(ProfileFault::invalid);
    }
    return std::move(*profile);
}

std::expected<domain::MembershipProfile, ProfileFault> copiedProfileOf(
    const StoreReader& reader, const std::string& uid, const std::string& workspaceId,
    const std::optional<std::string>& displayName) {
    const auto source = readWorkspace(reader, workspaceId);
    // A source workspace that is missing or unreadable, or that the user does not belong to, gives
    // the same sourceNotFound, so a profile can be copied only from the user's own membership.
    const auto* membership = source ? membershipOf(source->workspace, uid) : nullptr;
    if (membership == nullptr) {
        return std::unexpected(ProfileFault::sourceNotFound);
    }
    auto profile = membership->profile;
    // Three cases: nullopt keeps the copied name, an empty text is validated as an absent name,
    // and any other text replaces the name once it passes.
    if (displayName) {
        auto name = domain::MembershipProfileLogic::validateDisplayName(
            displayName->empty() ? std::nullopt : displayName);
        if (!name) {
            return std::unexpected(ProfileFault::invalid);
        }
        profile.displayName = std::move(*name);
    }
    return profile;
}

std::expected<domain::MembershipProfile, ProfileFault> profileOf(
    const StoreReader& reader, const ObjectFiles& objects, const std::string& uid,
    const v1::MembershipProfileSource& source) {
    if (source.has_new_profile()) {
        return newProfileOf(reader, objects, uid, source.new_profile());
    }
    if (source.has_copy_from_workspace_id()) {
        // Whether the name field is present matters, not just its content: an absent one keeps the
        // source's name, while a present but empty one goes to validation.
        return copiedProfileOf(reader, uid, source.copy_from_workspace_id().value(),
                               source.has_copied_display_name()
                                   ? std::optional(source.copied_display_name())
                                   : std::nullopt);
    }
    return std::unexpected(ProfileFault::required);
}

// Goes through the same timestamp conversion as the write times of the records, so an instant
// given to the domain and the stamp on a document agree when they come from one store stamp.
domain::Instant instantOfStamp(std::int64_t microseconds) {
    return firestore::instantFromFirestoreTimestamp(timestampOfMicroseconds(microseconds));
}

}  // namespace quorla::local_server
