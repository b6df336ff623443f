/*
 * Builds the key names that depend on identifiers, putting SHA-256 digests in place of the
 * identifiers so that a key's length does not vary with them.
 */
#include "Secrets/SecureStoreKeys.h"

#include "LocalDBModel/Core/Sha256.h"

namespace quorla::secrets {

std::string workspaceScopeDigest(std::string_view userId, std::string_view workspaceId) {
    return local_db::sha256LowerHex(app_logic::WorkspaceProfileUpdateLogic::storageScope(
        domain::UserId{std::string(userId)}, domain::WorkspaceId{std::string(workspaceId)}));
}

std::string SecureStoreKeys::workspaceProfileUpdateAttempt(std::string_view userId,
                                                           std::string_view workspaceId) {
    return std::string(workspaceProfileUpdateAttemptPrefix) + "." +
           workspaceScopeDigest(userId, workspaceId);
}

std::string SecureStoreKeys::workspaceAttachmentGrant(std::string_view userId,
                                                      std::string_view workspaceId) {
    // Each identifier is hashed on its own, unlike the joint digest of the profile-update key. The
    // length adds up as 31 + 9 + 64 + 11 + 64 + 17 = 196.
    return std::string(workspaceArtifactsPrefix) + ".account." + local_db::sha256LowerHex(userId) +
           ".workspace." + local_db::sha256LowerHex(workspaceId) + ".attachment-grant";
}

}  // namespace quorla::secrets
