#include "Domain/Task/TaskComments.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace quorla::domain {
namespace {

const Comment kFirstComment{std::nullopt,       Instant{100, 0},   CommentId{"c-1"},
                            TaskId{"task-1"},   CommentText{"Hi"}, Instant{100, 0},
                            WorkspaceId{"ws-1"}};
const TaskComments kTaskComments{{kFirstComment}, TaskId{"task-1"}, WorkspaceId{"ws-1"}};

TEST(TaskCommentsTest, EqualityFollowsTheCommentsInOrder) {
    Comment second = kFirstComment;
    second.id = CommentId{"c-2"};
    const TaskComments forward{{kFirstComment, second}, TaskId{"task-1"}, WorkspaceId{"ws-1"}};
    const TaskComments backward{{second, kFirstComment}, TaskId{"task-1"}, WorkspaceId{"ws-1"}};
    TaskComments otherWorkspace = kTaskComments;
    otherWorkspace.workspaceId = WorkspaceId{"ws-2"};

    EXPECT_NE(forward, backward);
    EXPECT_NE(otherWorkspace, kTaskComments);
}

TEST(TaskCommentsTest, RoundTripsThroughItsCodedForm) {
    const nlohmann::json json = kTaskComments;

    EXPECT_EQ(json.at("comments"), nlohmann::json::array({nlohmann::json(kFirstComment)}));
    EXPECT_EQ(json.at("taskId"), "task-1");
    EXPECT_EQ(json.at("workspaceId"), "ws-1");
    EXPECT_EQ(json.size(), 3u);
    EXPECT_EQ(json.get<TaskComments>(), kTaskComments);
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
    notAnArray["comments"] = nlohmann::json::object();
    EXPECT_THROW((void)notAnArray.get<TaskComments>(), nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::domain
