/*
 * Pins the exact text of the storage keys built from a user id and a workspace id. Identifiers
 * enter a key only as SHA-256 digests, so its length is fixed and their characters do not matter.
 * A change in format would make stored items unreachable.
 */
#include "Secrets/SecureStoreKeys.h"

#include <string>

#include <gtest/gtest.h>

#include "LocalDBModel/Core/Sha256.h"

namespace quorla::secrets {
namespace {

TEST(SecureStoreKeys, BuildsFixedLengthKeysFromTheIdentifiersInOrder) {
    const std::string longId(300, 'x');
    for (const auto& [userId, workspaceId] :
         {std::pair<std::string, std::string>{"u", "w"}, {longId, ""}, {"ü", "w/1"}}) {
        SCOPED_TRACE(userId + " " + workspaceId);
        const auto attempt = SecureStoreKeys::workspaceProfileUpdateAttempt(userId, workspaceId);
        // A 45-character prefix plus 64 hex digits.
        EXPECT_EQ(attempt.size(), 109U);
        EXPECT_TRUE(attempt.starts_with("task-app.workspace-profile-update-attempt.v1."));
        // Swapping the two ids must give another key.
        EXPECT_NE(attempt, SecureStoreKeys::workspaceProfileUpdateAttempt(workspaceId, userId));

        const auto grant = SecureStoreKeys::workspaceAttachmentGrant(userId, workspaceId);
        // 40 + 64 + 11 + 64 + 17: three fixed parts around two digests.
        EXPECT_EQ(grant.size(), 196U);
        EXPECT_EQ(grant, "task-app.workspace-artifacts.v1.account." +
                             local_db::sha256LowerHex(userId) + ".workspace." +
                             local_db::sha256LowerHex(workspaceId) + ".attachment-grant");
    }
}

TEST(SecureStoreKeys, HashesTheCompactJsonPairWithSlashesUnescaped) {
    // The quote is escaped inside the JSON text but the slash is not; writing it as \/ would
    // change the digest and so the key.
    EXPECT_EQ(SecureStoreKeys::workspaceProfileUpdateAttempt("a/b", "w\"1"),
              "task-app.workspace-profile-update-attempt.v1." +
                  local_db::sha256LowerHex(R"(["a/b","w\"1"])"));
    EXPECT_EQ(workspaceScopeDigest("a/b", "w\"1"), local_db::sha256LowerHex(R"(["a/b","w\"1"])"));
}

}  // namespace
}  // namespace quorla::secrets
