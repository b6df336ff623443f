// The paths of the cloud documents this system reads, and the rule a document identifier meets
// before it is placed in one.
//
// A path is a storage key: the local sync store keeps received documents under exactly this text
// and finds them again by equal text, so identifiers are inserted as they stand, without escaping.
// "." and ".." pass here; a URL built from a path later must percent-encode each segment and
// refuse the segments "." and "..", which a URL would otherwise resolve away.
#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "Domain/Core/Identifiers.h"

namespace quorla::firestore {

// The four top-level collections.
namespace FirestoreCollectionPaths {

inline constexpr char users[] = "users";
inline constexpr char userConfigs[] = "userConfigs";
inline constexpr char invitationPreviews[] = "invitationPreviews";
inline constexpr char workspaces[] = "workspaces";

}  // namespace FirestoreCollectionPaths

// The one failure of every path function, whichever rule was broken; all are equal.
struct FirestoreDocumentPathError {
    std::string message = "Firestore document ID must be non-empty and must not contain a slash.";

    bool operator==(const FirestoreDocumentPathError&) const = default;
};

// Each function checks its identifiers before building anything (for two, the list or task
// identifier first) and fails with FirestoreDocumentPathError. Identifiers meet the plain rule:
// not empty and no "/" anywhere; spaces, dots and any other text pass unchanged.

// True when `id` meets the plain rule.
[[nodiscard]] bool isPlainDocumentId(std::string_view id);

// users/{user}
[[nodiscard]] std::expected<std::string, FirestoreDocumentPathError> userDocumentPath(
    const domain::UserId& userId);
// userConfigs/{user}
[[nodiscard]] std::expected<std::string, FirestoreDocumentPathError> userConfigDocumentPath(
    const domain::UserId& userId);
// invitationPreviews/{id}, where the identifier is exactly 64 bytes of "0"-"9" and "a"-"f".
[[nodiscard]] std::expected<std::string, FirestoreDocumentPathError> invitationPreviewDocumentPath(
    std::string_view previewId);
// True when `id` is exactly 64 bytes, each "0"-"9" or "a"-"f" (upper-case digits are refused).
[[nodiscard]] bool isInvitationPreviewId(std::string_view id);

// workspaces/{workspace}
[[nodiscard]] std::expected<std::string, FirestoreDocumentPathError> workspaceDocumentPath(
    const domain::WorkspaceId& workspaceId);
// workspaces/{workspace}/lists
[[nodiscard]] std::expected<std::string, FirestoreDocumentPathError> listCollectionPath(
    const domain::WorkspaceId& workspaceId);
// workspaces/{workspace}/lists/{list}
[[nodiscard]] std::expected<std::string, FirestoreDocumentPathError> listDocumentPath(
    const domain::WorkspaceId& workspaceId, const domain::ListId& listId);
// workspaces/{workspace}/tasks
[[nodiscard]] std::expected<std::string, FirestoreDocumentPathError> taskCollectionPath(
    const domain::WorkspaceId& workspaceId);
// workspaces/{workspace}/tasks/{task}
[[nodiscard]] std::expected<std::string, FirestoreDocumentPathError> taskDocumentPath(
    const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId);
// workspaces/{workspace}/comments
[[nodiscard]] std::expected<std::string, FirestoreDocumentPathError> taskCommentsCollectionPath(
    const domain::WorkspaceId& workspaceId);
// workspaces/{workspace}/comments/{task}: the one comments document of a task.
[[nodiscard]] std::expected<std::string, FirestoreDocumentPathError> taskCommentsDocumentPath(
    const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId);

}  // namespace quorla::firestore

template <>
struct std::hash<quorla::firestore::FirestoreDocumentPathError> {
    std::size_t operator()(
        const quorla::firestore::FirestoreDocumentPathError& error) const noexcept {
        return std::hash<std::string>{}(error.message);
    }
};
