// Every key name the secure store holds. Values under other subsystems' keys are their formats;
// the store keeps them as opaque text.
#pragma once

#include <string>
#include <string_view>

#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateLogic.h"

namespace quorla::secrets {

struct SecureStoreKeys {
    static constexpr std::string_view installationId = "task-app.installation-id.v1";
    static constexpr std::string_view clientUpdateRequired = "quorla.client-update-required.v1";
    static constexpr std::string_view productAnalyticsConsent =
        "quorla.product-analytics-consent.v1";
    static constexpr std::string_view legacyMigrationPendingId =
        "task-app.legacy-migration.pending-id.v1";
    static constexpr std::string_view userConfigPending = "task-app.user-config-pending.v1";
    static constexpr std::string_view workspaceProfileUpdateAttemptPrefix =
        app_logic::WorkspaceProfileUpdateLogic::storageKeyPrefix;
    static constexpr std::string_view workspaceArtifactsPrefix = "task-app.workspace-artifacts.v1";

    // The prefix, ".", and the digest of the profile-update storage scope of the two identifiers:
    // 109 characters whatever the identifiers.
    [[nodiscard]] static std::string workspaceProfileUpdateAttempt(std::string_view userId,
                                                                   std::string_view workspaceId);
    // The artifacts prefix with the digests of both identifiers' UTF-8 bytes: 196 characters.
    [[nodiscard]] static std::string workspaceAttachmentGrant(std::string_view userId,
                                                              std::string_view workspaceId);
};

// The scope digest of a user's workspace: SHA-256 of the profile-update storage scope (the compact
// JSON array [userId, workspaceId], "/" unescaped), as 64 lower-case hexadecimal digits.
[[nodiscard]] std::string workspaceScopeDigest(std::string_view userId,
                                               std::string_view workspaceId);

}  // namespace quorla::secrets
