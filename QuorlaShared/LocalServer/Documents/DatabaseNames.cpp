/*
 * Builds the database name and the document root once, then converts between full resource names
 * and the paths below that root. collectionOf accepts the root itself or the name of a document as
 * parent, and leaves the second case to documentPathOf.
 */
#include "LocalServer/Documents/DatabaseNames.h"

namespace quorla::local_server {

// `root_` is built from `database_`, so `database_` has to remain the first of the two members
// declared.
DatabaseNames::DatabaseNames(std::string_view projectId, std::string_view databaseId)
    : database_("projects/" + std::string(projectId) + "/databases/" + std::string(databaseId)),
      root_(database_ + "/documents") {}

std::string DatabaseNames::documentName(std::string_view path) const {
    return root_ + "/" + std::string(path);
}

std::optional<DocumentPath> DatabaseNames::documentPathOf(std::string_view name) const {
    // The size test comes before the indexing and keeps it in range. The "/" test turns away names
    // that merely begin like the root, such as ".../documentsX/a".
    if (!name.starts_with(root_) || name.size() <= root_.size() + 1 || name[root_.size()] != '/') {
        return std::nullopt;
    }
    return parseDocumentPath(name.substr(root_.size() + 1));
}

std::optional<CollectionPath> DatabaseNames::collectionOf(std::string_view parent,
                                                          std::string_view collectionId) const {
    // A "/" in the identifier would make it name a deeper path than one collection below the
    // parent.
    if (collectionId.empty() || collectionId.find('/') != std::string_view::npos) {
        return std::nullopt;
    }
    if (parent == root_) {
        return CollectionPath{.parent = "", .collection = std::string(collectionId)};
    }
    const auto document = documentPathOf(parent);
    if (!document) {
        return std::nullopt;
    }
    return CollectionPath{.parent = document->text(), .collection = std::string(collectionId)};
}

}  // namespace quorla::local_server
