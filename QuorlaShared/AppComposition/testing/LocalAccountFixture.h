// One signed-in account over a real account database in a temporary folder, for tests of the
// stores: the controller connected, the actions writing to the database, data seeded and changed
// as the sync store receives it from the server.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/AccountData/AccountDataController.h"
#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"
#include "Persistence/AccountDatabase/AccountDatabaseSession.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_composition::testing {

// The account's user and its workspace.
inline constexpr char kUserID[] = "u1";
inline constexpr char kWorkspaceID[] = "w1";

// "u1" with its workspace "w1" (owned by "u1") stored, the controller connected with actions over
// the offloaded mutation repositories (push requests go to fakes, identifiers are counted), and a
// session whose sync and push do nothing. The clock is fake. Main thread only.
class LocalAccountFixture {
public:
    // Stores `lists` and `tasks` of "w1", then connects the controller, whose state is then ready
    // with the first list (in display order) selected.
    LocalAccountFixture(const std::vector<domain::List>& lists,
                        const std::vector<domain::Task>& tasks);
    // Ends the tasks asleep on the clock, disconnects and closes the database.
    ~LocalAccountFixture();
    LocalAccountFixture(const LocalAccountFixture&) = delete;
    LocalAccountFixture& operator=(const LocalAccountFixture&) = delete;

    // Stores the tasks as the server now holds them, as received from another device; the live
    // queries over them are told.
    void receiveTasks(const std::vector<domain::Task>& tasks);
    // Stores the task's deletion on the server.
    void receiveDeletion(const domain::Task& task);
    // Nobody is signed in from now on, and the controller has closed the account.
    void signOut();

    // The task as stored now; none without one.
    [[nodiscard]] std::optional<domain::Task> storedTask(const std::string& taskID) const;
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
    std::optional<std::string> signedInUser_ = kUserID;
    std::shared_ptr<app_logic::AccountDataController> controller_;
    std::int64_t revision_ = 1;
};

}  // namespace quorla::app_composition::testing
