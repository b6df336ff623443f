// The member's profile as the sharing and profile calls carry it: a new profile, a copy of the
// user's profile in another workspace, or a new display name beside the current avatar.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <variant>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"

namespace taskapp::v1 {
class MembershipProfileSource;
class UpdateMembershipProfileSource;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

// An emoji avatar: one emoji character.
struct EmojiAvatarChoice {
    std::string emoji;

    bool operator==(const EmojiAvatarChoice&) const = default;
};

// An image avatar already uploaded, named by the object key its upload was prepared under.
struct UploadedAvatarChoice {
    std::string objectKey;

    bool operator==(const UploadedAvatarChoice&) const = default;
};

// A profile given in full; a member who gave no display name has none.
struct NewProfileChoice {
    std::optional<std::string> displayName;
    std::variant<EmojiAvatarChoice, UploadedAvatarChoice> avatar;

    bool operator==(const NewProfileChoice&) const = default;
};

// The user's profile in the workspace `from`, under its own display name or, when one is given,
// under that one (the empty name included).
struct CopiedProfileChoice {
    domain::WorkspaceId from;
    std::optional<std::string> displayName;

    bool operator==(const CopiedProfileChoice&) const = default;
};

// A new display name while the member keeps the avatar stored for them now.
struct KeptAvatarProfileChoice {
    std::string displayName;

    bool operator==(const KeptAvatarProfileChoice&) const = default;
};

using ProfileChoice = std::variant<NewProfileChoice, CopiedProfileChoice, KeptAvatarProfileChoice>;

// The source of a new membership (shared workspace creation, invitations). A new profile sends ""
// for no name, else a name of 1 to 50 code points, and an avatar that is one emoji of at most 64
// bytes or a well-formed avatar object key (the profile rules' codes, "INVALID_AVATAR_OBJECT_KEY");
// a copy sends its other name even when empty. Keeping the avatar has no form here:
// "KEPT_AVATAR_NOT_ALLOWED".
[[nodiscard]] std::expected<taskapp::v1::MembershipProfileSource, domain::DomainError>
makeMembershipProfileSource(const ProfileChoice& choice);

// The source of a profile update: a new profile as above, a copy under its own name (another name
// has no form here: "RENAMED_COPY_NOT_ALLOWED"), or the kept avatar with a name that is not blank
// ("BLANK_DISPLAY_NAME") and has at most 50 code points.
[[nodiscard]] std::expected<taskapp::v1::UpdateMembershipProfileSource, domain::DomainError>
makeUpdateMembershipProfileSource(const ProfileChoice& choice);

}  // namespace quorla::rpc_contract
