// A small stored account for the live-read tests: the user "owner" with the shared workspace "w"
// (lists "L1" and "L2", tasks in "L2") and the personal workspace "p" (list "P1"), both synced.
#pragma once

#include <string>
#include <vector>

#include "Domain/Task/TaskLogic.h"
#include "Domain/testing/TaskFixtures.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "LocalDBModel/testing/SyncStore/StoredAccountRows.h"

namespace quorla::local_db::testing {

inline domain::List listOf(const char* id, const char* orderKey, const char* workspaceId = "w") {
    return domain::List{.id = domain::ListId{id},
                        .name = domain::ListName{std::string("List ") + id},
                        .orderKey = domain::OrderKey{orderKey},
                        .workspaceId = domain::WorkspaceId{workspaceId}};
}

// An open task of list "L2" in "w" with one subtask, one reminder and one assignee.
inline domain::Task taskOf(const char* id, const char* orderKey, const char* listId = "L2") {
    domain::CreateTaskInput input = domain::testing::fullTaskInput();
    input.id = domain::TaskId{id};
    input.orderKey = domain::OrderKey{orderKey};
    input.listId = domain::ListId{listId};
    input.workspaceId = domain::WorkspaceId{"w"};
    input.status = domain::TaskStatus::open;
    input.completedAt.reset();
    input.attachments.reset();
    input.onboardingGuide.reset();
    input.assigneeUserIds = std::vector{domain::UserId{"owner"}};
    return domain::TaskLogic::createTask(std::move(input)).value();
}

inline domain::TaskComments commentsOn(const domain::Task& task,
                                       const std::vector<std::string>& commentIds) {
    domain::TaskComments comments{
        .comments = {}, .taskId = task.id, .workspaceId = task.workspaceId};
    std::int64_t second = 100;
    for (const std::string& id : commentIds) {
        comments.comments.push_back(domain::Comment{.authorUserId = domain::UserId{"owner"},
                                                    .createdAt = domain::Instant{second, 0},
                                                    .id = domain::CommentId{id},
                                                    .taskId = task.id,
                                                    .text = domain::CommentText{"note " + id},
                                                    .updatedAt = domain::Instant{second, 0},
                                                    .workspaceId = task.workspaceId});
        ++second;
    }
    return comments;
}

inline const domain::User kOwner{
    .id = domain::UserId{"owner"},
    .personalWorkspaceId = domain::WorkspaceId{"p"},
    .workspaceIds = {domain::WorkspaceId{"p"}, domain::WorkspaceId{"w"}}};

// Its members in user id order, the order in which the membership rows are read back.
inline domain::Workspace sharedWorkspace() {
    return domain::testing::workspaceOf(
        domain::WorkspaceKind::shared,
        {domain::testing::membershipOf("m0", domain::MembershipRole::member),
         domain::testing::membershipOf("owner", domain::MembershipRole::owner)});
}

inline domain::Workspace personalWorkspace() {
    return domain::makeWorkspace(
        domain::WorkspaceId{"p"}, domain::WorkspaceKind::personal,
        {domain::testing::membershipOf("owner", domain::MembershipRole::owner, "p")}, "Mine", true);
}

// The account without any task.
inline SyncStoreState storedAccount() {
    SyncStoreState state;
    storeUser(state, kOwner);
    storeWorkspace(state, sharedWorkspace());
    storeWorkspace(state, personalWorkspace());
    storeList(state, listOf("L1", "M"));
    storeList(state, listOf("L2", "A"));
    storeList(state, listOf("P1", "M", "p"));
    completeInitialSync(state, domain::WorkspaceId{"w"});
    completeInitialSync(state, domain::WorkspaceId{"p"});
    return state;
}

}  // namespace quorla::local_db::testing
