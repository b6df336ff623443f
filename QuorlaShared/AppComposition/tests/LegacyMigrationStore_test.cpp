/*
 * Drives a LegacyMigrationStore through preview, execution and resumption over a fake client, an
 * in-memory resume state, a fixed clock and a fixed request ID. Calling begin() with a link's
 * input previews that migration, and calling it with nullopt resumes the stored one. What
 * primary() achieves depends on the state reached: it executes from Ready, continues from
 * InProgress, and changes nothing after a failure or rejection. Tests compare the store's state
 * with the fake's call counts, which show whether a request was sent at all.
 */
#include "AppComposition/LegacyMigrationStore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include <QObject>
#include <QSignalSpy>

#include "AppLogic/testing/LegacyMigration/FakeLegacyMigrationClient.h"
#include "AppLogic/testing/LegacyMigration/InMemoryLegacyMigrationResumeState.h"
#include "AppLogic/testing/LegacyMigration/LegacyMigrationFixtures.h"
#include "AppLogic/testing/LegacyMigration/LegacyMigrationStatePrinting.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace legacy_migration_store_test {

using app_logic::LegacyMigrationClientError;
using app_logic::LegacyMigrationControllerState;
using State = LegacyMigrationControllerState;
using runtime::runToCompletion;
using runtime::runUntilIdle;

constexpr std::int64_t kNow = 1000;

// The expiry lies 60 seconds past the fixed clock, at 1060, so the link is still valid. The ID
// matches the "m-1" used in the preview and progress answers.
app_logic::LegacyMigrationInput linkInput() {
    return {.expiresAtUnixSeconds = kNow + 60, .grant = "grant-1", .migrationId = "m-1"};
}

// Phase and status change together at the total of two groups: progress(1) is copying and in
// progress, progress(2) is complete in both.
app_logic::LegacyMigrationExecutionResponse progress(std::int64_t completed) {
    const bool done = completed == 2;
    return {.completedGroupCount = completed,
            .migrationId = "m-1",
            .phase = done ? app_logic::LegacyMigrationPhase::complete
                          : app_logic::LegacyMigrationPhase::copying,
            .status = done ? app_logic::LegacyMigrationExecutionStatus::complete
                           : app_logic::LegacyMigrationExecutionStatus::inProgress,
            .totalGroupCount = 2};
}

class LegacyMigrationStoreTest : public ::testing::Test {
protected:
    // The store goes first, while the client and resume state still exist; the idle run then lets
    // work it left behind wind up before those members are destroyed.
    ~LegacyMigrationStoreTest() override {
        store_.reset();
        runUntilIdle();
    }

    // Previews one copy group of "m-1", which the preview selects.
    void reachReady() {
        // The answer is queued before begin() asks for it, so begin() can run to its end without a
        // pause.
        client_->previews.answer(app_logic::LegacyMigrationPreviewResponse{
            .groups = {app_logic::testing::copyGroup("g1", 2)}, .migrationId = "m-1"});
        runToCompletion(store_->begin(linkInput()));
        ASSERT_TRUE(std::holds_alternative<State::Ready>(store_->state().value));
    }

    std::shared_ptr<app_logic::testing::FakeLegacyMigrationClient> client_ =
        std::make_shared<app_logic::testing::FakeLegacyMigrationClient>();
    std::shared_ptr<app_logic::testing::InMemoryLegacyMigrationResumeState> resumeState_ =
        std::make_shared<app_logic::testing::InMemoryLegacyMigrationResumeState>();
    std::unique_ptr<LegacyMigrationStore> store_ = std::make_unique<LegacyMigrationStore>(
        client_, resumeState_, [] { return kNow; }, [] { return std::string("req-1"); });
};

TEST_F(LegacyMigrationStoreTest, AFreshStoreWaits) {
    EXPECT_EQ(store_->state(), State{State::Waiting{}});
}

TEST_F(LegacyMigrationStoreTest, PrimaryExecutesAReadyChoice) {
    reachReady();
    client_->executions.answer(progress(2));

    runToCompletion(store_->primary());

    EXPECT_EQ(client_->executions.count(), 1u);
    EXPECT_TRUE(std::holds_alternative<State::Complete>(store_->state().value));
}

TEST_F(LegacyMigrationStoreTest, PrimaryAfterAFailureAsksToExecuteInsteadOfRetrying) {
    client_->previews.answer(LegacyMigrationClientError::network);
    runToCompletion(store_->begin(linkInput()));
    ASSERT_TRUE(std::holds_alternative<State::Failed>(store_->state().value));

    runToCompletion(store_->primary());

    EXPECT_EQ(client_->previews.count(), 1u) << "a retry would have previewed again";
    EXPECT_EQ(client_->executions.count(), 0u) << "the controller executes only a ready choice";
    EXPECT_TRUE(std::holds_alternative<State::Failed>(store_->state().value));
}

TEST_F(LegacyMigrationStoreTest, PrimaryAfterARejectionAsksToExecuteInsteadOfRetrying) {
    reachReady();
    client_->executions.answer(app_logic::LegacyMigrationExecuteRejection::groupBusy);
    runToCompletion(store_->primary());
    ASSERT_TRUE(std::holds_alternative<State::Rejected>(store_->state().value));

    // The single execution counted below is the first primary's, which was answered with
    // groupBusy.
    runToCompletion(store_->primary());

    EXPECT_EQ(client_->executions.count(), 1u) << "a retry would have executed again";
    EXPECT_TRUE(std::holds_alternative<State::Rejected>(store_->state().value));
}

TEST_F(LegacyMigrationStoreTest, PrimaryInProgressContinuesTheMigration) {
    // With no link input, this stored ID is what begin() has to resume.
    resumeState_->stored = "m-1";
    std::optional<QCoro::Task<void>> continuing;
    // The handler runs inside the signal, so primary() is called while the resumption that
    // reported InProgress is still under way. Checking `continuing` limits this to the first such
    // report; without it, a later one would replace a task that is still running.
    QObject::connect(store_.get(), &LegacyMigrationStore::stateChanged, [&] {
        if (!continuing && std::holds_alternative<State::InProgress>(store_->state().value)) {
            continuing.emplace(store_->primary());
        }
    });
    auto resuming = store_->begin(std::nullopt);
    runUntilIdle();
    ASSERT_EQ(client_->resumes.count(), 1u);

    client_->resumes.answer(progress(1));
    runUntilIdle();

    ASSERT_TRUE(continuing.has_value());
    // The first of the three was answered with progress(1); the other two are waiting now, one for
    // each task.
    EXPECT_EQ(client_->resumes.count(), 3u) << "the running resumption's and the continuation's";
    // Both waiting requests need an answer, since runToCompletion below returns only once its task
    // has ended.
    while (client_->resumes.waiting() > 0) {
        client_->resumes.answer(progress(2));
        runUntilIdle();
    }
    runToCompletion(std::move(resuming));
    runToCompletion(std::move(*continuing));
    EXPECT_TRUE(std::holds_alternative<State::Complete>(store_->state().value));
}

TEST_F(LegacyMigrationStoreTest, AStateReportedAfterTheStoreWentTouchesNothing) {
    QSignalSpy changes(store_.get(), &LegacyMigrationStore::stateChanged);
    auto previewing = store_->begin(linkInput());
    // Takes begin() as far as its preview request, so the store is destroyed below with that
    // request still open.
    runUntilIdle();
    const auto seen = changes.count();
    EXPECT_GE(seen, 1);

    store_.reset();
    // Answering now lets the preview go on and report its outcome with no store left to receive
    // it. The test holds if the task still runs to its end.
    client_->previews.answer(app_logic::LegacyMigrationPreviewResponse{
        .groups = {app_logic::testing::copyGroup("g1", 2)}, .migrationId = "m-1"});
    runToCompletion(std::move(previewing));
}

}  // namespace legacy_migration_store_test
}  // namespace quorla::app_composition
