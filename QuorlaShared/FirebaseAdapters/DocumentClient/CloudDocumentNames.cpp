/*
 * Builds and takes apart slash-separated Firestore resource names by counting segments: an even
 * count names a document, an odd one a collection. The building functions start from a database
 * name in the form cloudDatabaseName gives, which they do not check, and cloudDocumentPath undoes
 * what cloudDocumentName did.
 */
#include "FirebaseAdapters/DocumentClient/CloudDocumentNames.h"

#include <cstddef>
#include <vector>

namespace quorla::firebase_adapters {
namespace {

// The segments of a slash-separated path; none when one of them is empty.
std::optional<std::vector<std::string_view>> pathSegments(std::string_view path) {
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    while (true) {
        const auto end = path.find('/', start);
        // Without a further slash `end` is npos and substr stops at the end of the path. A
        // trailing slash, as in "a/", leaves an empty last segment, and an empty path an empty
        // first one, so both give none.
        const auto segment = path.substr(start, end - start);
        if (segment.empty()) {
            return std::nullopt;
        }
        segments.push_back(segment);
        if (end == std::string_view::npos) {
            return segments;
        }
        start = end + 1;
    }
}

std::string documentsRoot(std::string_view database) {
    return std::string(database) + "/documents";
}

}  // namespace

std::string cloudDatabaseName(std::string_view projectId, std::string_view databaseId) {
    return "projects/" + std::string(projectId) + "/databases/" + std::string(databaseId);
}

std::optional<std::string> cloudDocumentName(std::string_view database,
                                             std::string_view documentPath) {
    const auto segments = pathSegments(documentPath);
    if (!segments || segments->size() % 2 != 0) {
        return std::nullopt;
    }
    return documentsRoot(database) + "/" + std::string(documentPath);
}

std::optional<CloudCollectionName> cloudCollectionName(std::string_view database,
                                                       std::string_view collectionPath) {
    const auto segments = pathSegments(collectionPath);
    if (!segments || segments->size() % 2 != 1) {
        return std::nullopt;
    }
    const auto collectionId = segments->back();
    auto parent = documentsRoot(database);
    // Cuts the collection's identifier and the slash before it: "users/u1/devices" has 16
    // characters, and 16 - 7 - 1 leaves 8, "users/u1". A top-level collection has no such slash,
    // so its parent stays the documents root.
    if (segments->size() > 1) {
        parent += "/";
        parent += collectionPath.substr(0, collectionPath.size() - collectionId.size() - 1);
    }
    return CloudCollectionName{.parent = std::move(parent),
                               .collectionId = std::string(collectionId)};
}

std::optional<std::string> cloudDocumentPath(std::string_view documentName) {
    // projects / <p> / databases / <d> / documents / <path>
    constexpr std::size_t kPrefixSegments = 5;
    std::size_t start = 0;
    for (std::size_t index = 0; index < kPrefixSegments; ++index) {
        const auto end = documentName.find('/', start);
        // A prefix segment needs at least one character and a slash after it, so an empty project
        // or database fails here, and so does a name that stops at "documents".
        if (end == std::string_view::npos || end == start) {
            return std::nullopt;
        }
        const auto segment = documentName.substr(start, end - start);
        if ((index == 0 && segment != "projects") || (index == 2 && segment != "databases") ||
            (index == 4 && segment != "documents")) {
            return std::nullopt;
        }
        start = end + 1;
    }
    if (start == documentName.size()) {
        return std::nullopt;
    }
    return std::string(documentName.substr(start));
}

}  // namespace quorla::firebase_adapters
