// The rules of workspace sharing: invitation tokens and their digests.
#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include "Domain/DomainError.h"
#include "Domain/Invitation.h"

namespace quorla::domain::WorkspaceSharingLogic {

inline constexpr std::int64_t INVITATION_TOKEN_BYTE_LENGTH = 32;
inline constexpr std::int64_t INVITATION_VALIDITY_SECONDS = 259200;

// Accepts exactly the canonical unpadded base64url text of 32 bytes: 43 bytes of the URL-safe
// alphabet, the last one of "AEIMQUYcgkosw048" so no bits beyond the 256 are set. The string is
// wrapped unchanged; anything else gives "INVALID_INVITATION_TOKEN".
[[nodiscard]] std::expected<InvitationToken, DomainError> createInvitationToken(std::string value);

// The same format check, refused with "INVALID_INVITATION_TOKEN_DIGEST".
[[nodiscard]] std::expected<InvitationTokenDigest, DomainError> createInvitationTokenDigest(
    std::string value);

}  // namespace quorla::domain::WorkspaceSharingLogic
