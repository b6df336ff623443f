// The place of a document below the database's documents: "users/u1",
// "workspaces/w1/tasks/t1".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla::local_server {

// `parent` is the path of the document holding the collection ("" at the top), `collection` the
// collection's identifier and `id` the document's own.
struct DocumentPath {
    std::string parent;
    std::string collection;
    std::string id;

    // The whole path again.
    [[nodiscard]] std::string text() const;

    bool operator==(const DocumentPath&) const = default;
};

// Whether the hosted document database takes `id` as a document or collection identifier: 1 to
// 1,500 bytes, no "/" and no NUL, neither "." nor "..", and not "__" at both ends (kept for the
// database's own names). The client's path rule lets more through; this server refuses what the
// cloud would, so that a client fault shows here as it would there.
[[nodiscard]] bool isDocumentId(std::string_view id);

// None unless `path` names a document: an even number of "/"-separated segments, each an
// identifier isDocumentId takes.
[[nodiscard]] std::optional<DocumentPath> parseDocumentPath(std::string_view path);

// The parent and the identifier of a collection path ("workspaces/w1/tasks"): an odd number of
// segments, each an identifier isDocumentId takes.
struct CollectionPath {
    std::string parent;
    std::string collection;

    bool operator==(const CollectionPath&) const = default;
};

[[nodiscard]] std::optional<CollectionPath> parseCollectionPath(std::string_view path);

}  // namespace quorla::local_server
