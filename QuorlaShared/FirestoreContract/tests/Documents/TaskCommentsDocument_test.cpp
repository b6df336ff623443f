/*
 * Checks the reader and the writer of the document that holds a task's comments as one list. The
 * reader test starts from one valid body, applies one change per row and compares the field path
 * of the error, or expects success when the row gives no path. Two further tests write domain
 * comments and read them back, and show that an instant below the timestamp range stops the write.
 * Body changes work on the stored form, while the writer tests build domain objects through
 * sampleComment.
 */
#include "FirestoreContract/Documents/TaskCommentsDocument.h"

#include <gtest/gtest.h>

#include "DocumentTestValues.h"

namespace quorla::firestore::document_test {
namespace {

const domain::WorkspaceId kCommentsWorkspace{"w1"};
const domain::TaskId kCommentsTask{"t1"};

FirestoreValue commentElement(std::string id) {
    return FirestoreValue{FirestoreMap{
        {"id", text(std::move(id))},
        {"authorUserId", text("u1")},
        {"text", text("Looks good")},
        {"createdAt", timestampValue(10)},
        {"updatedAt", timestampValue(11, 5)},
    }};
}

// The two ids differ because the reader refuses a repeated one. With two elements, the cases can
// put a fault at index 1 as well as at index 0.
FirestoreMap validCommentsBody() {
    return FirestoreMap{
        {"recordState", text("ACTIVE")},
        {"comments", FirestoreValue{FirestoreArray{commentElement("c1"), commentElement("c2")}}},
        {"createdAt", timestampValue(1)},
        {"updatedAt", timestampValue(2)},
    };
}

// Replaces key `key` of the comment at `index` with `value`, or removes it when `value` is none.
std::function<void(FirestoreMap&)> changeComment(std::size_t index, std::string key,
                                                 std::optional<FirestoreValue> value) {
    // Captures by copy, since the returned function runs after the parameters are gone. The body
    // must still hold a list with a map at `index`; neither lookup is checked for null.
    return [=](FirestoreMap& body) {
        FirestoreArray comments = *body.find("comments")->getIf<FirestoreArray>();
        FirestoreMap comment = *comments[index].getIf<FirestoreMap>();
        if (value) {
            comment.set(key, *value);
        } else {
            comment.remove(key);
        }
        comments[index] = FirestoreValue{std::move(comment)};
        // The list was copied out of the body, so the edit takes effect only once it is set back.
        body.set("comments", FirestoreValue{std::move(comments)});
    };
}

// A field of the wrong type, or an absent one, is reported at the element, as "comments[0]". A
// value of the right type that breaks a rule is reported at the field, as "comments[0].id". Times
// differ: an absent updatedAt is already named in full. The author may be null but its key must be
// there.
TEST(TaskCommentsDocumentTest, ReaderNamesTheElementOrItsField) {
    const std::vector<BodyCase> cases = {
        {"valid", [](FirestoreMap&) {}, std::nullopt},
        {"no comments",
         [](FirestoreMap& b) { b.set("comments", FirestoreValue{FirestoreArray{}}); },
         std::nullopt},
        {"deleted state", [](FirestoreMap& b) { b.set("recordState", text("DELETED")); },
         "recordState"},
        {"comments missing", [](FirestoreMap& b) { b.remove("comments"); }, "comments"},
        {"comments a map",
         [](FirestoreMap& b) { b.set("comments", FirestoreValue{FirestoreMap{}}); }, "comments"},
        {"element not a map",
         [](FirestoreMap& b) { b.set("comments", FirestoreValue{FirestoreArray{text("c")}}); },
         "comments[0]"},
        {"id a number", changeComment(0, "id", integer(1)), "comments[0]"},
        {"id empty", changeComment(0, "id", text("")), "comments[0].id"},
        {"id repeated", changeComment(1, "id", text("c1")), "comments[1].id"},
        {"author missing", changeComment(0, "authorUserId", std::nullopt), "comments[0]"},
        {"author null", changeComment(0, "authorUserId", nullValue()), std::nullopt},
        {"author empty", changeComment(1, "authorUserId", text("")), "comments[1].authorUserId"},
        {"text missing", changeComment(0, "text", std::nullopt), "comments[0]"},
        {"text empty", changeComment(0, "text", text("")), std::nullopt},
        {"created nanoseconds too large",
         changeComment(0, "createdAt", timestampMap(10, 1000000000)), "comments[0].createdAt"},
        {"updated missing", changeComment(1, "updatedAt", std::nullopt), "comments[1].updatedAt"},
        {"bad element before bad top-level time",
         [](FirestoreMap& b) {
             // Two faults in one body pin the order: the list is checked before createdAt, so the
             // element is what gets reported.
             changeComment(0, "text", integer(1))(b);
             b.remove("createdAt");
         },
         "comments[0]"},
        {"created missing", [](FirestoreMap& b) { b.remove("createdAt"); }, "createdAt"},
        {"updated a text", [](FirestoreMap& b) { b.set("updatedAt", text("now")); }, "updatedAt"},
    };
    expectBodyCases(validCommentsBody(), cases, FirestoreEntityKind::comments, kCommentsTask.value,
                    [](const FirestoreMap& body) {
                        // Workspace and task stay fixed, so the body is the one thing that varies
                        // between rows.
                        return parseTaskCommentsDocument(kCommentsWorkspace, kCommentsTask, body);
                    });
}

TEST(TaskCommentsDocumentTest, ValueFormNeedsAMap) {
    EXPECT_EQ(parseTaskCommentsDocument(kCommentsWorkspace, kCommentsTask, text("x")).error().field,
              "$");
    // A timestamp value passes for a map at the root, unlike a text, and so gets as far as the
    // recordState key.
    EXPECT_EQ(parseTaskCommentsDocument(kCommentsWorkspace, kCommentsTask, timestampValue(1))
                  .error()
                  .field,
              "recordState");
}

// The update falls one second after creation with its nanoseconds dropped: {50, 7} gives {51, 0}.
// Without an author the text becomes "Text of none".
domain::Comment sampleComment(std::string id, std::optional<std::string> author,
                              domain::Instant createdAt) {
    return domain::Comment{
        .authorUserId = author ? std::optional(domain::UserId{*author}) : std::nullopt,
        .createdAt = createdAt,
        .id = domain::CommentId{std::move(id)},
        .taskId = kCommentsTask,
        .text = domain::CommentText{"Text of " + std::string(author.value_or("none"))},
        .updatedAt = domain::Instant{createdAt.seconds + 1, 0},
        .workspaceId = kCommentsWorkspace};
}

TEST(TaskCommentsDocumentTest, WrittenCommentsReadBackInOrder) {
    // Both the ids ("z", "a") and the creation times (50, 20) run downwards, so a writer or reader
    // that sorted by either would fail the comparison.
    const domain::TaskComments comments{
        .comments = {sampleComment("z", "u2", {50, 7}), sampleComment("a", std::nullopt, {20, 0})},
        .taskId = kCommentsTask,
        .workspaceId = kCommentsWorkspace};

    const auto body = serializeTaskCommentsDocument(comments, timestamp(1), timestamp(2, 3));

    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(body->keys(),
              (std::vector<std::string>{"comments", "createdAt", "recordState", "updatedAt"}));
    // Index 1 is comment "a", which has no author. Its authorUserId is still written, as null,
    // because the reader refuses an element without that key.
    const auto& first =
        *body->find("comments")->getIf<FirestoreArray>()->at(1).getIf<FirestoreMap>();
    EXPECT_EQ(first.keys(),
              (std::vector<std::string>{"authorUserId", "createdAt", "id", "text", "updatedAt"}));
    EXPECT_EQ(*first.find("authorUserId"), nullValue());
    EXPECT_EQ(parseTaskCommentsDocument(kCommentsWorkspace, kCommentsTask, *body),
              (ParsedFirestoreEntity<domain::TaskComments>{
                  .createdAt = timestamp(1), .entity = comments, .updatedAt = timestamp(2, 3)}));
}

TEST(TaskCommentsDocumentTest, WriterRefusesAnInstantOutsideTheTimestampRange) {
    // Creation is one second below the minimum. The update that sampleComment derives is exactly
    // the minimum, so creation alone is out of range.
    const domain::TaskComments comments{
        .comments = {sampleComment("c", "u", {FirestoreTimestampValue::minimumSeconds - 1, 0})},
        .taskId = kCommentsTask,
        .workspaceId = kCommentsWorkspace};

    const auto body = serializeTaskCommentsDocument(comments, timestamp(1), timestamp(2));

    ASSERT_FALSE(body.has_value());
    EXPECT_EQ(body.error().code, "INVALID_FIRESTORE_TIMESTAMP");
}

}  // namespace
}  // namespace quorla::firestore::document_test
