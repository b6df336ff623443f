// The resource names of the one database this server serves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "LocalServer/Store/DocumentPath.h"

namespace quorla::local_server {

// "projects/<project>/databases/<database>" and the documents below it.
class DatabaseNames {
public:
    DatabaseNames(std::string_view projectId, std::string_view databaseId);

    [[nodiscard]] const std::string& database() const { return database_; }
    // "<database>/documents".
    [[nodiscard]] const std::string& root() const { return root_; }

    // "<root>/<path>".
    [[nodiscard]] std::string documentName(std::string_view path) const;
    // The document path of a full document name of this database; none for a name of another
    // database or one that names no document.
    [[nodiscard]] std::optional<DocumentPath> documentPathOf(std::string_view name) const;
    // The collection a query names: its parent ("<root>" or "<root>/<document path>") and the
    // collection identifier (no "/"); none otherwise.
    [[nodiscard]] std::optional<CollectionPath> collectionOf(std::string_view parent,
                                                             std::string_view collectionId) const;

private:
    std::string database_;
    std::string root_;
};

}  // namespace quorla::local_server
