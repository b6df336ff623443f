/*
 * Exercises the subtask side of a task detail store against a real account database, with a
 * hand-driven clock for the row motion. The fixture starts a store on "t1"; a test then toggles,
 * adds, moves or deletes subtasks and compares what the store publishes, what the database holds,
 * and what the harness counted as animations, notices and analytics events. Writes are coroutines
 * that wait in one queue, so several can be begun before the first has finished. Row motion
 * outlives the write that began it, so tests advance the motion clock after a toggle has run to
 * completion.
 */
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppLogic/Actions/SubtaskActionLogic.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace {

using app_logic::testing::listOf;
using app_logic::testing::testTask;
using namespace std::chrono_literals;

domain::Subtask subtaskOf(std::string id, std::string orderKey, std::string text, bool completed) {
    return {.completed = completed,
            .id = {std::move(id)},
            .orderKey = {std::move(orderKey)},
            .text = {std::move(text)},
            .textReadingJa = std::nullopt};
}

// "t1" in "l2" with the open "s1" and "s2" and the completed "s3".
domain::Task taskWithSubtasks() {
    // The keys "b", "d" and "f" give the display order one, two, three and leave gaps, so a test
    // can give "s1" the key "e" to place it between the other two.
    domain::Task task = testTask("t1", "l2");
    task.subtasks = {subtaskOf("s1", "b", "one", false), subtaskOf("s2", "d", "two", false),
                     subtaskOf("s3", "f", "three", true)};
    return task;
}

// A started store of "t1" over a real account database; subtask writes are real.
class TaskDetailStoreSubtasksTest : public ::testing::Test {
protected:
    // The store opens on "l2", where "t1" lives, and start runs to completion here, so a test body
    // begins with the task already read.
    TaskDetailStoreSubtasksTest()
        : harness_({listOf("l1", "a"), listOf("l2", "b")}, {taskWithSubtasks()}) {
        store_ = harness_.makeStore("l2");
        runtime::runToCompletion(store_->start());
    }

    // The texts of the stored subtasks in display order.
    [[nodiscard]] std::vector<std::string> shownTexts() const {
        // Reads the database and not the store, so an expected order proves that the write was
        // saved.
        std::vector<std::string> texts;
        for (const auto& subtask :
             app_logic::SubtaskActionLogic::displayOrdered(account_.storedTask("t1")->subtasks)) {
            texts.push_back(subtask.text.value);
        }
        return texts;
    }

    // The reference points into stored_, so it is valid until the next call replaces that copy.
    // The id must belong to the stored task, because the search result is dereferenced directly.
    [[nodiscard]] const domain::Subtask& storedSubtask(const std::string& id) const {
        stored_ = account_.storedTask("t1");
        return *std::ranges::find(stored_->subtasks, domain::SubtaskId{id}, &domain::Subtask::id);
    }

    // A read of the task that began before a write may still land after it; the next one, which
    // the write's change notice starts, brings the store back to what is stored.
    [[nodiscard]] bool storeFollowsTheDatabase() const {
        // Compares whole tasks, so a difference in any field, not just in the subtasks, keeps the
        // wait going.
        return runtime::runUntil([&] { return store_->task() == account_.storedTask("t1"); });
    }

    // Finds the id the store gave an added subtask, which a test cannot know beforehand. The first
    // subtask with the text wins, and an empty string means that none has it.
    [[nodiscard]] std::string subtaskIDOf(const std::string& text) const {
        const auto subtasks = account_.storedTask("t1")->subtasks;
        const auto found =
            std::ranges::find(subtasks, domain::SubtaskText{text}, &domain::Subtask::text);
        return found == subtasks.end() ? std::string() : found->id.value;
    }

    [[nodiscard]] std::vector<std::string> noticeKeys() const { return harness_.noticeKeys(); }

    // Must stay the first member: the two references below bind to parts of it, and store_,
    // declared later, is released before it.
    testing::TaskDetailStoreHarness harness_;
    testing::LocalAccountFixture& account_ = harness_.account;
    runtime::FakeClock& rows_ = *harness_.motionClock;
    std::shared_ptr<TaskDetailStore> store_;
    mutable std::optional<domain::Task> stored_;
};

// With no duration set, a toggle skips both motion phases: no departing id, no counted motion and
// no sleeper on the clock. The write, its analytics event and the animated update from the saved
// tick still happen.
TEST_F(TaskDetailStoreSubtasksTest, WithoutARowDurationATickWritesWithoutMotion) {
    // Counting restarts here so that updates made while the store started do not enter the totals
    // below.
    harness_.animations = 0;

    runtime::runToCompletion(store_->toggleSubtask("s1"));

    EXPECT_TRUE(store_->departingSubtaskIDs().empty());
    EXPECT_EQ(store_->activeSubtaskMotions(), 0);
    EXPECT_FALSE(store_->subtaskMotionActive());
    EXPECT_EQ(rows_.sleeperCount(), 0U);
    EXPECT_TRUE(storedSubtask("s1").completed);
    EXPECT_EQ(storedSubtask("s1").text.value, "one");
    EXPECT_TRUE(storeFollowsTheDatabase());
    // The saved tick only changes completion, so its rows move animated.
    EXPECT_EQ(harness_.animations, 1);
    EXPECT_EQ(harness_.analytics->events.size(), 1U);
    EXPECT_TRUE(noticeKeys().empty());
    EXPECT_FALSE(store_->childSaving());
}

// With 300 ms the row is away from 0 to 300 and settles from 300 to 600, and the motion flag stays
// up through both phases. The write does not wait for either: the tick is already stored at time
// 0.
TEST_F(TaskDetailStoreSubtasksTest, ATickedRowIsAwayForOneDurationAndSettlesForAnother) {
    harness_.rowDuration = 300ms;
    harness_.animations = 0;

    runtime::runToCompletion(store_->toggleSubtask("s1"));

    EXPECT_EQ(store_->departingSubtaskIDs(), (std::unordered_set<domain::SubtaskId>{{"s1"}}));
    EXPECT_EQ(store_->activeSubtaskMotions(), 1);
    EXPECT_TRUE(store_->subtaskMotionActive());
    EXPECT_TRUE(storedSubtask("s1").completed);
    // The departure and the saved tick.
    EXPECT_EQ(harness_.animations, 2);
    // Steps of 299 and then 1 pin the edge: the row is still away at 299 and back at exactly 300.
    rows_.advanceBy(299);
    EXPECT_FALSE(store_->departingSubtaskIDs().empty());
    rows_.advanceBy(1);
    EXPECT_TRUE(store_->departingSubtaskIDs().empty());
    // The row's return is the third animated change, after the departure and the saved tick.
    EXPECT_EQ(harness_.animations, 3);
    EXPECT_TRUE(store_->subtaskMotionActive());
    rows_.advanceBy(299);
    EXPECT_TRUE(store_->subtaskMotionActive());
    rows_.advanceBy(1);
    EXPECT_FALSE(store_->subtaskMotionActive());
    EXPECT_EQ(store_->activeSubtaskMotions(), 0);
}

// "s1" starts at 0 and "s2" at 100, so "s1" is back at 300 and settled at 600, while "s2" is back
// at 400 and settled at 700. The flag must follow the count of running motions, or the end of "s1"
// would lower it too early.
TEST_F(TaskDetailStoreSubtasksTest, OverlappingMotionsKeepTheFlagUpUntilTheLastSettles) {
    harness_.rowDuration = 300ms;

    runtime::runToCompletion(store_->toggleSubtask("s1"));
    rows_.advanceBy(100);
    runtime::runToCompletion(store_->toggleSubtask("s2"));
    // A second tick of a row that is away moves nothing more but writes again.
    runtime::runToCompletion(store_->toggleSubtask("s1"));

    EXPECT_EQ(store_->activeSubtaskMotions(), 2);
    EXPECT_EQ(store_->departingSubtaskIDs(),
              (std::unordered_set<domain::SubtaskId>{{"s1"}, {"s2"}}));
    // Two toggles of "s1" cancel out in the database, yet each is a write of its own and is
    // reported, which makes three events with the one for "s2".
    EXPECT_FALSE(storedSubtask("s1").completed);
    EXPECT_EQ(harness_.analytics->events.size(), 3U);
    // The clock reaches 300 here, so "s1" returns while "s2" still has 100 ms to stay away.
    rows_.advanceBy(200);
    EXPECT_EQ(store_->departingSubtaskIDs(), (std::unordered_set<domain::SubtaskId>{{"s2"}}));
    rows_.advanceBy(100);
    EXPECT_TRUE(store_->departingSubtaskIDs().empty());
    rows_.advanceBy(299);
    // At 699 "s1" has been settled since 600, so the one motion left is that of "s2", which ends
    // at 700.
    EXPECT_TRUE(store_->subtaskMotionActive());
    EXPECT_EQ(store_->activeSubtaskMotions(), 1);
    rows_.advanceBy(1);
    EXPECT_FALSE(store_->subtaskMotionActive());
    EXPECT_EQ(store_->activeSubtaskMotions(), 0);
}

// While a row is away, the pending return must not own the store. Otherwise a closed detail view
// would be kept alive by its own timer and would animate a row nobody sees.
TEST_F(TaskDetailStoreSubtasksTest, AStoreGoneWhileARowIsAwayEndsTheReturnQuietly) {
    harness_.rowDuration = 300ms;
    runtime::runToCompletion(store_->toggleSubtask("s1"));
    const int animations = harness_.animations;
    // A weak pointer observes the store's lifetime without extending it.
    const std::weak_ptr<TaskDetailStore> weak = store_;

    store_.reset();
    EXPECT_TRUE(weak.expired());
    // 600 ms covers both phases, so a return or a settling step that still ran would have shown up
    // in the animation count or as a sleeper.
    rows_.advanceBy(600);

    EXPECT_EQ(harness_.animations, animations);
    EXPECT_EQ(rows_.sleeperCount(), 0U);
}

// The counterpart to the test above: once the row is back, the settling phase owns the store until
// its motion has been counted down, and then lets it go.
TEST_F(TaskDetailStoreSubtasksTest, ASettlingRowKeepsTheStoreUntilItHasCountedDown) {
    harness_.rowDuration = 300ms;
    runtime::runToCompletion(store_->toggleSubtask("s1"));
    // 400 lies inside the settling phase, which runs from 300 to 600; the 200 added further down
    // reach its end.
    rows_.advanceBy(400);
    const std::weak_ptr<TaskDetailStore> weak = store_;

    store_.reset();
    EXPECT_FALSE(weak.expired());
    rows_.advanceBy(200);

    EXPECT_TRUE(weak.expired());
}

// The toggle finds no "s2" to change, so no motion may start: a departure with no row behind it
// would hold the flag up for nothing. The failure surfaces as a notice and as an analytics event.
TEST_F(TaskDetailStoreSubtasksTest, TickingASubtaskDeletedElsewhereMovesNothingAndTellsTheUser) {
    harness_.rowDuration = 300ms;
    domain::Task elsewhere = *account_.storedTask("t1");
    std::erase_if(elsewhere.subtasks,
                  [](const domain::Subtask& subtask) { return subtask.id.value == "s2"; });
    account_.receiveTasks({elsewhere});
    // Waits until the store itself shows two subtasks, so the toggle is asked of a store that
    // already knows of the deletion.
    ASSERT_TRUE(runtime::runUntil([&] { return store_->task()->subtasks.size() == 2; }));

    runtime::runToCompletion(store_->toggleSubtask("s2"));

    EXPECT_EQ(store_->activeSubtaskMotions(), 0);
    EXPECT_TRUE(store_->departingSubtaskIDs().empty());
    EXPECT_EQ(noticeKeys(), (std::vector<std::string>{"childFailedMessage"}));
    ASSERT_TRUE(store_->notice());
    EXPECT_EQ(store_->notice()->key, "childFailedMessage");
    ASSERT_EQ(harness_.analytics->events.size(), 1U);
    // A failed write is still reported as a completed operation, with its result set to failed.
    EXPECT_EQ(harness_.analytics->events[0],
              (app_logic::ProductEvent{app_logic::ProductEvent::TaskOperationCompleted{
                  .action = app_logic::ProductTaskAction::updated,
                  .result = app_logic::ProductOperationResult::failed}}));
}

// An addition goes to the top of the list, but within one input session it follows the one added
// before it. "A" then "B" therefore reads A, B and not B, A.
TEST_F(TaskDetailStoreSubtasksTest, QuickAdditionsKeepTheirTypingOrderWithinOneInputSession) {
    store_->setSubtaskDraft("A");
    // The call runs up to its first wait before it returns, so the draft is already empty and
    // saving is already flagged. That lets the next text be typed while this one is being written.
    auto first = store_->addSubtask();
    EXPECT_EQ(store_->subtaskDraft(), "");
    EXPECT_TRUE(store_->childSaving());
    store_->setSubtaskDraft("B");
    auto second = store_->addSubtask();

    // The second addition is awaited first to show that the order comes from the store's queue and
    // not from which result the caller waits for.
    runtime::runToCompletion(std::move(second));
    runtime::runToCompletion(std::move(first));

    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"A", "B", "one", "two", "three"}));
    EXPECT_EQ(store_->lastAddedSubtaskID(), subtaskIDOf("B"));
    EXPECT_FALSE(store_->childSaving());
    EXPECT_TRUE(storeFollowsTheDatabase());

    // Losing focus ends the session, so "C" goes to the top again instead of following "B".
    store_->blurSubtaskInput();
    store_->setSubtaskDraft("C");
    runtime::runToCompletion(store_->addSubtask());

    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"C", "A", "B", "one", "two", "three"}));
    EXPECT_EQ(account_.storedTask("t1")->subtasks.size(), 6U);
    EXPECT_EQ(harness_.analytics->events.size(), 3U);
    EXPECT_TRUE(noticeKeys().empty());
}

// Begins forty writes, thirty additions and ten toggles, before any of them is awaited.
TEST_F(TaskDetailStoreSubtasksTest, ManyQueuedWritesEachStartFromTheTaskTheWriteBeforeSaved) {
    // Every write works on the whole task: one that started from an older task would write the
    // task back without what the writes before it added.
    std::vector<QCoro::Task<void>> writes;
    for (int round = 0; round < 10; ++round) {
        for (const char* text : {"x", "y", "z"}) {
            store_->setSubtaskDraft(text);
            writes.push_back(store_->addSubtask());
        }
        writes.push_back(store_->toggleSubtask("s1"));
    }
    for (auto& write : writes) {
        runtime::runToCompletion(std::move(write));
    }

    // Three original subtasks and thirty added ones make 33; a lost addition would lower the
    // number. Ten toggles are an even count, so "s1" ends open as it began.
    EXPECT_EQ(account_.storedTask("t1")->subtasks.size(), 33U);
    EXPECT_FALSE(storedSubtask("s1").completed);
    EXPECT_TRUE(storeFollowsTheDatabase());
}

// The store's own copy lags behind the database here. An addition built from that copy would write
// the task back without "s4".
TEST_F(TaskDetailStoreSubtasksTest, AWriteWhileAChangeIsStillBeingReadStartsFromTheStoredTask) {
    // A subtask added elsewhere is stored, but the read its notice started is slow to land.
    domain::Task changed = taskWithSubtasks();
    changed.subtasks.push_back(subtaskOf("s4", "h", "four", false));
    account_.holdNextTaskRead();
    account_.receiveTasks({changed});
    // Both conditions are needed before the write: the read is held, and the store still shows
    // three subtasks although the database has four.
    ASSERT_TRUE(runtime::runUntil([&] { return account_.taskReadHeld(); }));
    ASSERT_EQ(store_->task()->subtasks.size(), 3U);

    store_->setSubtaskDraft("x");
    runtime::runToCompletion(store_->addSubtask());
    // The held read is let go after the write, so its older result may land late; the store must
    // still end up equal to the database.
    account_.releaseTaskRead();
    runtime::finishOffloadedWork();

    // Three original subtasks, "s4" from elsewhere and the new "x" make five.
    EXPECT_EQ(account_.storedTask("t1")->subtasks.size(), 5U);
    EXPECT_FALSE(subtaskIDOf("four").empty());
    EXPECT_TRUE(storeFollowsTheDatabase());
}

// The session is checked when an addition is placed, not when it is asked for. An addition
// finishing after the blur must not become the last added one either.
TEST_F(TaskDetailStoreSubtasksTest, AnInputSessionEndedDuringTheWriteNeitherFollowsNorSetsTheLast) {
    store_->setSubtaskDraft("A");
    auto first = store_->addSubtask();
    store_->setSubtaskDraft("B");
    auto second = store_->addSubtask();

    // "B" waits behind "A", so it is placed only after the input lost focus.
    store_->blurSubtaskInput();
    runtime::runToCompletion(std::move(first));
    runtime::runToCompletion(std::move(second));

    // "B" no longer follows "A" because the session ended while it waited, so it takes the top
    // place.
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"B", "A", "one", "two", "three"}));
    EXPECT_EQ(store_->lastAddedSubtaskID(), std::nullopt);
}

// The draft is cleared as soon as an addition starts, so a refused text has to be put back. It may
// return only if the input was not used meanwhile, as it would otherwise overwrite newer typing.
TEST_F(TaskDetailStoreSubtasksTest, AFailedAdditionGivesTheTextBackOnlyToAnInputLeftAlone) {
    // 301 characters are more than a subtask text may have, so the write is refused.
    const std::string tooLong(301, 'x');
    struct Case {
        const char* name;
        std::optional<std::string> typedMeanwhile;
        std::string draftAfter;
        std::optional<std::string> code;
    };
    for (const Case& row : {Case{"left alone", std::nullopt, tooLong, "SUBTASK_TEXT_TOO_LONG"},
                            Case{"typed on", "next", "next", std::nullopt}}) {
        SCOPED_TRACE(row.name);
        store_->setSubtaskDraft(tooLong);
        auto adding = store_->addSubtask();
        if (row.typedMeanwhile) {
            store_->setSubtaskDraft(*row.typedMeanwhile);
        }

        runtime::runToCompletion(std::move(adding));

        EXPECT_EQ(store_->subtaskDraft(), row.draftAfter);
        // The error code goes with the returned text. With "next" in the input there is no code,
        // since it would describe a text no longer shown.
        EXPECT_EQ(store_->subtaskErrorCode(), row.code);
        EXPECT_TRUE(noticeKeys().empty());
        EXPECT_EQ(account_.storedTask("t1")->subtasks.size(), 3U);
        store_->setSubtaskDraft("");
    }
}

// Whitespace alone counts as blank. The call ends before the draft is cleared and before anything
// is reported, so the typed characters stay as they were.
TEST_F(TaskDetailStoreSubtasksTest, ABlankDraftAddsNothingAndStays) {
    store_->setSubtaskDraft(" \n\t ");

    runtime::runToCompletion(store_->addSubtask());

    EXPECT_EQ(store_->subtaskDraft(), " \n\t ");
    EXPECT_FALSE(store_->childSaving());
    EXPECT_TRUE(harness_.analytics->events.empty());
}

// A deleted task makes later writes end quietly, with no notice, event or error code. The addition
// still hands its draft back, so the typed text is not lost.
TEST_F(TaskDetailStoreSubtasksTest, WritesAfterTheTaskWasDeletedDoNothingAndTheDraftReturns) {
    runtime::runToCompletion(store_->remove());
    ASSERT_TRUE(store_->autosave()->deleted);
    // Drops what the removal recorded, so the check at the end sees just the two late writes.
    harness_.analytics->events.clear();
    store_->setSubtaskDraft("late");

    runtime::runToCompletion(store_->addSubtask());
    runtime::runToCompletion(store_->deleteSubtask("s1"));

    EXPECT_EQ(store_->subtaskDraft(), "late");
    EXPECT_EQ(store_->subtaskErrorCode(), std::nullopt);
    EXPECT_FALSE(store_->childSaving());
    EXPECT_TRUE(harness_.analytics->events.empty());
    EXPECT_TRUE(noticeKeys().empty());
}

TEST_F(TaskDetailStoreSubtasksTest, DeletingAndMovingWriteThroughTheSameRunner) {
    // Takes the complete wanted order, completed subtasks included, and the id of the one that was
    // dragged.
    runtime::runToCompletion(store_->moveSubtask({"s2", "s1", "s3"}, "s2"));
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"two", "one", "three"}));
    EXPECT_TRUE(storeFollowsTheDatabase());

    runtime::runToCompletion(store_->deleteSubtask("s1"));

    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"two", "three"}));
    EXPECT_EQ(harness_.analytics->events.size(), 2U);
    EXPECT_TRUE(noticeKeys().empty());
}

// The given order equals the stored one, so the move ends without queuing a mutation. The count of
// pending mutations is compared because an unchanged display order alone could not show that
// nothing was written.
TEST_F(TaskDetailStoreSubtasksTest, ADragThatChangesNothingWritesAndReportsNothing) {
    const std::size_t pending = account_.pendingTaskMutations();

    runtime::runToCompletion(store_->moveSubtask({"s1", "s2", "s3"}, "s1"));

    EXPECT_EQ(account_.pendingTaskMutations(), pending);
    EXPECT_TRUE(harness_.analytics->events.empty());
    EXPECT_TRUE(noticeKeys().empty());
    EXPECT_FALSE(store_->childSaving());
}

TEST_F(TaskDetailStoreSubtasksTest, ARefusedDragBecomesTheChildFailureNotice) {
    struct Case {
        const char* name;
        std::vector<std::string> orderedIDs;
        std::string movedID;
    };
    // The first row moves an id that is not in the task. The second leaves out "s3", and an order
    // that does not name each subtask is refused as well.
    for (const Case& row : {Case{"unknown subtask", {"s1", "s2", "s3"}, "s9"},
                            Case{"not every subtask", {"s2", "s1"}, "s2"}}) {
        SCOPED_TRACE(row.name);
        harness_.notices.clear();

        runtime::runToCompletion(store_->moveSubtask(row.orderedIDs, row.movedID));

        EXPECT_EQ(noticeKeys(), (std::vector<std::string>{"childFailedMessage"}));
    }
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"one", "two", "three"}));
}

// The answer is true when completion differs and nothing else does. The cases are copies of one
// task, each altered in its own way, so a failure points to a single kind of change.
TEST_F(TaskDetailStoreSubtasksTest, OnlyAChangeOfCompletionAloneCountsAsCompletionOnly) {
    const domain::Task current = taskWithSubtasks();
    struct Case {
        const char* name;
        std::function<void(domain::Task&)> change;
        bool completionOnly;
    };
    const std::vector<Case> cases{
        {"a tick", [](domain::Task& t) { t.subtasks[1].completed = true; }, true},
        {"a tick stored in another order",
         [](domain::Task& t) {
             // After the swap "s1" sits at index 2 and is ticked there. The result must stay true,
             // so subtasks have to be matched by id and not by position.
             std::swap(t.subtasks[0], t.subtasks[2]);
             t.subtasks[2].completed = true;
         },
         true},
        {"nothing", [](domain::Task&) {}, false},
        {"a new key", [](domain::Task& t) { t.subtasks[0].orderKey = {"e"}; }, false},
        {"an addition",
         [](domain::Task& t) { t.subtasks.push_back(subtaskOf("s4", "g", "four", true)); }, false},
        {"another list",
         [](domain::Task& t) {
             // A tick combined with another change is no longer completion only, so this case and
             // the next set both.
             t.listId = {"l1"};
             t.subtasks[1].completed = true;
         },
         false},
        {"another task",
         [](domain::Task& t) {
             t.id = {"t2"};
             t.subtasks[1].completed = true;
         },
         false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        domain::Task next = current;
        row.change(next);

        EXPECT_EQ(TaskDetailStore::isCompletionOnlyChange(current, next), row.completionOnly);
    }
    // With no earlier task there is nothing to compare with, so a first task does not count as a
    // tick.
    EXPECT_FALSE(TaskDetailStore::isCompletionOnlyChange(std::nullopt, current));
}

}  // namespace
}  // namespace quorla::app_composition
