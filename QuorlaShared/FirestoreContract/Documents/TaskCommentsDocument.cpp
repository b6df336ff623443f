/*
 * Reads and writes the comments of one task, which share a single document. The reader checks the
 * record state, runs readCommentElement over the array with a common set of seen ids, has
 * CommentLogic judge the complete list, and reads the document's own timestamps last. One bad
 * element fails the whole document, and its index appears in the error path. The writer emits the
 * same fields but neither the task nor the workspace id, which the reader takes from its caller.
 */
#include "FirestoreContract/Documents/TaskCommentsDocument.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Domain/Task/CommentLogic.h"
#include "FirestoreContract/Documents/DocumentReading.h"
#include "FirestoreContract/FirestoreFieldReaders.h"
#include "FirestoreContract/ParsedFirestoreSyncDocument.h"

namespace quorla::firestore {
namespace {

using ParsedTaskComments = ParsedFirestoreEntity<domain::TaskComments>;

// One element of "comments", read at `path`; `seenIds` collects the ids read so far.
std::expected<domain::Comment, FirestoreDocumentParseError> readCommentElement(
    const FirestoreValue& element, const std::string& path, const DocumentUnderRead& document,
    const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
    std::unordered_set<std::string>& seenIds) {
    // An element must be a real map. The map view of a timestamp, which a document body is
    // granted, does not apply here, so a timestamp is refused.
    const auto* map = element.getIf<FirestoreMap>();
    if (map == nullptr) {
        return document.reject(path);
    }
    // The types of all three fields are settled before any content is judged. An element 0 with an
    // empty id and a numeric text is therefore reported at "comments[0]", not at "comments[0].id".
    const auto* id = map->find("id");
    const auto* author = map->find("authorUserId");
    const auto* text = map->find("text");
    // Each null pointer test stands before the type test that relies on it. The author key has to
    // be present: null is accepted as a comment without an author, a missing key is not.
    if (id == nullptr || !id->is<std::string>() || author == nullptr ||
        !(author->is<FirestoreNull>() || author->is<std::string>()) || text == nullptr ||
        !text->is<std::string>()) {
        return document.reject(path);
    }
    auto commentId = domain::Identifiers::createCommentId(*id->getIf<std::string>());
    // insert(...).second is false when the id is already in the set. With the id "a" in elements 0
    // and 2, element 2 fails at "comments[2].id". The set keeps its own copy, so commentId can
    // still be moved below.
    if (!commentId || !seenIds.insert(commentId->value).second) {
        return document.reject(path + ".id");
    }
    std::optional<domain::UserId> authorUserId;
    // A null author skips this block and leaves the optional empty. A text has to be a valid user
    // id: the empty text is refused, not read as no author.
    if (const auto* authorText = author->getIf<std::string>()) {
        auto userId = domain::Identifiers::createUserId(*authorText);
        if (!userId) {
            return document.reject(path + ".authorUserId");
        }
        authorUserId = std::move(*userId);
    }
    const auto createdAt = readTimestampField(map->find("createdAt"), path + ".createdAt",
                                              document.entity, document.documentId);
    if (!createdAt) {
        return std::unexpected(createdAt.error());
    }
    const auto updatedAt = readTimestampField(map->find("updatedAt"), path + ".updatedAt",
                                              document.entity, document.documentId);
    if (!updatedAt) {
        return std::unexpected(updatedAt.error());
    }
    // Both ids have been checked by now, so a refusal by the comment rules is reported at the
    // text.
    auto comment = domain::CommentLogic::createCommentFromStored(
        domain::CreateCommentInput{.authorUserId = std::move(authorUserId),
                                   .createdAt = instantFromFirestoreTimestamp(*createdAt),
                                   .id = std::move(*commentId),
                                   .taskId = taskId,
                                   .text = *text->getIf<std::string>(),
                                   .updatedAt = instantFromFirestoreTimestamp(*updatedAt),
                                   .workspaceId = workspaceId});
    if (!comment) {
        return document.reject(path + ".text");
    }
    // *comment is not the plain name of a local variable, so without std::move the comment would
    // be copied into the result.
    return std::move(*comment);
}

}  // namespace

std::expected<ParsedTaskComments, FirestoreDocumentParseError> parseTaskCommentsDocument(
    const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
    const FirestoreMap& body) {
    // The task's id doubles as the document identifier in errors, which is why there is no
    // separate documentId parameter.
    const DocumentUnderRead document{FirestoreEntityKind::comments, taskId.value};
    // The deleted state is refused like any other text: this reader has no tombstone form.
    if (!hasRecordState(body, kFirestoreRecordStateActive)) {
        return document.reject("recordState");
    }
    const auto elements =
        readArrayField(body.find("comments"), "comments", document.entity, document.documentId);
    if (!elements) {
        return std::unexpected(elements.error());
    }
    std::vector<domain::Comment> comments;
    comments.reserve(elements->size());
    // Declared outside the loop so that ids are compared across the whole array, not within one
    // element.
    std::unordered_set<std::string> seenIds;
    // Counts by index because the path needs it; the numbers start at 0. An empty array skips the
    // loop, and the empty list still goes through the check below.
    for (std::size_t index = 0; index < elements->size(); ++index) {
        auto comment =
            readCommentElement((*elements)[index], "comments[" + std::to_string(index) + "]",
                               document, workspaceId, taskId, seenIds);
        if (!comment) {
            return std::unexpected(std::move(comment.error()));
        }
        comments.push_back(std::move(*comment));
    }
    // Judges the list as a whole, after its elements have passed one by one; a refusal here
    // therefore names "comments" without an index.
    auto aggregate = domain::CommentLogic::createTaskCommentsFromStored(domain::TaskComments{
        .comments = std::move(comments), .taskId = taskId, .workspaceId = workspaceId});
    if (!aggregate) {
        return document.reject("comments");
    }
    // Read last, so a faulty comment is reported ahead of a faulty document timestamp.
    const auto times = readDocumentTimestamps(body, document);
    if (!times) {
        return std::unexpected(times.error());
    }
    return ParsedTaskComments{.createdAt = times->createdAt,
                              .entity = std::move(*aggregate),
                              .updatedAt = times->updatedAt};
}

std::expected<ParsedTaskComments, FirestoreDocumentParseError> parseTaskCommentsDocument(
    const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId,
    const FirestoreValue& body) {
    // The map parameter of the lambda leads to the overload above, so this function does not call
    // itself.
    return readDocumentMapView(body, DocumentUnderRead{FirestoreEntityKind::comments, taskId.value},
                               [&](const FirestoreMap& map) {
                                   return parseTaskCommentsDocument(workspaceId, taskId, map);
                               });
}

std::expected<FirestoreMap, FirestoreTimestampError> serializeTaskCommentsDocument(
    const domain::TaskComments& comments, const FirestoreTimestampValue& createdAt,
    const FirestoreTimestampValue& updatedAt) {
    FirestoreArray written;
    written.reserve(comments.comments.size());
    for (const domain::Comment& comment : comments.comments) {
        // Comment times are domain instants and need converting, which can fail; the document's
        // two times arrive as Firestore timestamps. The first failure returns at once and drops
        // the elements already written.
        const auto commentCreatedAt = firestoreTimestampFromInstant(comment.createdAt);
        if (!commentCreatedAt) {
            return std::unexpected(commentCreatedAt.error());
        }
        const auto commentUpdatedAt = firestoreTimestampFromInstant(comment.updatedAt);
        if (!commentUpdatedAt) {
            return std::unexpected(commentUpdatedAt.error());
        }
        // A comment without an author gets an explicit null, because readCommentElement refuses an
        // element that lacks the key.
        written.push_back(FirestoreValue{FirestoreMap{
            {"authorUserId", comment.authorUserId ? FirestoreValue{comment.authorUserId->value}
                                                  : FirestoreValue{FirestoreNull{}}},
            {"createdAt", FirestoreValue{*commentCreatedAt}},
            {"id", FirestoreValue{comment.id.value}},
            {"text", FirestoreValue{comment.text.value}},
            {"updatedAt", FirestoreValue{*commentUpdatedAt}},
        }});
    }
    // The active state is part of the result because the reader checks it before it looks at the
    // comments.
    return FirestoreMap{
        {"comments", FirestoreValue{std::move(written)}},
        {"createdAt", FirestoreValue{createdAt}},
        {"recordState", FirestoreValue{std::string(kFirestoreRecordStateActive)}},
        {"updatedAt", FirestoreValue{updatedAt}},
    };
}

}  // namespace quorla::firestore
