#include "Secrets/SecureStoreKeys.h"

#include <nlohmann/json.hpp>

#include "LocalDBModel/Core/Sha256.h"

namespace quorla::secrets {

std::string workspaceScopeDigest(std::string_view userId, std::string_view workspaceId) {
    // nlohmann's compact dump never escapes "/".
    return local_db::sha256LowerHex(nlohmann::json::array({userId, workspaceId}).dump());
}

std::string SecureStoreKeys::workspaceProfileUpdateAttempt(std::string_view userId,
                                                           std::string_view workspaceId) {
    return std::string(workspaceProfileUpdateAttemptPrefix) + "." +
           workspaceScopeDigest(userId, workspaceId);
}

std::string SecureStoreKeys::workspaceAttachmentGrant(std::string_view userId,
                                                      std::string_view workspaceId) {
    return std::string(workspaceArtifactsPrefix) + ".account." + local_db::sha256LowerHex(userId) +
           ".workspace." + local_db::sha256LowerHex(workspaceId) + ".attachment-grant";
}

}  // namespace quorla::secrets
