/*
 * Drives the add, update and remove actions on a task's comments against a fake repository, two
 * counting generators and a fixed clock. Each action receives the current comments as an argument
 * and answers either the next comments or an error; an accepted change also reaches the repository
 * as a mutation holding a command and those next comments. The draw and clock counters show how
 * far a refused action got before it stopped, so the tests pin the order of the steps as well as
 * the result.
 */
#include "AppLogic/Actions/CommentActions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "AppLogic/testing/Actions/CountingUUIDGenerator.h"
#include "AppLogic/testing/Actions/FakeMutationRepository.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using domain::Comment;
using domain::Instant;
using domain::TaskComments;
using runtime::runToCompletion;

// An empty author yields a comment without a user, which the permission test needs. Both times are
// 10, well away from the 500 of the fixture's clock, so a changed time stands out.
Comment comment(const std::string& id, std::optional<std::string> author) {
    return Comment{.authorUserId = author ? std::optional(domain::UserId{*author}) : std::nullopt,
                   .createdAt = Instant{10, 0},
                   .id = domain::CommentId{id},
                   .taskId = domain::TaskId{"t-1"},
                   .text = domain::CommentText{"text " + id},
                   .updatedAt = Instant{10, 0},
                   .workspaceId = domain::WorkspaceId{"w-1"}};
}

TaskComments commentsOf(std::vector<Comment> comments) {
    return {.comments = std::move(comments),
            .taskId = domain::TaskId{"t-1"},
            .workspaceId = domain::WorkspaceId{"w-1"}};
}

// GoogleTest builds a new fixture for each test, so counters and recorded mutations start empty.
// The member order matters: the initializer of the actions copies the three pointers, which must
// already be set because members are initialized in declaration order.
class CommentActionsTest : public ::testing::Test {
protected:
    std::shared_ptr<testing::FakeMutationRepository> repository =
        std::make_shared<testing::FakeMutationRepository>();
    // The two generators use different prefixes, so a value shows its source: "op1" is an
    // operation identifier and "c-1" a comment identifier.
    std::shared_ptr<testing::CountingUUIDGenerator> generator =
        std::make_shared<testing::CountingUUIDGenerator>("op");
    std::shared_ptr<testing::CountingUUIDGenerator> commentGenerator =
        std::make_shared<testing::CountingUUIDGenerator>("c-");
    // Counts calls of the clock function, which lets a test prove that a refusal or a deletion
    // never asked for the time.
    int clockReads = 0;
    CommentActions actions{.authorUserId = domain::UserId{"me"},
                           .repository = repository,
                           .generator = generator,
                           .commentGenerator = commentGenerator,
                           .now = [this] {
                               ++clockReads;
                               return Instant{500, 0};
                           }};
};

TEST_F(CommentActionsTest, AddAppendsTheActingUsersCommentAndQueuesOneEntry) {
    const TaskComments before = commentsOf({comment("c-0", "other")});

    const auto added = runToCompletion(actions.add(before, "  "));

    ASSERT_TRUE(added.has_value());
    ASSERT_EQ(added->comments.size(), 2U);
    EXPECT_EQ(added->comments[0], before.comments[0]);
    const Comment& created = added->comments[1];
    EXPECT_EQ(created.id.value, "c-1");
    EXPECT_EQ(created.authorUserId, domain::UserId{"me"});
    // Two spaces are accepted and stored as they are: text is neither trimmed nor treated as empty
    // for being blank.
    EXPECT_EQ(created.text.value, "  ");
    EXPECT_EQ(created.createdAt, (Instant{500, 0}));
    // Creation and update time must be the same instant, so a new comment does not look edited.
    EXPECT_EQ(created.updatedAt, created.createdAt);
    ASSERT_EQ(repository->commentMutations.size(), 1U);
    const sync::TaskMutation& mutation = repository->commentMutations[0].outboxEntry.mutation;
    EXPECT_EQ(mutation.localOperationId.value, "op1");
    EXPECT_EQ(mutation.taskId, before.taskId);
    EXPECT_EQ(mutation.workspaceId, before.workspaceId);
    // The queued command must carry the very comment shown to the caller. std::get throws if the
    // variant holds another command, which fails the test.
    EXPECT_EQ(std::get<sync::AddCommentCommand>(mutation.command.value).comment, created);
    // The repository gets the same next state that the action returns, so stored and displayed
    // comments cannot drift apart.
    EXPECT_EQ(repository->commentMutations[0].nextComments, *added);
}

TEST_F(CommentActionsTest, AddRefusalsDrawACommentIdentifierButNoOperation) {
    // One hundred existing comments is the largest list the action may leave behind; the row using
    // it tries to add number 101.
    std::vector<Comment> hundred;
    for (int index = 0; index < 100; ++index) {
        hundred.push_back(comment("old-" + std::to_string(index), "me"));
    }
    struct Case {
        const char* name;
        TaskComments comments;
        std::string text;
        std::string code;
    };
    const std::vector<Case> cases{
        {"empty", commentsOf({}), "", "COMMENT_TEXT_REQUIRED"},
        {"1001 scalars", commentsOf({}), std::string(1001, 'x'), "COMMENT_TEXT_TOO_LONG"},
        {"101st comment", commentsOf(hundred), "x", "COMMENT_LIMIT_EXCEEDED"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The action holds its own copy of the pointer, so replacing the fixture's generator alone
        // would change nothing; both are set to restart the count at zero for this row.
        commentGenerator = std::make_shared<testing::CountingUUIDGenerator>("c-");
        actions.commentGenerator = commentGenerator;

        const auto added = runToCompletion(actions.add(row.comments, row.text));

        ASSERT_FALSE(added.has_value());
        EXPECT_EQ(added.error().code(), row.code);
        // The comment identifier is drawn before the text and the limit are checked, so even a
        // refused add uses up one.
        EXPECT_EQ(commentGenerator->draws(), 1);
    }
    // The operation generator is not renewed in the loop, so zero here covers all three rows: an
    // operation identifier is drawn only after the rules have passed.
    EXPECT_EQ(generator->draws(), 0);
    EXPECT_EQ(repository->commitCount(), 0U);
    // 1000 characters pass where 1001 failed, which fixes the limit as inclusive. The commit count
    // is checked before this call because this one does commit.
    EXPECT_TRUE(runToCompletion(actions.add(commentsOf({}), std::string(1000, 'x'))).has_value());
}

TEST_F(CommentActionsTest, EditsAndDeletionsNeedAKnownCommentOfTheActingUser) {
    const TaskComments comments =
        commentsOf({comment("mine", "me"), comment("theirs", "other"), comment("anon", {})});
    struct Case {
        const char* id;
        std::string code;
    };
    // An unknown identifier and a foreign author give different codes. A comment without an author
    // belongs to nobody, so the acting user "me" may not change it either.
    const std::vector<Case> cases{{"unknown", "COMMENT_NOT_FOUND"},
                                  {"theirs", "COMMENT_AUTHOR_REQUIRED"},
                                  {"anon", "COMMENT_AUTHOR_REQUIRED"}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.id);
        const auto edited =
            runToCompletion(actions.update(comments, domain::CommentId{row.id}, "new"));
        const auto deleted = runToCompletion(actions.remove(comments, domain::CommentId{row.id}));

        ASSERT_FALSE(edited.has_value());
        EXPECT_EQ(edited.error().code(), row.code);
        ASSERT_FALSE(deleted.has_value());
        EXPECT_EQ(deleted.error().code(), row.code);
    }
    // Both actions find the comment and check its author first, so no time is read and no
    // identifier drawn in any row.
    EXPECT_EQ(clockReads, 0);
    EXPECT_EQ(generator->draws(), 0);
    EXPECT_EQ(repository->commitCount(), 0U);
}

TEST_F(CommentActionsTest, EditKeepsCreationTimeAndPositionAndDeleteRemoves) {
    const TaskComments comments = commentsOf({comment("mine", "me"), comment("theirs", "other")});

    const auto edited = runToCompletion(actions.update(comments, domain::CommentId{"mine"}, "new"));
    // The deletion starts from the same original comments, not from the edited result, because the
    // actions work on the state they are handed. The two mutations are recorded in call order: the
    // edit at index 0, the deletion at index 1.
    const auto deleted = runToCompletion(actions.remove(comments, domain::CommentId{"mine"}));

    ASSERT_TRUE(edited.has_value());
    EXPECT_EQ(edited->comments[0].text.value, "new");
    // Creation time stays at 10 while the update time moves to the clock's 500, and the edited
    // comment keeps index 0.
    EXPECT_EQ(edited->comments[0].createdAt, (Instant{10, 0}));
    EXPECT_EQ(edited->comments[0].updatedAt, (Instant{500, 0}));
    EXPECT_EQ(edited->comments[1], comments.comments[1]);
    const auto& update = std::get<sync::UpdateCommentCommand>(
        repository->commentMutations.at(0).outboxEntry.mutation.command.value);
    EXPECT_EQ(update.commentId.value, "mine");
    EXPECT_EQ(update.text.value, "new");
    ASSERT_TRUE(deleted.has_value());
    EXPECT_EQ(deleted->comments, std::vector{comments.comments[1]});
    EXPECT_EQ(std::get<sync::DeleteCommentCommand>(
                  repository->commentMutations.at(1).outboxEntry.mutation.command.value)
                  .commentId.value,
              "mine");
    // The single clock read belongs to the edit; a deletion has no time to record.
    EXPECT_EQ(clockReads, 1);
}

TEST_F(CommentActionsTest, ARepositoryFailureIsAWriteFailure) {
    repository->failWith(local_db::LocalRepositoryWriteError::transactionFailed());

    const auto added = runToCompletion(actions.add(commentsOf({}), "hello"));

    ASSERT_FALSE(added.has_value());
    // Comparing the whole error, not just its code, also proves that the failure was wrapped as a
    // write and not as a read or domain error.
    EXPECT_EQ(added.error(),
              AccountActionError::write(local_db::LocalRepositoryWriteError::transactionFailed()));
}

}  // namespace
}  // namespace quorla::app_logic
