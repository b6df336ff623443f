/*
 * Pins the life cycle of an edited value kept beside its stored one. An edit changes `draft`,
 * while `saved` moves on a remote value, a successful write or an acceptance without a write. A
 * write runs from beginCommit to completeCommit or abandonCommit, and `inFlight` holds its value
 * in between so that a second one cannot start.
 */
#include "AppLogic/TaskDetail/TaskDetailDraft.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "Domain/Core/Identifiers.h"

namespace quorla::app_logic {
namespace {

using TextDraft = TaskDetailDraft<std::string>;

TEST(TaskDetailDraftTest, RemoteValuesReplaceOnlyACleanDraft) {
    TextDraft clean("stored");
    TextDraft dirty("stored");
    dirty.edit("mine");
    // Copied after the edit, so it also holds "mine" over "stored" and can receive a different
    // remote value.
    TextDraft echoed = dirty;

    clean.syncRemote("remote");
    dirty.syncRemote("remote");
    // The remote repeats what is already saved, and the unsaved edit must survive that too.
    echoed.syncRemote("stored");

    EXPECT_EQ(clean.draft, "remote");
    EXPECT_EQ(clean.saved, "remote");
    EXPECT_FALSE(clean.isDirty());
    EXPECT_EQ(dirty.draft, "mine");
    EXPECT_EQ(dirty.saved, "remote");
    EXPECT_EQ(echoed.draft, "mine");
    EXPECT_EQ(echoed.saved, "stored");
}

TEST(TaskDetailDraftTest, OneWriteAtATimeWithACommitRequestedMeanwhile) {
    TextDraft draft("a");
    draft.edit("b");

    EXPECT_EQ(draft.beginCommit(), "b");
    draft.edit("c");
    // Refused because "b" is still being written, but remembered in `commitRequested`.
    EXPECT_EQ(draft.beginCommit(), std::nullopt);
    EXPECT_TRUE(draft.commitRequested);
    // True tells the caller to begin again: "b" is now saved, the draft is "c", and a commit was
    // asked for meanwhile.
    EXPECT_TRUE(draft.completeCommit(true)) << "c still differs from the written b";
    EXPECT_EQ(draft.saved, "b");
    EXPECT_FALSE(draft.commitRequested);
    EXPECT_EQ(draft.inFlight, std::nullopt);

    EXPECT_EQ(draft.beginCommit(), "c");
    EXPECT_EQ(draft.beginCommit(), std::nullopt) << "c is being written";
    // A commit was requested again, yet saved and draft are both "c", so no follow-up is due.
    EXPECT_FALSE(draft.completeCommit(true)) << "the requested commit has nothing left to write";
    EXPECT_FALSE(draft.isDirty());
}

TEST(TaskDetailDraftTest, FailuresAndAbandonedWritesKeepTheEdit) {
    TextDraft draft("a");
    draft.edit("b");
    ASSERT_EQ(draft.beginCommit(), "b");

    EXPECT_FALSE(draft.completeCommit(false));
    EXPECT_TRUE(draft.isDirty());
    // A failed write leaves "a" saved, so the draft still differs and "b" can be begun again.
    EXPECT_EQ(draft.saved, "a");
    ASSERT_EQ(draft.beginCommit(), "b");
    draft.edit("c");
    EXPECT_EQ(draft.beginCommit(), std::nullopt);
    draft.abandonCommit();
    EXPECT_EQ(draft.draft, "c");
    EXPECT_EQ(draft.saved, "a");
    EXPECT_EQ(draft.inFlight, std::nullopt);
    EXPECT_FALSE(draft.commitRequested);
    EXPECT_FALSE(draft.completeCommit(true)) << "no write under way";
}

TEST(TaskDetailDraftTest, CleanDraftsWriteNothing) {
    TextDraft draft("a");
    draft.edit("b");
    draft.edit("a");

    EXPECT_FALSE(draft.isDirty());
    // Nothing to write also gives nullopt; unlike the busy case, it leaves no request behind.
    EXPECT_EQ(draft.beginCommit(), std::nullopt);
    EXPECT_FALSE(draft.commitRequested);

    draft.edit("b");
    draft.acceptWithoutWrite();
    EXPECT_FALSE(draft.isDirty());
    EXPECT_EQ(draft.saved, "b");

    draft.edit("c");
    ASSERT_EQ(draft.beginCommit(), "c");
    draft.edit("d");
    draft.acceptWithoutWrite();
    EXPECT_EQ(draft.saved, "b") << "a write is under way";
}

TEST(TaskDetailDraftTest, AssigneeSetsCompareWithoutOrder) {
    using Assignees = std::unordered_set<domain::UserId>;
    TaskDetailDraft<Assignees> draft(Assignees{domain::UserId{"a"}, domain::UserId{"b"}});

    draft.edit(Assignees{domain::UserId{"b"}, domain::UserId{"a"}});

    EXPECT_FALSE(draft.isDirty());
}

}  // namespace
}  // namespace quorla::app_logic
