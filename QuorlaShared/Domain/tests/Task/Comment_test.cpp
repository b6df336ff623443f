/*
 * Fixes how a comment compares and how it is written to and read from JSON. One sample value and
 * its JSON text are the base; tests alter copies and check equality, round trips and failed
 * decoding. Comment and CreateCommentInput must share the same coded form, and decoding checks
 * structure and types but not content.
 */
#include "Domain/Task/Comment.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::domain {
namespace {

using testing::vary;

const Comment kComment{.authorUserId = UserId{"user-a"},
                       .createdAt = Instant{100, 1},
                       .id = CommentId{"c-1"},
                       .taskId = TaskId{"task-1"},
                       .text = CommentText{"Hi"},
                       .updatedAt = Instant{200, 2},
                       .workspaceId = WorkspaceId{"ws-1"}};
constexpr const char* kCommentJson = R"({"authorUserId":"user-a",
    "createdAt":{"seconds":100,"nanoseconds":1},"id":"c-1","taskId":"task-1","text":"Hi",
    "updatedAt":{"seconds":200,"nanoseconds":2},"workspaceId":"ws-1"})";

// The two texts at the end both display as an accented e, but one is a single code point and the
// other an e plus a combining accent. They must stay unequal, so no Unicode normalization may
// enter the comparison.
TEST(CommentTest, EqualityCoversEveryFieldAndTextsCompareBytes) {
    Comment anonymous = kComment;
    anonymous.authorUserId = std::nullopt;
    Comment edited = kComment;
    edited.updatedAt = Instant{200, 3};

    EXPECT_NE(anonymous, kComment);
    EXPECT_NE(edited, kComment);
    EXPECT_NE(CommentText{"\u00E9"}, CommentText{"e\u0301"});
}

// nlohmann::json sorts its keys, so comparing such values says nothing about member order. The
// ordered_json dump keeps insertion order and thereby fixes the exact text written.
TEST(CommentTest, CommentAndInputShareOneCodedForm) {
    const auto json = nlohmann::json::parse(kCommentJson);

    EXPECT_EQ(nlohmann::json(kComment), json);
    EXPECT_EQ(nlohmann::ordered_json(kComment).dump(),
              R"({"authorUserId":"user-a","createdAt":{"seconds":100,"nanoseconds":1},"id":"c-1",)"
              R"("taskId":"task-1","text":"Hi","updatedAt":{"seconds":200,"nanoseconds":2},)"
              R"("workspaceId":"ws-1"})");
    EXPECT_EQ(json.get<Comment>(), kComment);

    const auto input = json.get<CreateCommentInput>();
    EXPECT_EQ(input.authorUserId, kComment.authorUserId);
    EXPECT_EQ(input.text, "Hi");
    EXPECT_EQ(nlohmann::json(input), json);
    EXPECT_EQ(nlohmann::ordered_json(input), nlohmann::ordered_json(kComment));
}

// Each entry pairs a JSON member name with its field and a value different from the base. A new
// field needs an entry in both lists to be covered here.
TEST(CommentTest, EveryFieldCountsInEqualityAndCoding) {
    using Input = CreateCommentInput;

    testing::expectEveryFieldCounts(
        kComment, {vary("authorUserId", &Comment::authorUserId, UserId{"user-b"}),
                   vary("createdAt", &Comment::createdAt, Instant{100, 2}),
                   vary("id", &Comment::id, CommentId{"c-2"}),
                   vary("taskId", &Comment::taskId, TaskId{"task-2"}),
                   vary("text", &Comment::text, CommentText{"Ho"}),
                   vary("updatedAt", &Comment::updatedAt, Instant{201, 2}),
                   vary("workspaceId", &Comment::workspaceId, WorkspaceId{"ws-2"})});
    testing::expectEveryFieldCounts(
        nlohmann::json(kComment).get<Input>(),
        {vary("authorUserId", &Input::authorUserId, UserId{"user-b"}),
         vary("createdAt", &Input::createdAt, Instant{100, 2}),
         vary("id", &Input::id, CommentId{"c-2"}), vary("taskId", &Input::taskId, TaskId{"task-2"}),
         vary("text", &Input::text, "Ho"), vary("updatedAt", &Input::updatedAt, Instant{201, 2}),
         vary("workspaceId", &Input::workspaceId, WorkspaceId{"ws-2"})});
}

// A missing author is written as an explicit null rather than left out. Reading depends on that,
// because decoding refuses an object without the member.
TEST(CommentTest, AnAbsentAuthorIsWrittenAndReadAsNull) {
    Comment anonymous = kComment;
    anonymous.authorUserId = std::nullopt;

    const nlohmann::json json = anonymous;

    ASSERT_TRUE(json.contains("authorUserId"));
    EXPECT_TRUE(json.at("authorUserId").is_null());
    EXPECT_EQ(json.get<Comment>(), anonymous);
}

TEST(CommentTest, DecodingNeedsEveryMemberAndLeavesTheTargetUntouchedOnFailure) {
    const auto valid = nlohmann::json::parse(kCommentJson);
    // The number 7 is a wrong type for all seven members, so one value serves for each of them.
    for (const char* member :
         {"authorUserId", "createdAt", "id", "taskId", "text", "updatedAt", "workspaceId"}) {
        SCOPED_TRACE(member);
        auto missing = valid;
        missing.erase(member);
        auto mistyped = valid;
        mistyped[member] = 7;
        Comment target = kComment;
        // Differs from the "Hi" in the JSON. If decoding wrote the text into the target before
        // failing on a later member such as workspaceId, the final comparison would reveal it.
        target.text = CommentText{"kept"};
        const Comment before = target;

        EXPECT_THROW(missing.get_to(target), nlohmann::json::exception);
        EXPECT_THROW(mistyped.get_to(target), nlohmann::json::exception);
        EXPECT_EQ(target, before);
    }
}

// Decoding accepts an empty text, which createComment refuses, an empty id, and 2000000000
// nanoseconds, which is more than a second. Callers that need these rules must apply them after
// decoding.
TEST(CommentTest, DecodingValidatesNothing) {
    auto json = nlohmann::json::parse(kCommentJson);
    json["text"] = "";
    json["id"] = "";
    json["createdAt"] = {{"seconds", 1}, {"nanoseconds", 2000000000}};

    const auto decoded = json.get<Comment>();

    EXPECT_EQ(decoded.text, CommentText{""});
    EXPECT_EQ(decoded.id, CommentId{""});
    EXPECT_EQ(decoded.createdAt, (Instant{1, 2000000000}));
}

}  // namespace
}  // namespace quorla::domain
