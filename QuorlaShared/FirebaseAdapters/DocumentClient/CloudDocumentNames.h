// The resource names of the cloud document database: a database, its documents and collections.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla::firebase_adapters {

// "projects/<projectId>/databases/<databaseId>".
[[nodiscard]] std::string cloudDatabaseName(std::string_view projectId,
                                            std::string_view databaseId);

// "<database>/documents/<documentPath>" when the path names a document: an even number of
// segments, none empty. None otherwise.
[[nodiscard]] std::optional<std::string> cloudDocumentName(std::string_view database,
                                                           std::string_view documentPath);

// Where a query of one collection runs: the parent resource ("<database>/documents", followed by
// the path of the document holding the collection) and the collection's own identifier.
struct CloudCollectionName {
    std::string parent;
    std::string collectionId;

    bool operator==(const CloudCollectionName&) const = default;
};

// None unless the path names a collection: an odd number of segments, none empty.
[[nodiscard]] std::optional<CloudCollectionName> cloudCollectionName(
    std::string_view database, std::string_view collectionPath);

// What follows "projects/<p>/databases/<d>/documents/" in a document's name; none for a name of
// another shape or with nothing after that prefix.
[[nodiscard]] std::optional<std::string> cloudDocumentPath(std::string_view documentName);

}  // namespace quorla::firebase_adapters
