// Invitation preview documents for tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "FirestoreContract/Documents/InvitationPreviewDocument.h"

namespace quorla::app_logic::testing {

// A preview of workspace "w-invited" from "Ann" that expires at the given instant.
inline firestore::InvitationPreviewDocument invitationPreview(
    firestore::InvitationPreviewStatus status, std::int64_t expiresAtSeconds,
    std::int64_t nanoseconds = 0, std::string id = std::string(64, 'a')) {
    return {.id = std::move(id),
            .workspaceId = {"w-invited"},
            .workspaceName = "Family",
            .inviterProfile = {.avatar = {}, .displayName = "Ann"},
            .expiresAt = *firestore::FirestoreTimestampValue::create(expiresAtSeconds, nanoseconds),
            .status = status,
            .rawStatus = {}};
}

}  // namespace quorla::app_logic::testing
