// Bodies of real user, workspace and list documents, as the server publishes them, for tests of
// the cloud readers; and their form as the cloud peer stores fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "Domain/List/List.h"
#include "Domain/Workspace/Workspace.h"
#include "FirestoreContract/FirestoreMap.h"

namespace quorla::firebase_adapters::testing {

// "users/{userId}" naming `workspaceIds`, the first personal.
[[nodiscard]] firestore::FirestoreMap userBody(const std::string& userId,
                                               const std::vector<std::string>& workspaceIds);
// The same with `personalWorkspaceId` as the personal one (none: no personal workspace).
[[nodiscard]] firestore::FirestoreMap userBody(
    const std::string& userId, const std::vector<std::string>& workspaceIds,
    const std::optional<std::string>& personalWorkspaceId);

// The shared workspace `workspaceId` whose members are `memberIds`, the first the owner.
[[nodiscard]] domain::Workspace sharedWorkspace(const std::string& workspaceId,
                                                const std::vector<std::string>& memberIds);
[[nodiscard]] firestore::FirestoreMap workspaceBody(const domain::Workspace& workspace);

// A live list of `workspaceId`, and the tombstone of one.
[[nodiscard]] domain::List listOf(const std::string& workspaceId, const std::string& listId,
                                  const std::string& name);
[[nodiscard]] firestore::FirestoreMap listBody(const domain::List& list);
[[nodiscard]] firestore::FirestoreMap listTombstoneBody();

// A task document updated at `updatedAt` seconds (nanoseconds `nanos`) in `recordState`.
[[nodiscard]] firestore::FirestoreMap taskBody(std::int64_t updatedAt,
                                               const std::string& recordState,
                                               std::int64_t nanos = 0);

// The fields of `body` as CloudPeer::putDocument takes them.
[[nodiscard]] nlohmann::json peerFields(const firestore::FirestoreMap& body);

}  // namespace quorla::firebase_adapters::testing
