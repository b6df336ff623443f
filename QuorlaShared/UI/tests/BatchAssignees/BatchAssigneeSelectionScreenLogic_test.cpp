/*
 * Checks the functions behind the batch assignee screen on plain values, with no window and no
 * model. Small builders turn id strings into tasks and members, and one shared list of A, B and C
 * sets the member order that the expected results follow. Ids such as "ghost" belong to no member:
 * the results leave them out of what is shown but keep them in a task's list. Tables of cases run
 * through one loop, with the case name attached to a failure.
 */
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UI/BatchAssignees/BatchAssigneeSelectionScreenLogic.h"

namespace quorla::ui {
namespace {

using app_logic::BatchAssigneeSelectionTask;
namespace logic = BatchAssigneeSelectionScreenLogic;

BatchAssigneeSelectionMember batchLogicMember(const std::string& id, const std::string& name) {
    return {.id = {id}, .displayName = name, .avatar = {TaskListAvatarData::Emoji{"*", 1}}};
}

BatchAssigneeSelectionTask batchLogicTask(const std::string& id,
                                          const std::vector<std::string>& assignees) {
    BatchAssigneeSelectionTask task{.id = id, .title = "Title " + id};
    for (const std::string& user : assignees) {
        task.assigneeUserIds.push_back({user});
    }
    return task;
}

// Keeps order and repeats, so comparing the result also catches a reordered or doubled assignee.
std::vector<std::string> batchLogicAssignees(const BatchAssigneeSelectionTask& task) {
    std::vector<std::string> ids;
    for (const domain::UserId& user : task.assigneeUserIds) {
        ids.push_back(user.value);
    }
    return ids;
}

const std::vector<BatchAssigneeSelectionMember> kBatchLogicMembers{
    batchLogicMember("A", "Ann"), batchLogicMember("B", "Bo"), batchLogicMember("C", "Cy")};

TEST(BatchAssigneeSelectionScreenLogicTest, RowsShowMembersInMemberOrderAndNameNobodyElse) {
    const BatchAssigneeSelectionTask task = batchLogicTask("t", {"ghost", "B", "A"});

    const std::vector<const BatchAssigneeSelectionMember*> assigned =
        logic::assignedMembers(task, kBatchLogicMembers);

    ASSERT_EQ(assigned.size(), 2u);
    // Comparing addresses shows that the result points into the caller's member list, which
    // therefore has to outlive it. The task holds ghost, B, A, yet A comes first because the
    // member list sets the order.
    EXPECT_EQ(assigned[0], &kBatchLogicMembers[0]);
    EXPECT_EQ(assigned[1], &kBatchLogicMembers[1]);
    EXPECT_EQ(logic::accessibilityValue(assigned), "Ann, Bo");
    EXPECT_EQ(logic::accessibilityValue(
                  logic::assignedMembers(batchLogicTask("t", {"ghost"}), kBatchLogicMembers)),
              "");
    EXPECT_EQ(logic::accessibilityValue({}), "");
}

TEST(BatchAssigneeSelectionScreenLogicTest, OffersTheInvitationOnlyToTheSignedInUserAlone) {
    struct Case {
        const char* name;
        std::vector<BatchAssigneeSelectionMember> members;
        std::optional<domain::UserId> currentUserID;
        bool hasInvite;
        bool shows;
    };
    // The first row is the only one that shows the invitation. Every other row changes one input
    // of it, so a failure points at the condition that was missed.
    const Case cases[] = {
        {"the signed-in user alone",
         {batchLogicMember("A", "Ann")},
         domain::UserId{"A"},
         true,
         true},
        {"a second member", kBatchLogicMembers, domain::UserId{"A"}, true, false},
        {"someone else alone", {batchLogicMember("B", "Bo")}, domain::UserId{"A"}, true, false},
        {"nobody signed in", {batchLogicMember("A", "Ann")}, std::nullopt, true, false},
        {"no invitation to start",
         {batchLogicMember("A", "Ann")},
         domain::UserId{"A"},
         false,
         false},
        {"no members", {}, domain::UserId{"A"}, true, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(logic::showsInviteRow(row.members, row.currentUserID, row.hasInvite), row.shows);
    }
}

TEST(BatchAssigneeSelectionScreenLogicTest, AConfirmationTogglesOnlyTheMembersThatDiffer) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        std::set<std::string> confirmed;
        std::vector<std::string> after;
    };
    // Assignees that stay keep their places and repeats. With A, B, C as members, {"ghost"}
    // confirmed with {"B", "A"} becomes ghost, A, B, while {"C", "A", "C"} confirmed with {"A"}
    // loses both places of C.
    const Case cases[] = {
        {"the same set changes nothing",
         {"B", "ghost", "A"},
         {"A", "B", "ghost"},
         {"B", "ghost", "A"}},
        {"added members come last in member order", {"ghost"}, {"B", "A"}, {"ghost", "A", "B"}},
        {"a dropped member leaves every place", {"C", "A", "C"}, {"A"}, {"A"}},
        {"a stranger is neither added nor dropped", {"ghost"}, {"stranger"}, {"ghost"}},
        {"nothing confirmed keeps only strangers", {"A", "ghost", "C"}, {}, {"ghost"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The second task holds C, which most rows leave out of the confirmed set, so a
        // confirmation applied to every task would strip it and show up below.
        const std::vector<BatchAssigneeSelectionTask> tasks{batchLogicTask("t1", row.before),
                                                            batchLogicTask("t2", {"C"})};

        const std::vector<BatchAssigneeSelectionTask> next =
            logic::confirmedSelection(tasks, "t1", kBatchLogicMembers, row.confirmed);

        ASSERT_EQ(next.size(), 2u);
        EXPECT_EQ(batchLogicAssignees(next[0]), row.after);
        EXPECT_EQ(next[1], tasks[1]) << "another task is left alone";
    }
}

TEST(BatchAssigneeSelectionScreenLogicTest, AConfirmationForATaskThatIsGoneChangesNothing) {
    const std::vector<BatchAssigneeSelectionTask> tasks{batchLogicTask("t1", {"A"})};

    // Confirming B would turn the list A into B if the id were ignored, so equality with the input
    // shows that an unknown task id has no effect.
    EXPECT_EQ(logic::confirmedSelection(tasks, "gone", kBatchLogicMembers, {"B"}), tasks);
}

}  // namespace
}  // namespace quorla::ui
