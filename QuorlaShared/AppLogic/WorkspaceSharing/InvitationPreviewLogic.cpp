/*
 * Turns an invitation token into the identifier of its preview document and judges a fetched
 * preview for the user. The token is validated and decoded before it is hashed, and the judging
 * tests run in a fixed order where the first match decides.
 */
#include "AppLogic/WorkspaceSharing/InvitationPreviewLogic.h"

#include <algorithm>
#include <cstdint>

#include "Domain/Text/Base64.h"
#include "Domain/Workspace/WorkspaceSharingLogic.h"
#include "LocalDBModel/Core/Sha256.h"

namespace quorla::app_logic::InvitationPreviewLogic {

std::optional<std::string> documentID(std::string_view token) {
    if (!domain::WorkspaceSharingLogic::createInvitationToken(std::string(token))) {
        return std::nullopt;
    }
    // Strict decoding takes standard Base64, so the two base64url characters are swapped back and
    // the padding restored: 32 bytes fill 43 characters, and one '=' completes the 44.
    std::string standard(token);
    std::ranges::replace(standard, '-', '+');
    std::ranges::replace(standard, '_', '/');
    standard += '=';
    const auto bytes = domain::decodeStrictBase64(standard);
    if (!bytes ||
        bytes->size() !=
            static_cast<std::size_t>(domain::WorkspaceSharingLogic::INVITATION_TOKEN_BYTE_LENGTH)) {
        return std::nullopt;
    }
    return local_db::sha256LowerHex(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

double expirationDate(const firestore::InvitationPreviewDocument& preview) {
    return static_cast<double>(preview.expiresAt.seconds()) +
           static_cast<double>(preview.expiresAt.nanoseconds()) / 1000000000.0;
}

InvitationPreviewState state(const std::optional<firestore::InvitationPreviewDocument>& preview,
                             const std::vector<domain::WorkspaceId>& workspaceIds, double now) {
    using enum InvitationPreviewUnavailableReason;
    if (!preview) {
        return InvitationPreviewState::unavailable(missing);
    }
    if (std::ranges::find(workspaceIds, preview->workspaceId) != workspaceIds.end()) {
        return InvitationPreviewState::unavailable(alreadyMember);
    }
    // Settled before the expiry test, so a used invitation that is also past its expiry still
    // reports `used`.
    switch (preview->status) {
        case firestore::InvitationPreviewStatus::used:
            return InvitationPreviewState::unavailable(used);
        case firestore::InvitationPreviewStatus::unknown:
            return InvitationPreviewState::unavailable(missing);
        case firestore::InvitationPreviewStatus::active:
            break;
    }
    // The fraction counts: an expiry of 100 s and 500000000 ns is 100.5, so 100.4 is still ready
    // and 100.5 is expired.
    if (now >= expirationDate(*preview)) {
        return InvitationPreviewState::unavailable(expired);
    }
    return InvitationPreviewState::ready(*preview);
}

}  // namespace quorla::app_logic::InvitationPreviewLogic
