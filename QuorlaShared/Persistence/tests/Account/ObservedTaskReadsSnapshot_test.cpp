/*
 * Checks that a query for tasks never mixes task rows from one commit with child rows from
 * another. Three tasks are stored through the account driver, and a forwarding driver between it
 * and the repository can slip a commit in between the two reads. Each query then runs four times:
 * undisturbed, with the commit landing in the middle, after that commit, and once the change is
 * undone. The change and its undoing go through the pool that the account driver reads from, so
 * both touch the same database.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Task/TaskLogic.h"
#include "Domain/testing/TaskFixtures.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Projection/WorkspaceProjectionConverter.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/testing/SyncStore/InstrumentedSyncDriver.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/testing/MigratedPool.h"
#include "Persistence/testing/StoredTaskRows.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::persistence {
namespace {

// Forwards to the account driver and, once armed, commits a change of every subtask's text just
// before the next read of child rows.
class CommitBeforeChildRows final : public local_db::testing::InstrumentedSyncDriver {
public:
    // The base class is initialised before the members, so it reads inner while the pointer is
    // still set; the move into inner_ only comes after that.
    CommitBeforeChildRows(std::shared_ptr<SqlAccountDriver> inner,
                          std::shared_ptr<SqlConnectionPool> pool)
        : InstrumentedSyncDriver(inner), inner_(std::move(inner)), pool_(std::move(pool)) {}

    // The account driver opens the snapshot, but the reads run inside it are the repository's own
    // and still reach the override of readTaskChildRows below. That is how a commit can land while
    // the snapshot is held.
    bool readInOneSnapshot(const std::function<void()>& reads) override {
        return inner_->readInOneSnapshot(reads);
    }

    std::vector<local_db::LocalTaskChildRows> readTaskChildRows(
        const std::vector<local_db::TaskProjectionRecord>& tasks) override {
        // The flag is cleared before the write, so one arming gives one commit and the next read
        // passes straight through.
        if (std::exchange(armed, false)) {
            pool_->write([](SqlConnection& writer) {
                writer.execute("UPDATE subtasks SET text = text || ' changed'");
            });
            ++commits;
        }
        return inner_->readTaskChildRows(tasks);
    }

    bool armed = false;
    // Shows that the commit really took place; without it, an armed read that never asked for
    // child rows would look like a success.
    int commits = 0;

private:
    std::shared_ptr<SqlAccountDriver> inner_;
    std::shared_ptr<SqlConnectionPool> pool_;
};

// The fixture's input describes a completed task. The open variant therefore clears the completion
// time and the recurrence edit time together with the status.
domain::Task storedTask(const std::string& id, bool open) {
    auto input = domain::testing::fullTaskInput();
    input.id = domain::TaskId{id};
    if (open) {
        input.status = domain::TaskStatus::open;
        input.completedAt = std::nullopt;
        input.recurrenceEditedAt = std::nullopt;
    }
    return domain::TaskLogic::createTask(input).value();
}

// Each live query of tasks reads the task rows and their child rows from one snapshot: a commit
// landing between the two reads shows in the next read, never half in this one.
TEST(ObservedTaskReadsSnapshot, TaskRowsAndChildRowsComeFromOneSnapshot) {
    // Declared first and so destroyed last, after the pool that works on its file.
    testing::TemporaryDatabaseFolder folder;
    const auto pool = testing::openMigratedPool(folder.file());
    const auto account = std::make_shared<SqlAccountDriver>(pool, [] {});
    // Two open tasks and one completed one; the expected counts of the queries below follow from
    // this split.
    const std::vector tasks{storedTask("t-1", true), storedTask("t-2", true),
                            storedTask("t-3", false)};
    account->transaction([&](local_db::LocalInitialSyncTransaction& transaction) {
        namespace converter = local_db::ProjectionConverter;
        const auto version = local_db::kCurrentProjectionVersion;
        const domain::WorkspaceId workspaceId = tasks.front().workspaceId;
        const auto workspace = converter::toWorkspaceProjection(
            domain::makeWorkspace(workspaceId, domain::WorkspaceKind::shared,
                                  {domain::testing::membershipOf(
                                      "u-1", domain::MembershipRole::owner, workspaceId.value)},
                                  "Team", true),
            version);
        transaction.upsertWorkspace(workspace.workspace);
        transaction.replaceMemberships(workspaceId, workspace.memberships);
        for (const auto& task : tasks) {
            testing::storeTaskRows(transaction, task);
        }
    });
    // The repository sees only the wrapper, while setup and the check of unreadable rows use the
    // account driver directly.
    const auto driver = std::make_shared<CommitBeforeChildRows>(account, pool);
    const local_db::LocalInitialSyncRepository repository{driver};
    const domain::WorkspaceId workspace = tasks.front().workspaceId;
    const domain::ListId list = tasks.front().listId;
    // Later than the due and completion times in the fixture, so neither cut-off that uses it
    // drops a task: the completed query still gives 1 and the due query 2.
    const domain::Instant later{.seconds = 4000000000, .nanoseconds = 0};

    struct Query {
        const char* name;
        std::function<std::vector<domain::Task>()> read;
        std::size_t count;
    };
    // Each read builds a new observation and runs its reader once, so no result is carried over
    // from an earlier call. This also makes the changes query a first read each time.
    const std::vector<Query> queries{
        {"visible list tasks",
         [&] {
             return repository.observeVisibleListTasks(workspace, list, std::nullopt, false)
                 .reader()
                 .value();
         },
         3},
        {"visible list changes, first read",
         [&] {
             return repository.observeVisibleListTaskChanges(workspace, list, std::nullopt, false)
                 .reader()
                 .value()
                 .tasks;
         },
         3},
        {"previous completed tasks",
         [&] {
             return repository
                 .observePreviousCompletedTasks(workspace, list, later, false, std::nullopt, 10)
                 .reader()
                 .value();
         },
         1},
        {"one task",
         [&] {
             // A missing task becomes an empty vector, so the size check in the loop reports it
             // instead of an empty optional being dereferenced.
             const auto task = repository.observeTask(workspace, domain::TaskId{"t-2"}).reader();
             return task.value() ? std::vector{**task} : std::vector<domain::Task>{};
         },
         1},
        {"open tasks due before",
         [&] {
             return repository.observeOpenTasksDueBefore(workspace, later.seconds).reader().value();
         },
         2},
        {"search",
         [&] {
             // The three tasks share the fixture's title, so searching for the title of the first
             // finds all of them.
             return repository.observeTaskSearch(workspace, tasks.front().title.value, std::nullopt)
                 .reader()
                 .value();
         },
         3},
        {"a page of the list's tasks",
         [&] {
             auto page =
                 repository
                     .observeListTaskPage(workspace, list,
                                          local_db::ListTaskPageRequest{.placesAfter = std::nullopt,
                                                                        .openAfter = std::nullopt,
                                                                        .readsPlaces = true,
                                                                        .assignee = std::nullopt,
                                                                        .limit = 10})
                     .reader()
                     .value();
             // Both halves of the page are joined, so an open task appears twice: 3 tasks by place
             // plus 2 open ones make 5.
             auto read = std::move(page.places.tasks);
             read.insert(read.end(), page.open.tasks.begin(), page.open.tasks.end());
             return read;
         },
         5},
        {"the workspace's tasks with attachments",
         [&] { return repository.observeWorkspaceAttachments(workspace).reader().value().tasks; },
         3},
    };
    for (const Query& query : queries) {
        SCOPED_TRACE(query.name);
        const auto before = query.read();
        ASSERT_EQ(before.size(), query.count);
        // The text comparison further down takes the first subtask of the first task, which must
        // exist.
        ASSERT_FALSE(before.front().subtasks.empty());
        driver->armed = true;
        const int commits = driver->commits;
        // The commit lands after the task rows and before the child rows of this read. If the
        // child rows came from a newer state, their texts would end in " changed" and the
        // comparison would fail.
        EXPECT_EQ(query.read(), before);
        EXPECT_EQ(driver->commits, commits + 1);
        // The driver has disarmed itself, so this read only looks at what was committed during the
        // one before.
        const auto after = query.read();
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(after.front().subtasks.front().text.value,
                  before.front().subtasks.front().text.value + " changed");
        // Takes the suffix off again: " changed" has 8 characters, so "Step changed" with 12 keeps
        // its first 4. The next query then starts from the original texts.
        pool->write([](SqlConnection& writer) {
            writer.execute("UPDATE subtasks SET text = substr(text, 1, length(text) - 8)");
        });
        EXPECT_EQ(query.read(), before);
    }
    // No row was dropped as unreadable along the way.
    EXPECT_TRUE(account->unreadableRows().empty());
}

}  // namespace
}  // namespace quorla::persistence
