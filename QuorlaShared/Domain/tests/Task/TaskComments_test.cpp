/*
 * Checks equality and the JSON form of TaskComments, a list of comments together with the task and
 * workspace they belong to. The order of the comments is part of the value, and the coded form has
 * exactly three members, all of them needed for reading. The tests share one stored comment and
 * one list, and vary copies of them.
 */
#include "Domain/Task/TaskComments.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::domain {
namespace {

// The author is absent here, which the coded form below writes as null rather than leaving out.
const Comment kStoredComment{.authorUserId = std::nullopt,
                             .createdAt = Instant{100, 0},
                             .id = CommentId{"c-1"},
                             .taskId = TaskId{"task-1"},
                             .text = CommentText{"Hi"},
                             .updatedAt = Instant{100, 0},
                             .workspaceId = WorkspaceId{"ws-1"}};
const TaskComments kTaskComments{{kStoredComment}, TaskId{"task-1"}, WorkspaceId{"ws-1"}};

TEST(TaskCommentsTest, EqualityFollowsTheCommentsInOrder) {
    // The second comment differs only in its id, so both lists hold the same comments and only
    // their order can set them apart.
    Comment second = kStoredComment;
    second.id = CommentId{"c-2"};
    const TaskComments forward{{kStoredComment, second}, TaskId{"task-1"}, WorkspaceId{"ws-1"}};
    const TaskComments backward{{second, kStoredComment}, TaskId{"task-1"}, WorkspaceId{"ws-1"}};
    TaskComments otherWorkspace = kTaskComments;
    otherWorkspace.workspaceId = WorkspaceId{"ws-2"};

    EXPECT_NE(forward, backward);
    EXPECT_NE(otherWorkspace, kTaskComments);
}

TEST(TaskCommentsTest, RoundTripsThroughItsCodedForm) {
    const nlohmann::json json = kTaskComments;

    EXPECT_EQ(json.at("comments"), nlohmann::json::array({nlohmann::json(kStoredComment)}));
    EXPECT_EQ(json.at("taskId"), "task-1");
    EXPECT_EQ(json.at("workspaceId"), "ws-1");
    // With the three lookups above, a size of 3 rules out an extra member.
    EXPECT_EQ(json.size(), 3u);
    EXPECT_EQ(json.get<TaskComments>(), kTaskComments);
    // Objects in ordered_json compare with their keys in sequence, so this also fixes the order of
    // keys, in the list and inside each comment.
    EXPECT_EQ(nlohmann::ordered_json(kTaskComments),
              nlohmann::ordered_json::parse(R"({"comments":[{"authorUserId":null,)"
                                            R"("createdAt":{"seconds":100,"nanoseconds":0},)"
                                            R"("id":"c-1","taskId":"task-1","text":"Hi",)"
                                            R"("updatedAt":{"seconds":100,"nanoseconds":0},)"
                                            R"("workspaceId":"ws-1"}],"taskId":"task-1",)"
                                            R"("workspaceId":"ws-1"})"));
}

TEST(TaskCommentsTest, EveryFieldCountsInEqualityAndCoding) {
    using testing::vary;
    // The varied list still holds one comment and differs only in its text, so equality has to
    // look inside the comments and not just at their number.
    Comment edited = kStoredComment;
    edited.text = CommentText{"Ho"};

    testing::expectEveryFieldCounts(
        kTaskComments, {vary("comments", &TaskComments::comments, {edited}),
                        vary("taskId", &TaskComments::taskId, TaskId{"task-2"}),
                        vary("workspaceId", &TaskComments::workspaceId, WorkspaceId{"ws-2"})});
}

TEST(TaskCommentsTest, DecodingNeedsAllThreeMembers) {
    const nlohmann::json valid = kTaskComments;
    for (const char* member : {"comments", "taskId", "workspaceId"}) {
        SCOPED_TRACE(member);
        auto missing = valid;
        missing.erase(member);
        TaskComments target = kTaskComments;

        EXPECT_THROW(missing.get_to(target), nlohmann::json::exception);
        EXPECT_EQ(target, kTaskComments);
    }
    auto notAnArray = valid;
    // An object in place of the array must be refused, not read as an empty list.
    notAnArray["comments"] = nlohmann::json::object();
    EXPECT_THROW((void)notAnArray.get<TaskComments>(), nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::domain
