/*
 * Pins what a screen reads from each controller state: notice key, primary button, busy and retry
 * flags, loaded choice and progress. The first test walks a table in which a state built by a
 * factory function stands beside its expected values. The second fixes equality, on which the
 * controller's own tests rely when they compare lists of published states.
 */
#include "AppLogic/LegacyMigration/LegacyMigrationControllerState.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/testing/LegacyMigration/LegacyMigrationFixtures.h"
#include "AppLogic/testing/LegacyMigration/LegacyMigrationStatePrinting.h"

namespace quorla::app_logic {
namespace legacy_migration_controller_state_test {

using State = LegacyMigrationControllerState;
using Op = LegacyMigrationOperation;
using testing::copyGroup;

TEST(LegacyMigrationControllerStateTest, EveryCaseDerivesItsScreenValues) {
    // The three choices differ in what disables the primary button: 3 members within a limit of 5
    // leave it enabled, an empty selection disables it, and so do 3 members against a limit of 2.
    const auto loaded = LegacyMigrationLoadedState::make({copyGroup("g", 3, 5)}, "m", {"g"});
    const auto nothingSelected = LegacyMigrationLoadedState::make({copyGroup("g", 3)}, "m", {});
    const auto overLimit = LegacyMigrationLoadedState::make({copyGroup("g", 3, 2)}, "m", {"g"});
    const LegacyMigrationProgress progress{
        .completedGroupCount = 1, .phase = LegacyMigrationPhase::copying, .totalGroupCount = 3};
    struct Case {
        State state;
        std::string_view noticeKey;
        std::optional<std::string_view> primaryKey;
        bool primaryDisabled;
        bool busy;
        bool retryable;
        // Points at one of the locals above, which outlive the table. A null pointer means that
        // the state must carry no loaded choice.
        const LegacyMigrationLoadedState* loaded;
        std::optional<LegacyMigrationProgress> progress;
    };
    // Waiting and previewing show the same notice and differ in busy alone. For failed and
    // rejected states, retryable repeats the last argument of the factory function, and the
    // primary key is absent. An execution in progress is not busy and offers to continue, while an
    // executing one is busy and offers nothing.
    const std::vector<Case> cases = {
        {State::ready(loaded), "ready", "executeLabel", false, false, false, &loaded, {}},
        {State::ready(nothingSelected),
         "ready",
         "executeLabel",
         true,
         false,
         false,
         &nothingSelected,
         {}},
        {State::ready(overLimit), "ready", "executeLabel", true, false, false, &overLimit, {}},
        {State::executing(loaded), "executing", {}, true, true, false, &loaded, {}},
        {State::inProgress(loaded, progress), "progress", "continueLabel", false, false, false,
         &loaded, progress},
        {State::complete(loaded, progress), "complete", {}, true, false, false, &loaded, progress},
        {State::failed(LegacyMigrationClientError::network, loaded, Op::execute, true),
         "networkFailed",
         {},
         true,
         false,
         true,
         &loaded,
         {}},
        {State::failed(LegacyMigrationClientError::configuration, std::nullopt, Op::preview, false),
         "configurationFailed",
         {},
         true,
         false,
         false,
         nullptr,
         {}},
        {State::rejected(LegacyMigrationExecuteRejection::grantReplayed, std::nullopt, Op::preview,
                         false),
         "grantReplay",
         {},
         true,
         false,
         false,
         nullptr,
         {}},
        {State::rejected(LegacyMigrationExecuteRejection::groupBusy, loaded, Op::resume, true),
         "groupBusy",
         {},
         true,
         false,
         true,
         &loaded,
         {}},
        {State::waiting(), "previewing", {}, true, false, false, nullptr, {}},
        {State::missingGrant(), "missingGrant", {}, true, false, false, nullptr, {}},
        {State::previewing(), "previewing", {}, true, true, false, nullptr, {}},
    };
    for (const auto& each : cases) {
        // Prints the state itself, since the cases have no names of their own.
        SCOPED_TRACE(::testing::PrintToString(each.state));

        EXPECT_EQ(each.state.noticeKey(), each.noticeKey);
        EXPECT_EQ(each.state.primaryKey(), each.primaryKey);
        EXPECT_EQ(each.state.primaryDisabled(), each.primaryDisabled);
        EXPECT_EQ(each.state.busy(), each.busy);
        EXPECT_EQ(each.state.retryable(), each.retryable);
        if (each.loaded == nullptr) {
            EXPECT_EQ(each.state.loaded(), nullptr);
        } else {
            // Stops the test on a null pointer, because the next line dereferences it.
            ASSERT_NE(each.state.loaded(), nullptr);
            EXPECT_EQ(*each.state.loaded(), *each.loaded);
        }
        EXPECT_EQ(each.state.progress(), each.progress);
    }
}

TEST(LegacyMigrationControllerStateTest, StatesAreEqualByCaseAndPayload) {
    // An empty choice is enough here, as the comparisons turn on the kind of state and on its
    // other parts.
    const auto loaded = LegacyMigrationLoadedState::make({}, "m", {});

    EXPECT_EQ(State::executing(loaded), State::executing(loaded));
    EXPECT_NE(State::executing(loaded), State::ready(loaded));
    // The two states differ in the retry flag alone, the next pair in the presence of the choice
    // alone.
    EXPECT_NE(State::failed(LegacyMigrationClientError::network, loaded, Op::resume, true),
              State::failed(LegacyMigrationClientError::network, loaded, Op::resume, false));
    EXPECT_NE(State::failed(LegacyMigrationClientError::network, loaded, Op::resume, true),
              State::failed(LegacyMigrationClientError::network, std::nullopt, Op::resume, true));
    // A default constructed state is the waiting one, not an empty value outside the known cases.
    EXPECT_EQ(State{}, State::waiting());
}

}  // namespace legacy_migration_controller_state_test
}  // namespace quorla::app_logic
