/*
 * Joins collection names and identifiers into slash-separated paths, refusing any identifier that
 * would add or empty a segment. Paths of top-level documents come from documentUnder, and those
 * below a workspace from workspaceChildPath, which extends a documentUnder result. A refusal is
 * returned as a value in the std::expected, not thrown.
 */
#include "FirestoreContract/FirestoreDocumentPath.h"

#include <algorithm>
#include <optional>
#include <string>

namespace quorla::firestore {
namespace {

using PathResult = std::expected<std::string, FirestoreDocumentPathError>;

constexpr std::size_t kInvitationPreviewIdLength = 64;

// `collection`/`id`, or the path error when `id` breaks the plain rule.
PathResult documentUnder(std::string_view collection, std::string_view id) {
    if (!isPlainDocumentId(id)) {
        return std::unexpected(FirestoreDocumentPathError{});
    }
    std::string path;
    // One allocation at most: "users" and "u1" need 5 + 1 + 2 = 8 bytes.
    path.reserve(collection.size() + 1 + id.size());
    path.append(collection).append("/").append(id);
    return path;
}

// workspaces/{workspace}/{subcollection}, then "/" and `documentId` when one is given.
PathResult workspaceChildPath(const domain::WorkspaceId& workspaceId,
                              std::string_view subcollection,
                              std::optional<std::string_view> documentId = std::nullopt) {
    // An absent identifier asks for the collection path, but an empty one is still a given value
    // and is refused, so an empty list identifier cannot yield the path of the whole collection.
    if (documentId && !isPlainDocumentId(*documentId)) {
        return std::unexpected(FirestoreDocumentPathError{});
    }
    auto path = documentUnder(FirestoreCollectionPaths::workspaces, workspaceId.value);
    // On a refused workspace nothing is appended and the error is returned as it is. Otherwise
    // "w1", "tasks" and "t1" grow from workspaces/w1 to workspaces/w1/tasks to
    // workspaces/w1/tasks/t1.
    if (path) {
        path->append("/").append(subcollection);
        if (documentId) {
            path->append("/").append(*documentId);
        }
    }
    return path;
}

}  // namespace

bool isPlainDocumentId(std::string_view id) {
    return !id.empty() && id.find('/') == std::string_view::npos;
}

bool isInvitationPreviewId(std::string_view id) {
    // Bytes of multi-byte characters fall outside both ranges, whether char is signed or not.
    return id.size() == kInvitationPreviewIdLength && std::ranges::all_of(id, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

PathResult userDocumentPath(const domain::UserId& userId) {
    return documentUnder(FirestoreCollectionPaths::users, userId.value);
}

PathResult userConfigDocumentPath(const domain::UserId& userId) {
    return documentUnder(FirestoreCollectionPaths::userConfigs, userId.value);
}

PathResult invitationPreviewDocumentPath(std::string_view previewId) {
    // This rule is stricter than the plain one, so the check inside documentUnder cannot fail
    // afterwards.
    if (!isInvitationPreviewId(previewId)) {
        return std::unexpected(FirestoreDocumentPathError{});
    }
    return documentUnder(FirestoreCollectionPaths::invitationPreviews, previewId);
}

PathResult workspaceDocumentPath(const domain::WorkspaceId& workspaceId) {
    return documentUnder(FirestoreCollectionPaths::workspaces, workspaceId.value);
}

PathResult listCollectionPath(const domain::WorkspaceId& workspaceId) {
    return workspaceChildPath(workspaceId, "lists");
}

PathResult listDocumentPath(const domain::WorkspaceId& workspaceId, const domain::ListId& listId) {
    return workspaceChildPath(workspaceId, "lists", listId.value);
}

PathResult taskCollectionPath(const domain::WorkspaceId& workspaceId) {
    return workspaceChildPath(workspaceId, "tasks");
}

PathResult taskDocumentPath(const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId) {
    return workspaceChildPath(workspaceId, "tasks", taskId.value);
}

PathResult taskCommentsCollectionPath(const domain::WorkspaceId& workspaceId) {
    return workspaceChildPath(workspaceId, "comments");
}

PathResult taskCommentsDocumentPath(const domain::WorkspaceId& workspaceId,
                                    const domain::TaskId& taskId) {
    // The task identifier doubles as the document's name: task "t1" has its comments at
    // workspaces/w1/comments/t1, beside workspaces/w1/tasks/t1.
    return workspaceChildPath(workspaceId, "comments", taskId.value);
}

}  // namespace quorla::firestore
