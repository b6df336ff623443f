/*
 * Tests how local account data is removed: the purge disconnects first, then cleans up the
 * workspaces side by side, and deletes the database last. A cleanup can go wrong in two ways with
 * different effects: it can report failed operations in its result, or it can throw. The fakes log
 * to one shared journal and keep unanswered calls waiting, which makes both the order and the
 * overlap of the calls visible. The last test covers the purge plan, which computes names and
 * locations without calling a port.
 */
#include "AppLogic/Account/Deletion/AccountDeletionLocalPurge.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppLogic/testing/Account/FakeLocalPurgePorts.h"
#include "LocalDBModel/Migrations/AccountDatabaseName.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace account_deletion_local_purge_test {

using testing::CallJournal;
using Operation = WorkspaceArtifactCleanupOperation;
using runtime::runToCompletion;
using runtime::runUntilIdle;

const domain::UserId kUser{"u1"};
const std::vector<domain::WorkspaceId> kTwoWorkspaces{domain::WorkspaceId{"w1"},
                                                      domain::WorkspaceId{"w2"}};
// Has the 64 characters the plan accepts, in upper case, while kHexB is in lower case; both forms
// are valid.
const std::string kHexA(64, 'A');
const std::string kHexB(64, 'b');

struct Fixture {
    // The initialiser reads the fakes although they are declared further down; this works because
    // initialisation follows declaration order, in which purge comes last.
    explicit Fixture(std::vector<domain::WorkspaceId> workspaceIds = kTwoWorkspaces)
        : purge(std::make_shared<AccountDeletionLocalPurge>(accountData, database, artifacts, kUser,
                                                            std::move(workspaceIds))) {}

    std::shared_ptr<CallJournal> journal = std::make_shared<CallJournal>();
    std::shared_ptr<testing::FakeAccountDataConnecting> accountData =
        std::make_shared<testing::FakeAccountDataConnecting>(journal);
    std::shared_ptr<testing::FakeAccountDatabaseDeleting> database =
        std::make_shared<testing::FakeAccountDatabaseDeleting>(journal);
    std::shared_ptr<testing::FakeWorkspaceArtifactCleanup> artifacts =
        std::make_shared<testing::FakeWorkspaceArtifactCleanup>(journal);
    // Has to remain the last member, since the constructor builds it from the fakes above.
    std::shared_ptr<AccountDeletionLocalPurge> purge;
};

TEST(AccountDeletionLocalPurgeTest, DisconnectsCleansEveryWorkspaceAtOnceThenDeletesTheDatabase) {
    Fixture fixture;
    fixture.accountData->disconnections.answer();
    fixture.database->deletions.answer();

    auto purging = fixture.purge->purge({});
    runUntilIdle();
    // Two calls waiting at the same time show that the cleanups overlap; one after the other, only
    // the first would be waiting here.
    EXPECT_EQ(fixture.artifacts->cleanups.waiting(), 2u);
    fixture.artifacts->cleanups.answer(WorkspaceArtifactCleanupResult{});
    fixture.artifacts->cleanups.answer(WorkspaceArtifactCleanupResult{});
    runToCompletion(std::move(purging));

    // The database goes only after both cleanups have been answered.
    EXPECT_EQ(*fixture.journal,
              (CallJournal{"disconnect", "cleanup", "cleanup", "deleteDatabase"}));
    EXPECT_EQ(fixture.artifacts->cleanups.calls()[0], std::tuple(kUser, kTwoWorkspaces[0]));
    EXPECT_EQ(fixture.artifacts->cleanups.calls()[1], std::tuple(kUser, kTwoWorkspaces[1]));
    EXPECT_EQ(fixture.database->deletions.calls(),
              (std::vector<std::tuple<domain::UserId>>{{kUser}}));
}

TEST(AccountDeletionLocalPurgeTest, WithoutWorkspacesOnlyTheSessionAndTheDatabaseGo) {
    // An empty list is valid: there is nothing to clean up, and the purge goes straight on to the
    // database.
    Fixture fixture(std::vector<domain::WorkspaceId>{});
    fixture.accountData->disconnections.answer();
    fixture.database->deletions.answer();

    runToCompletion(fixture.purge->purge({}));

    EXPECT_EQ(*fixture.journal, (CallJournal{"disconnect", "deleteDatabase"}));
}

TEST(AccountDeletionLocalPurgeTest, FailedOperationsStillLetTheDatabaseBeDeleted) {
    Fixture fixture;
    fixture.accountData->disconnections.answer();
    // The result lists the operations that failed, so an empty one means success. Here "w1"
    // reports a failed cache cleanup and "w2" succeeds.
    fixture.artifacts->cleanups.answer(WorkspaceArtifactCleanupResult{{Operation::cache}});
    fixture.artifacts->cleanups.answer(WorkspaceArtifactCleanupResult{});
    fixture.database->deletions.answer();

    // Catches the error by hand because EXPECT_THROW checks only the type, while the case inside
    // the error matters here too.
    try {
        runToCompletion(fixture.purge->purge({}));
        ADD_FAILURE() << "the purge succeeded";
    } catch (const AccountDeletionLocalPurgeError& error) {
        EXPECT_EQ(error, AccountDeletionLocalPurgeError(
                             AccountDeletionLocalPurgeError::Case::workspaceArtifactPurgeFailed));
    }
    // The reported failure is raised only after the database has been deleted, so one leftover
    // artifact does not keep the account's data on the device.
    EXPECT_EQ(fixture.database->deletions.count(), 1u);
}

TEST(AccountDeletionLocalPurgeTest, AThrowingCleanupCancelsTheOthersAndKeepsTheDatabase) {
    Fixture fixture(
        {domain::WorkspaceId{"w1"}, domain::WorkspaceId{"w2"}, domain::WorkspaceId{"w3"}});
    fixture.accountData->disconnections.answer();
    auto purging = fixture.purge->purge({});
    runUntilIdle();
    // All three cleanups have to be under way before the second one fails, otherwise the test
    // would not show what happens to the others.
    ASSERT_EQ(fixture.artifacts->cleanups.waiting(), 3u);

    fixture.artifacts->cleanups.answer(WorkspaceArtifactCleanupResult{});
    // Answers go to the waiting calls in order, so this error belongs to the second cleanup.
    fixture.artifacts->cleanups.fail(std::runtime_error("second"));
    runUntilIdle();
    EXPECT_FALSE(purging.isReady());  // the third is still awaited
    // Reports a failed operation on purpose: the exception of the second cleanup must win over
    // workspaceArtifactPurgeFailed.
    fixture.artifacts->cleanups.answer(WorkspaceArtifactCleanupResult{{Operation::grant}});

    // The inner catch checks the message and rethrows, so that EXPECT_THROW still sees the
    // exception and also fails the test if none is thrown.
    EXPECT_THROW(
        {
            try {
                runToCompletion(std::move(purging));
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "second");
                throw;
            }
        },
        std::runtime_error);
    // Unlike a failed operation in a result, a thrown error stops the purge before the database.
    EXPECT_EQ(fixture.database->deletions.count(), 0u);
}

TEST(AccountDeletionLocalPurgeTest, AFailedDisconnectOrDeletionFailsThePurge) {
    {
        SCOPED_TRACE("disconnect");
        Fixture fixture;
        fixture.accountData->disconnections.fail(std::runtime_error("disconnect"));

        EXPECT_THROW(runToCompletion(fixture.purge->purge({})), std::runtime_error);
        // Nothing is cleaned up or deleted while the session may still be connected.
        EXPECT_EQ(fixture.artifacts->cleanups.count(), 0u);
        EXPECT_EQ(fixture.database->deletions.count(), 0u);
    }
    {
        SCOPED_TRACE("database");
        // Without workspaces no cleanup has to be answered, and the database deletion is the only
        // thing that can fail.
        Fixture fixture(std::vector<domain::WorkspaceId>{});
        fixture.accountData->disconnections.answer();
        fixture.database->deletions.fail(std::runtime_error("database"));

        EXPECT_THROW(runToCompletion(fixture.purge->purge({})), std::runtime_error);
    }
}

TEST(AccountDeletionLocalPurgeTest, ThePlanNamesTheDatabaseFilesAndTheArtifactLocations) {
    const AccountDeletionPurgePlan plan(kUser, kTwoWorkspaces);
    const auto name = local_db::createAccountDatabaseName("u1");

    // SQLite keeps a write-ahead log and a shared-memory file next to the database, so all three
    // names belong to it.
    EXPECT_EQ(plan.databaseFileNames,
              (std::vector<std::string>{name, name + "-wal", name + "-shm"}));
    // Takes one key per workspace and keeps their order: the first location uses kHexB and the
    // second kHexA. The first argument is common to both and may equal one of the keys.
    const auto locations = plan.workspaceArtifacts(kHexA, {kHexB, kHexA});
    ASSERT_TRUE(locations.has_value());
    ASSERT_EQ(locations->size(), 2u);
    EXPECT_EQ((*locations)[0], WorkspaceArtifactCleanupLogic::location(kHexA, kHexB));
    EXPECT_EQ((*locations)[1], WorkspaceArtifactCleanupLogic::location(kHexA, kHexA));
    // One key for two workspaces gives no list at all, not a shorter one.
    EXPECT_EQ(plan.workspaceArtifacts(kHexA, {kHexB}), std::nullopt);
    // The count is right here, but a single malformed key rejects the whole list, so a caller
    // never receives only part of the locations.
    EXPECT_EQ(plan.workspaceArtifacts(kHexA, {kHexB, "short"}), std::nullopt);
}

}  // namespace account_deletion_local_purge_test
}  // namespace quorla::app_logic
