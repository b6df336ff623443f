// One signed-in account over a real account database in a temporary folder, for tests of the
// stores: the controller connected, the actions writing to the database, data seeded and changed
// as the sync store receives it from the server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppComposition/testing/PausingMutationRepositories.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskComments.h"
#include "Domain/Workspace/Workspace.h"
#include "Domain/Workspace/WorkspaceLimits.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"
#include "Persistence/AccountDatabase/AccountDatabaseSession.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_composition::testing {

class TaskReadHoldingStore;

// The account's user and its workspace.
inline constexpr char kUserID[] = "u1";
inline constexpr char kWorkspaceID[] = "w1";

// "u1" with its workspace "w1" (owned by "u1") stored, the controller connected with actions over
// the offloaded mutation repositories (push requests go to fakes, identifiers are counted), and a
// session whose sync and push do nothing. The clock is fake. Main thread only.
//
// Two seams let a test order a read against a write: one read of a task through the controller
// can be held until the test releases it, and a pause can follow each task and comment commit.
// Without a pause set, QUORLA_TEST_COMMIT_PAUSE_MS names one of real milliseconds, for runs that
// look for reads landing before the write that caused them returns.
class LocalAccountFixture {
public:
    // Whether the seeded tasks end the first download of "w1"'s tasks or more pages are to come.
    enum class TaskDownload { complete, underWay };

    // Stores `lists` and `tasks` of "w1", then connects the controller, whose state is then ready
    // with the first list (in display order) selected. "w1" is the user's personal workspace when
    // `personal` says so.
    LocalAccountFixture(const std::vector<domain::List>& lists,
                        const std::vector<domain::Task>& tasks, bool personal = false,
                        TaskDownload download = TaskDownload::complete);
    // Ends the tasks asleep on the clock, disconnects and closes the database.
    ~LocalAccountFixture();
    LocalAccountFixture(const LocalAccountFixture&) = delete;
    LocalAccountFixture& operator=(const LocalAccountFixture&) = delete;

    // Stores the tasks as the server now holds them, as received from another device; the live
    // queries over them are told.
    void receiveTasks(const std::vector<domain::Task>& tasks);
    // Stores a page of "w1"'s tasks as the sync downloads it; until a page ends the first
    // download, the tasks are still arriving.
    void receiveTaskPage(const std::vector<domain::Task>& tasks, bool endsFirstDownload);
    // Stores a task's comments as the server now holds them (another member's among them, say).
    void receiveComments(const domain::TaskComments& comments);
    // Stores the task's or the list's deletion on the server.
    void receiveDeletion(const domain::Task& task);
    void receiveDeletion(const domain::List& list);
    // Stores the workspace document as the server now holds it ("w1" with other members, say).
    void receiveWorkspace(const domain::Workspace& workspace);
    // Stores the seeded "w1" as the server now publishes it: with the bytes its attachments use
    // and its resolved limits.
    void receiveWorkspaceFigures(std::int64_t attachmentBytesUsed, domain::WorkspaceLimits limits);
    // "u1" joins `workspaceID` (owned by "u1"), whose lists and tasks are then stored as received.
    void joinWorkspace(const std::string& workspaceID, const std::vector<domain::List>& lists,
                       const std::vector<domain::Task>& tasks);
    // Nobody is signed in from now on, and the controller has closed the account.
    void signOut();

    // The task as stored now; none without one.
    [[nodiscard]] std::optional<domain::Task> storedTask(const std::string& taskID) const;
    // How many change callbacks the account's database holds now.
    [[nodiscard]] std::size_t changeRegistrationCount() const;
    // The next read of a single task, or of a workspace's attachments, through the controller
    // takes its answer and then waits until `releaseTaskRead()`; the reads after it answer at once.
    void holdNextTaskRead();
    // Whether the held read has taken its answer and waits.
    [[nodiscard]] bool taskReadHeld() const;
    // Ends every hold.
    void releaseTaskRead();
    // From now on each such read waits after its answer, until released in the order they
    // answered, one by one.
    void holdEveryTaskRead();
    [[nodiscard]] std::uint64_t heldTaskReads() const;
    void releaseOldestTaskRead();
    // Runs the loop until the pool runs nothing but held reads and nothing is left to run.
    [[nodiscard]] bool runUntilOnlyHeldTaskReadsRun() const;
    // Awaited after each task or comment commit answered, before the action goes on; none
    // pauses nothing.
    void pauseAfterCommits(CommitPause pause) { *commitPause_ = std::move(pause); }

    // How many task mutations wait in the outbox.
    [[nodiscard]] std::size_t pendingTaskMutations() const;
    // The task outbox's entries in the order they were queued: the command's kind
    // ("UPDATE_TASK_CONTENT", ...) and its stored payload as JSON text.
    struct OutboxEntry {
        std::string kind;
        std::string payload;
    };
    [[nodiscard]] std::vector<OutboxEntry> taskOutbox() const;

    [[nodiscard]] const std::shared_ptr<app_logic::AccountDataController>& controller() const {
        return controller_;
    }
    [[nodiscard]] const std::shared_ptr<runtime::FakeClock>& clock() const { return clock_; }
    // The open database the controller's session works on, for what sits beside the session.
    [[nodiscard]] const persistence::AccountDatabaseSession& database() const { return session_; }
    // "u1" until signOut().
    [[nodiscard]] const std::optional<std::string>& signedInUser() const { return signedInUser_; }
    // A file beside the account's database (not created), removed with it.
    [[nodiscard]] std::filesystem::path file(std::string_view name) const {
        return folder_.file(name);
    }

private:
    persistence::testing::TemporaryDatabaseFolder folder_;
    std::shared_ptr<runtime::FakeClock> clock_;
    persistence::AccountDatabaseSession session_;
    std::shared_ptr<const local_db::LocalInitialSyncStore> store_;
    std::shared_ptr<TaskReadHoldingStore> observedStore_;
    std::shared_ptr<CommitPause> commitPause_;
    std::optional<std::string> signedInUser_ = kUserID;
    std::vector<std::string> workspaceIDs_ = {kWorkspaceID};
    std::optional<std::string> personalWorkspaceID_;
    std::shared_ptr<app_logic::AccountDataController> controller_;
    std::int64_t revision_ = 1;
};

}  // namespace quorla::app_composition::testing
