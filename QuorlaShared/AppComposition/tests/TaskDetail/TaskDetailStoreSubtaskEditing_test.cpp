/*
 * Checks the editing of a task's subtask texts, from opening a field through typing to the commit
 * that saves it. A draft is kept for each subtask by id, while at most one subtask is open; a
 * commit writes the draft as a mutation and then, unless newer text was typed, drops the draft and
 * closes the field. The tests compare the stored text, the draft, the open subtask and the pending
 * mutations after commits that save, find nothing, fail, overlap or meet a subtask deleted
 * elsewhere.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace {

using app_logic::testing::listOf;
using app_logic::testing::testTask;

// "t1" in "l2" with the open subtasks "A" ("one") and "B" ("two").
domain::Task taskWithTwoSubtasks() {
    domain::Task task = testTask("t1", "l2");
    for (const auto& [id, key, text] : {std::tuple{"A", "b", "one"}, std::tuple{"B", "c", "two"}}) {
        task.subtasks.push_back({.completed = false,
                                 .id = {id},
                                 .orderKey = {key},
                                 .text = {text},
                                 .textReadingJa = {}});
    }
    return task;
}

// Starts the store in the constructor, so every test begins with the task read and no subtask
// open.
class TaskDetailStoreSubtaskEditingTest : public ::testing::Test {
protected:
    TaskDetailStoreSubtaskEditingTest()
        : harness_({listOf("l1", "a"), listOf("l2", "b")}, {taskWithTwoSubtasks()}) {
        store_ = harness_.makeStore("l2");
        runtime::runToCompletion(store_->start());
    }

    // Reads the database and not the store. The result of the search is used unchecked, so the id
    // must belong to a stored subtask.
    [[nodiscard]] std::string storedText(const std::string& id) const {
        const auto task = harness_.account.storedTask("t1");
        return std::ranges::find(task->subtasks, domain::SubtaskId{id}, &domain::Subtask::id)
            ->text.value;
    }

    // Looks for the entry itself, because a draft may exist without its subtask being the open
    // one.
    [[nodiscard]] bool hasDraft(const std::string& id) const {
        return store_->subtaskEditDrafts().contains(domain::SubtaskId{id});
    }

    testing::TaskDetailStoreHarness harness_;
    std::shared_ptr<TaskDetailStore> store_;
    int finishCalls_ = 0;
    // Captures the fixture, so copies handed to the store all count in the same finishCalls_.
    std::function<void()> finish_ = [this] { ++finishCalls_; };
};

TEST_F(TaskDetailStoreSubtaskEditingTest, OpeningAnotherSubtaskSavesAndClosesTheOneOpen) {
    store_->beginSubtaskEditing("A", finish_);
    store_->setSubtaskEditDraft("uno", domain::SubtaskId{"A"});
    // Created after "A" was opened, so it counts only what the switch to "B" and the save of "A"
    // do.
    QSignalSpy editing(store_.get(), &TaskDetailStore::editingSubtaskIDChanged);

    // Nothing is awaited here: "B" is open at once, and the save of "A" goes on behind it until
    // its draft is gone.
    store_->beginSubtaskEditing("B", finish_);

    EXPECT_EQ(finishCalls_, 2);
    EXPECT_EQ(store_->editingSubtaskID(), "B");
    EXPECT_EQ(store_->subtaskEditDraft(), "two");
    ASSERT_TRUE(runtime::runUntil([&] { return !hasDraft("A"); }));
    EXPECT_EQ(storedText("A"), "uno");
    // Only the switch to "B" moved the open field: "A"'s save left it alone.
    EXPECT_EQ(editing.count(), 1);
    EXPECT_EQ(store_->editingSubtaskID(), "B");
    EXPECT_TRUE(store_->subtaskEditErrorCodes().empty());

    // "B" is already open and "missing" is no subtask, so neither call opens anything; the
    // callback count stays at 2 and "B" stays open.
    store_->beginSubtaskEditing("B", finish_);
    store_->beginSubtaskEditing("missing", finish_);

    EXPECT_EQ(finishCalls_, 2);
    EXPECT_EQ(store_->editingSubtaskID(), "B");
}

TEST_F(TaskDetailStoreSubtaskEditingTest, ACommitThatFindsNothingToSaveEndsTheEditOnly) {
    // An empty text, one of white space only, and the text already stored: none of them is worth a
    // write.
    for (const std::string draft : {"", "  \n", "one"}) {
        SCOPED_TRACE(draft);
        // Read again in each pass, so the check is that this one commit adds no mutation.
        const std::size_t pending = harness_.account.pendingTaskMutations();
        store_->beginSubtaskEditing("A", finish_);
        store_->setSubtaskEditDraft(draft, domain::SubtaskId{"A"});

        // With no id the commit applies to the subtask that is open, here "A".
        runtime::runToCompletion(store_->commitSubtaskEditing(std::nullopt));

        EXPECT_EQ(storedText("A"), "one");
        EXPECT_EQ(harness_.account.pendingTaskMutations(), pending);
        EXPECT_FALSE(hasDraft("A"));
        EXPECT_EQ(store_->editingSubtaskID(), std::nullopt);
        EXPECT_FALSE(store_->hasUncommittedChanges());
        // The draft had started the deadline; once nothing is left to save, that time has to go as
        // well.
        EXPECT_EQ(store_->commitDeadline().firstEditMilliseconds, std::nullopt);
    }
}

TEST_F(TaskDetailStoreSubtaskEditingTest, ATooLongTextStaysOpenWithItsCodeAndNoNotice) {
    // 301 characters are over the limit for a subtask's text, so the commit refuses the draft
    // before anything is stored.
    const std::string tooLong(301, 'x');
    store_->beginSubtaskEditing("A", finish_);
    store_->setSubtaskEditDraft(tooLong, domain::SubtaskId{"A"});

    runtime::runToCompletion(store_->commitSubtaskEditing("A"));

    EXPECT_EQ(storedText("A"), "one");
    // The refused text is kept and its field stays open, so the user can shorten it; the code
    // belongs to the field, which is why no notice is raised.
    EXPECT_EQ(store_->subtaskEditDraft(), tooLong);
    EXPECT_EQ(store_->subtaskEditErrorCode(domain::SubtaskId{"A"}), "SUBTASK_TEXT_TOO_LONG");
    EXPECT_EQ(store_->editingSubtaskID(), "A");
    EXPECT_TRUE(harness_.notices.empty());

    // Editing clears the code; a text that fits then saves and ends the edit.
    store_->setSubtaskEditDraft("fits", domain::SubtaskId{"A"});
    EXPECT_EQ(store_->subtaskEditErrorCode(domain::SubtaskId{"A"}), std::nullopt);
    runtime::runToCompletion(store_->commitSubtaskEditing("A"));
    EXPECT_EQ(storedText("A"), "fits");
    EXPECT_EQ(store_->editingSubtaskID(), std::nullopt);
}

TEST_F(TaskDetailStoreSubtaskEditingTest, TwoQuickCommitsSaveOnceAndBothWaitForTheLastPass) {
    store_->beginSubtaskEditing("A", finish_);
    store_->setSubtaskEditDraft("uno", domain::SubtaskId{"A"});
    const std::size_t pending = harness_.account.pendingTaskMutations();

    auto first = store_->commitSubtaskEditing("A");
    auto second = store_->commitSubtaskEditing("A");
    // Only the second commit is driven. The first must be finished by then, as both end with the
    // same last pass.
    runtime::runToCompletion(std::move(second));

    EXPECT_TRUE(first.isReady());
    // One mutation and one analytics event for two commits: the second finds the draft already
    // being saved and does not write it again.
    EXPECT_EQ(harness_.account.pendingTaskMutations(), pending + 1);
    EXPECT_EQ(storedText("A"), "uno");
    EXPECT_FALSE(hasDraft("A"));
    EXPECT_EQ(harness_.analytics->events.size(), 1U);
}

TEST_F(TaskDetailStoreSubtaskEditingTest, TypingOnDuringASaveKeepsTheNewerDraftForTheNextCommit) {
    store_->beginSubtaskEditing("A", finish_);
    store_->setSubtaskEditDraft("uno", domain::SubtaskId{"A"});
    auto committing = store_->commitSubtaskEditing("A");
    // Waits until the save of "uno" is under way; text typed earlier could simply have been part
    // of it.
    ASSERT_TRUE(runtime::runUntil([&] { return store_->childSaving(); }));

    store_->setSubtaskEditDraft("uno dos", domain::SubtaskId{"A"});
    runtime::runToCompletion(std::move(committing));

    // The save ends with the text it began with. The draft has moved on to "uno dos", so it is
    // neither overwritten nor dropped, and the field stays open until the next commit stores it.
    EXPECT_EQ(storedText("A"), "uno");
    EXPECT_EQ(store_->subtaskEditDraft(), "uno dos");
    EXPECT_EQ(store_->editingSubtaskID(), "A");
    runtime::runToCompletion(store_->commitSubtaskEditing("A"));
    EXPECT_EQ(storedText("A"), "uno dos");
    EXPECT_FALSE(hasDraft("A"));
    EXPECT_EQ(store_->editingSubtaskID(), std::nullopt);
}

TEST_F(TaskDetailStoreSubtaskEditingTest, AllGroupCommitsSaveEditsAndOnlyLeavingEndsThem) {
    store_->beginSubtaskEditing("A", finish_);
    store_->setSubtaskEditDraft("uno", domain::SubtaskId{"A"});

    // Blur names no single group here and leaves the subtask edit alone, while the commit for the
    // background below saves it.
    runtime::runToCompletion(store_->commit({app_logic::TaskDetailCommitPoint::Blur{}}));
    EXPECT_EQ(storedText("A"), "one");

    runtime::runToCompletion(store_->commit({app_logic::TaskDetailCommitPoint::Background{}}));
    EXPECT_EQ(storedText("A"), "uno");
    // Saved but still open: the user may come back from the background and type on.
    EXPECT_EQ(store_->editingSubtaskID(), "A");
    // The open draft follows the saved text, also through a read that lands late.
    ASSERT_TRUE(runtime::runUntil([&] {
        return store_->task() == harness_.account.storedTask("t1") &&
               store_->subtaskEditDraft() == "uno";
    }));

    store_->setSubtaskEditDraft("uno dos", domain::SubtaskId{"A"});
    // Leaving saves what was typed since and also closes the field, as no one is left to go on
    // editing.
    runtime::runToCompletion(store_->leave());
    EXPECT_EQ(storedText("A"), "uno dos");
    EXPECT_FALSE(hasDraft("A"));
    EXPECT_EQ(store_->editingSubtaskID(), std::nullopt);
}

TEST_F(TaskDetailStoreSubtaskEditingTest, AnEditOfASubtaskDeletedElsewhereEndsWithIt) {
    store_->beginSubtaskEditing("A", finish_);
    store_->setSubtaskEditDraft("uno", domain::SubtaskId{"A"});
    domain::Task elsewhere = *harness_.account.storedTask("t1");
    // Removes "A", the first of the two, as if another device had deleted it while its edit was
    // open.
    elsewhere.subtasks.erase(elsewhere.subtasks.begin());

    harness_.account.receiveTasks({elsewhere});
    // The store has to have seen the deletion before the commit, which then finds no subtask to
    // save to.
    ASSERT_TRUE(runtime::runUntil([&] { return store_->task()->subtasks.size() == 1; }));
    runtime::runToCompletion(store_->commitSubtaskEditing("A"));

    // The edit ends with its subtask and without a notice, although the draft "uno" was never
    // stored.
    EXPECT_FALSE(hasDraft("A"));
    EXPECT_EQ(store_->editingSubtaskID(), std::nullopt);
    EXPECT_TRUE(harness_.notices.empty());
}

}  // namespace
}  // namespace quorla::app_composition
