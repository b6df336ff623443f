// The invitation preview document that belongs to a token, and what a read document means for
// the user who holds the token.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/WorkspaceSharing/InvitationPreviewState.h"
#include "Domain/Core/Identifiers.h"
#include "FirestoreContract/Documents/InvitationPreviewDocument.h"

namespace quorla::app_logic::InvitationPreviewLogic {

// The 64 lower-case hexadecimal digits of the SHA-256 of the 32 bytes the token stands for (its
// base64url text decoded, not the text itself); none for a text that is no invitation token.
[[nodiscard]] std::optional<std::string> documentID(std::string_view token);

// The expiry as seconds since 1970-01-01T00:00:00Z.
[[nodiscard]] double expirationDate(const firestore::InvitationPreviewDocument& preview);

// `now` in seconds since 1970. A workspace the user already has wins over every status; an active
// invitation has expired once `now` reaches its expiry. Never `loading` or `failed`.
[[nodiscard]] InvitationPreviewState state(
    const std::optional<firestore::InvitationPreviewDocument>& preview,
    const std::vector<domain::WorkspaceId>& workspaceIds, double now);

}  // namespace quorla::app_logic::InvitationPreviewLogic
