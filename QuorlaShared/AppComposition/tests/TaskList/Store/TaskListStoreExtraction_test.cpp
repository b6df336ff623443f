/*
 * Drives a task list store through its AI extraction path: it builds an extraction bound to the
 * ready workspace and the composer's list, adds drafts, and checks what reaches a fake repository.
 * The fixture starts one store per test on an empty L1 of w1. Tests then read back the recorded
 * commits, the due time history and the pairs collected by the metadata failure callback. New
 * account states go in through publish, which drains pending work before a test looks at the
 * store. Commits can be made to fail by index, which separates a lost task from a task that lost
 * only its schedule.
 */
#include "AppComposition/TaskList/Store/TaskListStore.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/AIExtraction/AIExtractionStore.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "AppLogic/testing/AIExtraction/ScriptedAIExtractionClient.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/List/ListLogic.h"
#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"

namespace quorla::app_composition {
namespace {

using app_logic::AIExtractionFailure;
using app_logic::testing::listOf;
using app_logic::testing::testTask;
using local_db::LocalInitialTaskListState;
using testing::readyRows;
using testing::TaskListStoreHarness;
using Testing = testing::TaskListStoreTesting;

// User "u", a member of w1 and w2, ready in `workspace` with lists L1 and L2; L1's tasks are
// `tasks`.
LocalInitialTaskListState readyForExtraction(const std::string& workspace,
                                             std::vector<domain::Task> tasks = {}) {
    domain::Workspace current;
    current.id = {workspace};
    // The workspace goes to both lists and to the current workspace alike, so publishing this
    // again for w2 keeps the ids L1 and L2. A check by list id alone would not notice such a
    // switch.
    return LocalInitialTaskListState::ready({
        .lists = {listOf("L1", "a", workspace), listOf("L2", "b", workspace)},
        .selectedList = listOf("L1", "a", workspace),
        .tasks = std::move(tasks),
        .taskComments = {},
        .user = {.id = {"u"}, .personalWorkspaceId = {}, .workspaceIds = {{"w1"}, {"w2"}}},
        .workspace = std::move(current),
    });
}

domain::Task listTask(const std::string& id, const std::string& orderKey,
                      domain::TaskStatus status) {
    auto task = testTask(id);
    task.listId = {"L1"};
    task.workspaceId = {"w1"};
    task.orderKey = {orderKey};
    task.status = status;
    return task;
}

// With a title alone, adding the draft takes a single CREATE_TASK commit; tests fill in a due or
// assignees to bring on the further ones.
app_logic::AIExtractionDraft draftOf(std::string title) {
    return {.id = 0,
            .title = std::move(title),
            .memo = "",
            .dueText = std::nullopt,
            .due = domain::NoDue{},
            .selected = true,
            .assigneeUserIds = {},
            .subtasks = {}};
}

// 2025-01-16T00:00:00Z, which is 09:00 on the 16th in Tokyo, the day after the store's clock.
const domain::ScheduledDue kTomorrow{.at = {.seconds = 1736985600},
                                     .timeZone = domain::IanaTimeZone("Asia/Tokyo")};

// Checks the shape alone: dashes at 8, 13, 18 and 23, and hex digits of one letter case elsewhere.
// Task ids are expected in upper case and subtask ids in lower case, hence the flag.
bool isUUID(const std::string& text, bool upper) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        const bool dash = index == 8 || index == 13 || index == 18 || index == 23;
        const bool hex =
            (c >= '0' && c <= '9') || (upper ? (c >= 'A' && c <= 'F') : (c >= 'a' && c <= 'f'));
        if (dash ? c != '-' : !hex) {
            return false;
        }
    }
    return true;
}

// A started store on L1 of w1 whose pages have landed, so its composer is available.
class TaskListStoreExtractionTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = harness_.makeStore();
        store_->setOnAIExtractionMetadataFailure([this](bool schedule, bool assignees) {
            metadataFailures_.emplace_back(schedule, assignees);
        });
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a store whose page never landed.
        ASSERT_TRUE(runtime::runUntil([&] {
            return store_->listPageStates().at(domain::ListId{"L1"}) == readyTaskListPage({});
        }));
        ASSERT_TRUE(store_->composerAvailable());
    }
    void TearDown() override { harness_.clock.cancelSleepers(); }

    std::shared_ptr<AIExtractionStore> makeExtraction() {
        return store_->makeAIExtraction(
            client_, nullptr, app_logic::AIExtractionMode::text, [](app_logic::AIExtractionMode) {},
            true, [](bool) {},
            [](app_logic::AIExtractionMode mode) {
                // The two modes get different numbers so that a test can tell which one was asked
                // for: 4 without an argument means the extraction's own text mode, 7 means the
                // photo mode passed in.
                return mode == app_logic::AIExtractionMode::text ? 4 : 7;
            });
    }
    // An exception thrown inside the coroutine comes out of this call, which the throwing tests
    // rely on. The workspace is the one the draft was extracted in, so after a switch to w2 the
    // default names the workspace left behind.
    void add(app_logic::AIExtractionDraft draft, const char* workspace = "w1") {
        runtime::runToCompletion(Testing::addExtractedCandidate(
            *store_, std::move(draft), domain::ListId{"L1"}, domain::WorkspaceId{workspace}));
    }
    void publish(LocalInitialTaskListState state) {
        harness_.publish(std::move(state));
        // Offloaded work is finished before the event loop is drained, so that what it hands back
        // to the loop is handled too before the caller checks anything.
        runtime::finishOffloadedWork();
        runtime::runUntilIdle();
    }
    [[nodiscard]] app_logic::testing::FakeMutationRepository& repository() {
        return *harness_.opener.repository;
    }

    TaskListStoreHarness harness_{readyForExtraction("w1")};
    // Declared after the harness, so it is destroyed before the harness it was made from.
    std::unique_ptr<TaskListStore> store_;
    std::shared_ptr<app_logic::testing::ScriptedAIExtractionClient> client_ =
        std::make_shared<app_logic::testing::ScriptedAIExtractionClient>();
    // One (schedule, assignees) pair per call of the hook, in call order; true marks the part that
    // failed.
    std::vector<std::pair<bool, bool>> metadataFailures_;
};

TEST_F(TaskListStoreExtractionTest, TheExtractionIsMadeForTheReadyWorkspaceAndTheComposersList) {
    // The published state selects L1, so the destination L2 below can come only from the
    // composer's choice.
    store_->selectComposerList("L2");
    const auto extraction = makeExtraction();

    ASSERT_NE(extraction, nullptr);
    EXPECT_EQ(extraction->workspaceID(), domain::WorkspaceId{"w1"});
    EXPECT_EQ(extraction->destinationID(), domain::ListId{"L2"});
    EXPECT_EQ(extraction->locale(), "en");
    EXPECT_EQ(extraction->timeZone(), "Asia/Tokyo");
    EXPECT_EQ(extraction->mode(), app_logic::AIExtractionMode::text);
    EXPECT_TRUE(extraction->addsWithoutConfirmation());
    EXPECT_EQ(extraction->lists(),
              (std::vector<app_logic::AIExtractionList>{{.id = {"L1"}, .name = "List L1"},
                                                        {.id = {"L2"}, .name = "List L2"}}));
    EXPECT_EQ(extraction->remaining(), 4);
    EXPECT_EQ(extraction->remaining(app_logic::AIExtractionMode::photo), 7);
    // 2025-02-01T00:00:00Z, after the store's 2025-01-15T01:00:00Z.
    EXPECT_EQ(extraction->monthlyResetAt(), 1738368000000.0);

    // The lists are read at each use: after a workspace switch there are none.
    publish(readyForExtraction("w2"));
    EXPECT_TRUE(extraction->lists().empty());
}

TEST_F(TaskListStoreExtractionTest, NoExtractionWithoutAReadyAccount) {
    // A loading state has no ready workspace to bind to, so callers get null and must check for
    // it.
    publish(LocalInitialTaskListState::loading());
    EXPECT_EQ(makeExtraction(), nullptr);
}

TEST_F(TaskListStoreExtractionTest, ADraftBecomesThreeLocalMutationsBeforeEveryOpenTask) {
    // The completed task has the lowest key, yet the key expected below has no lower neighbour and
    // "m" as the upper one. Counting completed tasks as neighbours would make the key against "0"
    // instead.
    harness_.opener.store->setTaskList(
        readyForExtraction("w1", {listTask("done", "0", domain::TaskStatus::completed),
                                  listTask("open", "m", domain::TaskStatus::open)}));
    auto draft = draftOf("Call the plumber");
    draft.memo = "before noon";
    draft.due = kTomorrow;
    draft.assigneeUserIds = {domain::UserId{"u"}};
    draft.subtasks = {"find the number", "call"};
    const auto history = harness_.history.entries();

    add(draft);

    // The create carries title, memo, list and subtasks; the due and the assignees follow as
    // commits 1 and 2. The order matters, since both change a task that must exist by then.
    EXPECT_EQ(
        harness_.committedKinds(),
        (std::vector<std::string>{"CREATE_TASK", "UPDATE_TASK_SCHEDULE", "SET_TASK_ASSIGNEES"}));
    const auto& created = repository().taskMutations.at(0);
    const auto& command =
        std::get<sync::CreateTaskCommand>(created.outboxEntry.mutation.command.value);
    EXPECT_EQ(command.origin, sync::TaskCreationOrigin::ai);
    const domain::Task& task = created.nextTask;
    EXPECT_TRUE(isUUID(task.id.value, true)) << task.id.value;
    EXPECT_EQ(task.title.value, "Call the plumber");
    EXPECT_EQ(task.note, std::optional(domain::TaskNote{"before noon"}));
    EXPECT_EQ(task.listId, domain::ListId{"L1"});
    EXPECT_EQ(task.createdByUserId, domain::UserId{"u"});
    // The draft's due is not part of the create; it first appears in the schedule commit checked
    // below.
    EXPECT_EQ(task.due, domain::Due(domain::NoDue{}));
    // The key depends on the generated task id, so the expected value is computed from that id and
    // cannot be a literal.
    EXPECT_EQ(task.orderKey, domain::ListLogic::createFractionalOrderKey(
                                 std::nullopt, domain::OrderKey{"m"}, task.id.value));
    ASSERT_EQ(task.subtasks.size(), 2U);
    EXPECT_TRUE(isUUID(task.subtasks[0].id.value, false)) << task.subtasks[0].id.value;
    EXPECT_EQ(repository().taskMutations.at(1).nextTask.due, domain::Due(kTomorrow));
    EXPECT_EQ(repository().taskMutations.at(2).nextTask.assigneeUserIds,
              std::vector<domain::UserId>{domain::UserId{"u"}});
    // 09:00 is remembered among the recent due times.
    EXPECT_NE(harness_.history.entries(), history);
    EXPECT_TRUE(metadataFailures_.empty());
}

TEST_F(TaskListStoreExtractionTest,
       InAnEmptyListTheOrderKeyHasNeitherNeighbourAndAnEmptyMemoNoNote) {
    add(draftOf("First"));

    ASSERT_EQ(harness_.committedKinds(), std::vector<std::string>{"CREATE_TASK"});
    const domain::Task& task = repository().taskMutations.at(0).nextTask;
    EXPECT_EQ(task.orderKey, domain::ListLogic::createFractionalOrderKey(std::nullopt, std::nullopt,
                                                                         task.id.value));
    // The draft's memo is an empty string, which must become no note at all and not a note with
    // empty text.
    EXPECT_EQ(task.note, std::nullopt);
}

TEST_F(TaskListStoreExtractionTest, AFailedScheduleLeavesTheTaskAndTellsTheHook) {
    // Commit indexes start at 0, so this fails the schedule and lets the create through.
    repository().failCommit(1, local_db::LocalRepositoryWriteError::transactionFailed());
    auto draft = draftOf("Pay rent");
    draft.due = kTomorrow;
    const auto history = harness_.history.entries();

    // The task is already stored when the schedule fails. Throwing here would report the whole add
    // as failed, so the loss goes to the hook instead.
    EXPECT_NO_THROW(add(draft));

    // The failed attempt is listed as well: the kinds record what was tried, not what succeeded.
    EXPECT_EQ(harness_.committedKinds(),
              (std::vector<std::string>{"CREATE_TASK", "UPDATE_TASK_SCHEDULE"}));
    EXPECT_EQ(metadataFailures_, (std::vector<std::pair<bool, bool>>{{true, false}}));
    // A due time that was not stored must not enter the recent ones either.
    EXPECT_EQ(harness_.history.entries(), history);
}

TEST_F(TaskListStoreExtractionTest, AFailedCreateIsThrownAndNothingFollows) {
    repository().failCommit(0, local_db::LocalRepositoryWriteError::transactionFailed());
    auto draft = draftOf("Pay rent");
    draft.due = kTomorrow;

    EXPECT_THROW(add(draft), app_logic::AccountActionError);
    // The draft has a due, but with no task to schedule the second commit is never tried. The hook
    // stays silent too, because the exception already reports the failure.
    EXPECT_EQ(harness_.committedKinds(), std::vector<std::string>{"CREATE_TASK"});
    EXPECT_TRUE(metadataFailures_.empty());
}

TEST_F(TaskListStoreExtractionTest, AfterAWorkspaceSwitchOrForAnotherListNothingIsWritten) {
    // Caught by hand, not with EXPECT_THROW, so that the failure's value can be compared as well
    // as its type.
    try {
        runtime::runToCompletion(Testing::addExtractedCandidate(
            *store_, draftOf("x"), domain::ListId{"L9"}, domain::WorkspaceId{"w1"}));
        ADD_FAILURE() << "a list that is not offered was written to";
    } catch (const AIExtractionFailure& failure) {
        EXPECT_EQ(failure, AIExtractionFailure::failed());
    }

    // L1 exists in w2 too, so the list check passes and the refusal has to come from comparing the
    // draft's w1 with the current workspace.
    publish(readyForExtraction("w2"));
    try {
        add(draftOf("x"));
        ADD_FAILURE() << "a task was added to the workspace left";
    } catch (const AIExtractionFailure& failure) {
        EXPECT_EQ(failure, AIExtractionFailure::failed());
    }
    // Covers both attempts above: each was refused before the first commit.
    EXPECT_EQ(repository().commitCount(), 0U);
}

TEST_F(TaskListStoreExtractionTest, InvalidSubtaskLinesThrowTheirDomainError) {
    auto draft = draftOf("Many steps");
    // The 101 lines are refused as a whole, not cut to a shorter list, and before the create, so
    // no task is left without its steps.
    draft.subtasks.assign(101, "step");

    EXPECT_THROW(add(draft), domain::DomainError);
    EXPECT_EQ(repository().commitCount(), 0U);
}

}  // namespace
}  // namespace quorla::app_composition
