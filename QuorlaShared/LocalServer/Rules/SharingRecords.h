// The user and workspace documents as the sharing calls meet them: read with the client's own
// readers into the domain's values, written back with its writers, and the member profile a
// request names.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "Domain/Workspace/MembershipProfile.h"
#include "Domain/Workspace/User.h"
#include "Domain/Workspace/Workspace.h"
#include "FirestoreContract/FirestoreMap.h"
#include "FirestoreContract/FirestoreTimestampValue.h"

namespace taskapp::v1 {
class MembershipProfileSource;
class MembershipProfileInput;
}  // namespace taskapp::v1

namespace quorla::local_server {

class ObjectFiles;
class StoreReader;
class StoreWriter;

// Why a user or workspace cannot be used: there is none, or its body does not read (reported,
// logged with its path, and left stored).
enum class RecordFault { missing, unreadable };

struct StoredUser {
    domain::User user;
    firestore::FirestoreTimestampValue createdAt;
};

struct StoredWorkspace {
    domain::Workspace workspace;
    std::int64_t attachmentBytesUsed = 0;
    firestore::FirestoreTimestampValue createdAt;
    // As stored: a write keeps what the workspace's reader does not know.
    firestore::FirestoreMap body;
};

[[nodiscard]] std::expected<StoredUser, RecordFault> readUser(const StoreReader& reader,
                                                              const std::string& uid);
[[nodiscard]] std::expected<StoredWorkspace, RecordFault> readWorkspace(
    const StoreReader& reader, const std::string& workspaceId);

// The user document of `user`, keeping the stored creation time (now for a new one).
void writeUser(StoreWriter& writer, const domain::User& user,
               const std::optional<firestore::FirestoreTimestampValue>& createdAt,
               const firestore::FirestoreTimestampValue& now);
// The workspace document of `workspace` over `stored` (none for a new workspace), keeping its
// creation time, stored bytes and every key the writer does not write.
void writeWorkspace(StoreWriter& writer, const domain::Workspace& workspace,
                    const StoredWorkspace* stored, const firestore::FirestoreTimestampValue& now);

// The user's membership in the workspace, none when it has none.
[[nodiscard]] const domain::Membership* membershipOf(const domain::Workspace& workspace,
                                                     const std::string& uid);

// Why a profile a request names cannot be taken.
enum class ProfileFault {
    // No source, or a profile without display name where one is needed.
    required,
    // A name, emoji or avatar the profile rules refuse.
    invalid,
    // The workspace a copy names is none of the user's.
    sourceNotFound,
    // An uploaded image that is no stored avatar upload of the user's.
    imageUnavailable,
};

// The refusal code of a profile that cannot be taken.
[[nodiscard]] std::string_view profileFaultCode(ProfileFault fault);

// A new profile from its input: an empty name is none; the avatar an emoji or an image the user
// uploaded here (uploadedAvatarOf).
[[nodiscard]] std::expected<domain::MembershipProfile, ProfileFault> newProfileOf(
    const StoreReader& reader, const ObjectFiles& objects, const std::string& uid,
    const taskapp::v1::MembershipProfileInput& input);
// The user's profile in another workspace, under `displayName` when one is given (empty: none).
[[nodiscard]] std::expected<domain::MembershipProfile, ProfileFault> copiedProfileOf(
    const StoreReader& reader, const std::string& uid, const std::string& workspaceId,
    const std::optional<std::string>& displayName);
// The profile of a creation, invitation or acceptance source.
[[nodiscard]] std::expected<domain::MembershipProfile, ProfileFault> profileOf(
    const StoreReader& reader, const ObjectFiles& objects, const std::string& uid,
    const taskapp::v1::MembershipProfileSource& source);

// The instant of a store stamp.
[[nodiscard]] domain::Instant instantOfStamp(std::int64_t microseconds);

}  // namespace quorla::local_server
