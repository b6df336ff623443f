/*
 * Splits slash-separated paths into identifiers and tells documents from collections by the parity
 * of the segment count. Both parsers share pathSegments, which refuses the whole path as soon as
 * one segment fails isDocumentId.
 */
#include "LocalServer/Store/DocumentPath.h"

#include <vector>

namespace quorla::local_server {
namespace {

constexpr std::size_t kMaxIdBytes = 1500;

// The segments of `path`; none when one is no identifier.
std::optional<std::vector<std::string_view>> pathSegments(std::string_view path) {
    // The segments are views into `path`, so they must not outlive its text; the parsers copy them
    // into strings.
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    while (true) {
        const auto slash = path.find('/', start);
        const auto segment = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // An empty segment is no identifier, so "", "/users", "users//u1" and "users/" all give
        // none. A result thus holds at least one segment, and the subtractions from the count in
        // the parsers cannot wrap.
        if (!isDocumentId(segment)) {
            return std::nullopt;
        }
        segments.push_back(segment);
        if (slash == std::string_view::npos) {
            return segments;
        }
        start = slash + 1;
    }
}

std::string joined(const std::vector<std::string_view>& segments, std::size_t count) {
    std::string text;
    for (std::size_t index = 0; index < count; ++index) {
        if (index > 0) {
            text += '/';
        }
        text += segments[index];
    }
    return text;
}

}  // namespace

bool isDocumentId(std::string_view id) {
    // The length test keeps the two ends from overlapping: "___" is allowed, "____" is reserved.
    const bool reserved = id.size() >= 4 && id.starts_with("__") && id.ends_with("__");
    return !id.empty() && id.size() <= kMaxIdBytes && id != "." && id != ".." && !reserved &&
           id.find('/') == std::string_view::npos && id.find('\0') == std::string_view::npos;
}

std::string DocumentPath::text() const {
    return (parent.empty() ? std::string() : parent + "/") + collection + "/" + id;
}

std::optional<DocumentPath> parseDocumentPath(std::string_view path) {
    const auto segments = pathSegments(path);
    if (!segments || segments->size() % 2 != 0) {
        return std::nullopt;
    }
    const auto count = segments->size();
    // "workspaces/w1/tasks/t1" has four segments: the first two join to the parent
    // "workspaces/w1", then come "tasks" and "t1". For "users/u1" the count joined is 0 and the
    // parent is "".
    return DocumentPath{.parent = joined(*segments, count - 2),
                        .collection = std::string((*segments)[count - 2]),
                        .id = std::string((*segments)[count - 1])};
}

std::optional<CollectionPath> parseCollectionPath(std::string_view path) {
    const auto segments = pathSegments(path);
    if (!segments || segments->size() % 2 != 1) {
        return std::nullopt;
    }
    const auto count = segments->size();
    return CollectionPath{.parent = joined(*segments, count - 1),
                          .collection = std::string((*segments)[count - 1])};
}

}  // namespace quorla::local_server
