/*
 * Drives the migration controller from the first link to completion against a scripted server, an
 * in-memory store, a settable clock and a countable source of request identifiers, all held by
 * Harness. A test queues answers before or during a call, lets the event loop run and then
 * compares three records: the published states, the shared journal of store and server calls, and
 * the stored migration id. The id is saved before an execution is sent and cleared on completion,
 * and a stored id leads a later begin to resume instead of previewing. The outcome tables fix
 * which endings keep that id and which may be retried.
 */
#include "AppLogic/LegacyMigration/LegacyMigrationController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppLogic/testing/LegacyMigration/FakeLegacyMigrationClient.h"
#include "AppLogic/testing/LegacyMigration/InMemoryLegacyMigrationResumeState.h"
#include "AppLogic/testing/LegacyMigration/LegacyMigrationFixtures.h"
#include "AppLogic/testing/LegacyMigration/LegacyMigrationStatePrinting.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace legacy_migration_controller_test {

using State = LegacyMigrationControllerState;
using Action = LegacyMigrationControllerActionResult;
using Op = LegacyMigrationOperation;
using Loaded = LegacyMigrationLoadedState;
using Journal = testing::CallJournal;
using enum LegacyMigrationClientError;
using runtime::runToCompletion;
using runtime::runUntilIdle;
using testing::claimGroup;
using testing::copyGroup;
using testing::excluded;

// The time on the harness clock unless a test sets another. Expiry times are written relative to
// it.
constexpr std::int64_t kNow = 1000;

// With the defaults the link belongs to "m-1" and expires at 1060, 60 seconds after the harness
// clock.
LegacyMigrationInput link(std::string migrationId = "m-1", std::int64_t expiresAt = kNow + 60) {
    return {.expiresAtUnixSeconds = expiresAt,
            .grant = "grant-1",
            .migrationId = std::move(migrationId)};
}

// The migration id matches the default link. Passing another one makes the answer belong to a
// foreign migration.
LegacyMigrationPreviewResponse previewOf(std::vector<LegacyMigrationPreviewGroup> groups,
                                         std::string migrationId = "m-1") {
    return {.groups = std::move(groups), .migrationId = std::move(migrationId)};
}

// Phase and status follow from the counts, so an answer cannot contradict itself: (1, 3) is
// copying and in progress, (3, 3) is complete in both.
LegacyMigrationExecutionResponse progressAnswer(std::int64_t completed, std::int64_t total,
                                                std::string migrationId = "m-1") {
    const bool done = completed == total;
    return {.completedGroupCount = completed,
            .migrationId = std::move(migrationId),
            .phase = done ? LegacyMigrationPhase::complete : LegacyMigrationPhase::copying,
            .status = done ? LegacyMigrationExecutionStatus::complete
                           : LegacyMigrationExecutionStatus::inProgress,
            .totalGroupCount = total};
}

LegacyMigrationProgress progressOf(std::int64_t completed, std::int64_t total) {
    // Converted from the same answer that the fake server gives, so expected states and answers
    // cannot drift apart.
    return progress(progressAnswer(completed, total));
}

// What a resumption shows when it starts without the groups of an earlier preview.
Loaded placeholder(std::string migrationId = "m-1") {
    return Loaded::make({}, std::move(migrationId), {});
}

// A controller over a scripted server and an in-memory store, recording every published state.
// The server's calls and the store's calls share one journal.
struct Harness {
    Harness() = default;
    // The callbacks below capture this, so a copy would hold functions that still read and write
    // the original harness.
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Previews `groups` for the link of "m-1" and clears the record of getting there.
    void reachReady(std::vector<LegacyMigrationPreviewGroup> groups) {
        // An answer may be queued before the request exists. The fake hands it over when the
        // preview is called, so begin can run to its end in one go.
        client->previews.answer(previewOf(std::move(groups)));
        // A failed ASSERT leaves just this method, and the calling test goes on. The later checks
        // of that test may then fail as a consequence.
        ASSERT_EQ(runToCompletion(controller->begin(link())), Action::started);
        ASSERT_NE(controller->state().loaded(), nullptr);
        ASSERT_TRUE(std::holds_alternative<State::Ready>(controller->state().value));
        // What follows starts from an empty record. The counter of request identifiers is not
        // reset, but a preview draws none, so the first execution still gets "req-1".
        published.clear();
        journal->clear();
    }

    // Returns a copy, which stays valid when the controller moves on to another state. The current
    // state must carry a loaded choice, as the pointer is dereferenced unchecked.
    [[nodiscard]] Loaded shownChoice() const { return *controller->state().loaded(); }

    // Members are initialised in the order of their declaration: the journal has to exist before
    // the client and the store that write to it, and those before the controller.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<testing::FakeLegacyMigrationClient> client =
        std::make_shared<testing::FakeLegacyMigrationClient>(journal);
    std::shared_ptr<testing::InMemoryLegacyMigrationResumeState> store =
        std::make_shared<testing::InMemoryLegacyMigrationResumeState>(journal);
    std::int64_t now = kNow;
    bool clockFails = false;
    int requestIdsDrawn = 0;
    // Yields "req-1", "req-2" and so on. The controller reaches it through a lambda that looks the
    // function up at each call, so a test can replace it after the controller has been created.
    std::function<std::string()> nextRequestId = [this] {
        return "req-" + std::to_string(++requestIdsDrawn);
    };
    std::vector<State> published;
    // Stands last because its callbacks use the members above, which have to be constructed before
    // any of them can run.
    std::shared_ptr<LegacyMigrationController> controller = LegacyMigrationController::create(
        client, store,
        [this] {
            // Read at each call, so a test can make the clock fail at any time after construction.
            if (clockFails) {
                throw std::runtime_error("no clock");
            }
            return now;
        },
        [this] { return nextRequestId(); },
        [this](const State& state) { published.push_back(state); });
};

TEST(LegacyMigrationControllerTest, WithoutALinkOrAStoredMigrationItAsksForALinkOnce) {
    Harness harness;

    EXPECT_EQ(runToCompletion(harness.controller->begin(std::nullopt)), Action::started);
    // The one begin is used up even though it ended without a link, so a link offered afterwards
    // is not taken.
    EXPECT_EQ(runToCompletion(harness.controller->begin(link())), Action::ignored);

    EXPECT_EQ(harness.published, std::vector{State::missingGrant()});
    // The store was asked once and the server not at all.
    EXPECT_EQ(*harness.journal, Journal{"load"});
}

TEST(LegacyMigrationControllerTest, AGrantIsUsableOnlyStrictlyBeforeItsExpiry) {
    // The latest possible expiry, so that in the cases using it the outcome hangs on the clock
    // value alone.
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::string name;
        std::optional<std::string> stored;
        std::int64_t now;
        std::int64_t expiresAt;
        bool clockFails;
        State published;
    };
    const auto expired = State::rejected(LegacyMigrationExecuteRejection::grantExpired,
                                         std::nullopt, Op::preview, false);
    // Expiry at 1000 with the clock at 1000 is too late, 1001 is still in time. The clock itself
    // is accepted just strictly between -2^53 and 2^53: 9007199254740991 leads to a preview,
    // 9007199254740992 counts as expired even against the largest expiry. A clock that throws ends
    // in a failure without retry.
    const std::vector<Case> cases = {
        {"another migration stored, the link expiring this second", "m-old", kNow, kNow, false,
         expired},
        {"the clock at 2^53", std::nullopt, 9007199254740992, kLargest, false, expired},
        {"the clock at -2^53", std::nullopt, -9007199254740992, kLargest, false, expired},
        {"no clock", "m-old", kNow, kLargest, true,
         State::failed(unexpected, std::nullopt, Op::preview, false)},
        {"one second left", "m-old", kNow, kNow + 1, false, State::previewing()},
        {"the clock at 2^53 - 1", std::nullopt, 9007199254740991, kLargest, false,
         State::previewing()},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Harness harness;
        harness.store->stored = each.stored;
        harness.now = each.now;
        harness.clockFails = each.clockFails;

        auto begun = harness.controller->begin(link("m-1", each.expiresAt));
        // Runs as far as possible without an answer. A usable grant therefore stops at previewing,
        // while a refused one has already finished.
        runUntilIdle();

        EXPECT_EQ(harness.published, std::vector{each.published});
        EXPECT_EQ(harness.client->previews.count(),
                  each.published == State::previewing() ? 1u : 0u);
        // Neither a refused link nor a preview still under way touches the stored id of the other
        // migration.
        EXPECT_EQ(harness.store->stored, each.stored);
        // An attempt waiting for the server needs an answer, otherwise running it to completion
        // below would never end. Which answer it gets no longer matters to this test.
        if (harness.client->previews.waiting() > 0) {
            harness.client->previews.answer(LegacyMigrationPreviewResult{network});
        }
        EXPECT_EQ(runToCompletion(std::move(begun)), Action::started);
    }
}

TEST(LegacyMigrationControllerTest, AStoredMigrationResumesOneRequestAtATimeUntilComplete) {
    // With "m-1" stored, having no link and having a link of that same migration take the same
    // path. The expired link does no harm, since resuming does not use the grant.
    for (const auto& input :
         {std::optional<LegacyMigrationInput>{}, std::optional(link("m-1", kNow - 5))}) {
        SCOPED_TRACE(input ? "a link of the same migration, expired" : "no link");
        Harness harness;
        harness.store->stored = "m-1";
        // A clock that throws shows that no expiry check stands in the way of a resumption.
        harness.clockFails = true;

        auto begun = harness.controller->begin(input);
        runUntilIdle();
        ASSERT_EQ(harness.client->resumes.waiting(), 1u);
        harness.client->resumes.answer(progressAnswer(1, 3));
        runUntilIdle();
        // The answer of 1 out of 3 leads to a second request by itself, without a call from
        // outside, and there is one request waiting, not several.
        EXPECT_EQ(harness.client->resumes.count(), 2u);
        EXPECT_EQ(harness.client->resumes.waiting(), 1u);
        // Both remaining answers are queued at once. The second waits in the fake until the
        // controller asks for the third time.
        harness.client->resumes.answer(progressAnswer(2, 3));
        harness.client->resumes.answer(progressAnswer(3, 3));

        EXPECT_EQ(runToCompletion(std::move(begun)), Action::started);
        const auto shown = placeholder();
        // Each request publishes executing before it and its progress after it, so three answers
        // give six states.
        EXPECT_EQ(harness.published,
                  (std::vector{State::executing(shown), State::inProgress(shown, progressOf(1, 3)),
                               State::executing(shown), State::inProgress(shown, progressOf(2, 3)),
                               State::executing(shown), State::complete(shown, progressOf(3, 3))}));
        // The id is cleared once, after the answer that completes the migration. An interruption
        // before that leaves it in place for the next start.
        EXPECT_EQ(*harness.journal, (Journal{"load", "resume", "resume", "resume", "clear"}));
        EXPECT_EQ(std::get<0>(harness.client->resumes.calls().back()).migrationId, "m-1");
        EXPECT_EQ(harness.store->stored, std::nullopt);
    }
}

TEST(LegacyMigrationControllerTest, TheFirstPreviewShowsTheDefaultChoiceWhichTheTogglesChange) {
    Harness harness;
    harness.client->previews.answer(previewOf(
        {claimGroup("A"), copyGroup("B", 5), copyGroup("C", 2), copyGroup("D", 4, 30, true)}));

    EXPECT_EQ(runToCompletion(harness.controller->begin(link())), Action::started);

    ASSERT_EQ(harness.published.size(), 2u);
    EXPECT_EQ(harness.published.front(), State::previewing());
    EXPECT_EQ(std::get<0>(harness.client->previews.calls().front()).grant, "grant-1");
    // The order is not that of the preview, which lists A, B, C, D: the claimed group comes first,
    // then C with 2 members before B with 5. D is not part of the default choice.
    EXPECT_EQ(harness.shownChoice().selectedLegacyGroupIds,
              (std::vector<std::string>{"A", "C", "B"}));
    // Adding D pushes B out, so toggling one group can change the selection of another.
    EXPECT_EQ(harness.controller->toggleGroup("D"), Action::started);
    EXPECT_EQ(harness.shownChoice().selectedLegacyGroupIds,
              (std::vector<std::string>{"A", "C", "D"}));
    // D1 cannot be deselected, whereas D2 can. The refused toggle leaves the choice as it was.
    EXPECT_EQ(harness.controller->toggleMember("D1", "D"), Action::ignored);
    EXPECT_EQ(harness.controller->toggleMember("D2", "D"), Action::started);
    // Member selections keep the order of the preview, so D is found at index 3 although it stands
    // third among the selected groups.
    EXPECT_EQ(harness.shownChoice().memberSelections[3].selectedLegacyMemberKeys,
              (std::vector<std::string>{"D1", "D3", "D4"}));
    EXPECT_EQ(harness.controller->toggleGroup("nothing"), Action::ignored);
    // Previewing, ready and the two accepted toggles make four states. The ignored toggles publish
    // nothing.
    EXPECT_EQ(harness.published.size(), 4u);
    EXPECT_EQ(harness.published.back(), harness.controller->state());
}

TEST(LegacyMigrationControllerTest, APreviewForAnotherMigrationForgetsTheStoredOneOnceItSucceeds) {
    Harness harness;
    harness.store->stored = "m-old";
    // The preview itself succeeds here, and the step after it, forgetting "m-old", is the one that
    // fails.
    harness.store->failClear = true;
    harness.client->previews.answer(previewOf({claimGroup("A")}));

    EXPECT_EQ(runToCompletion(harness.controller->begin(link())), Action::started);
    // The preview that arrived is not shown while the old id could not be removed. The failure is
    // retryable and carries no loaded choice.
    EXPECT_EQ(harness.controller->state(),
              State::failed(unexpected, std::nullopt, Op::preview, true));
    EXPECT_EQ(harness.store->stored, "m-old");

    harness.store->failClear = false;
    harness.client->previews.answer(previewOf({claimGroup("A")}));
    EXPECT_EQ(runToCompletion(harness.controller->retry()), Action::started);

    EXPECT_EQ(harness.controller->state(),
              State::ready(Loaded::make({claimGroup("A")}, "m-1", {"A"})));
    // The retry repeats the preview and not just the failed clear. The journal also records the
    // attempt that failed, hence two entries for clear.
    EXPECT_EQ(*harness.journal, (Journal{"load", "preview", "clear", "preview", "clear"}));
    EXPECT_EQ(harness.store->stored, std::nullopt);
}

TEST(LegacyMigrationControllerTest, APreviewEndsInItsOutcomeAndOnlyFailuresOfTheCallRetry) {
    struct Case {
        std::string name;
        LegacyMigrationPreviewResult answer;
        State published;
        bool retried;
    };
    // A rejection of the preview is shown as the execute rejection of the same name, because a
    // rejected state has one type of reason. The last case answers the link of "m-1" with a
    // preview of "m-2", which is refused as unexpected and offers no retry.
    const std::vector<Case> cases = {
        {"a replayed grant", LegacyMigrationPreviewRejection::grantReplayed,
         State::rejected(LegacyMigrationExecuteRejection::grantReplayed, std::nullopt, Op::preview,
                         false),
         false},
        {"no network", network, State::failed(network, std::nullopt, Op::preview, true), true},
        {"no usable server address", configuration,
         State::failed(configuration, std::nullopt, Op::preview, false), false},
        {"the preview of another migration", previewOf({claimGroup("A")}, "m-2"),
         State::failed(unexpected, std::nullopt, Op::preview, false), false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Harness harness;
        harness.client->previews.answer(each.answer);

        EXPECT_EQ(runToCompletion(harness.controller->begin(link())), Action::started);
        EXPECT_EQ(harness.published, (std::vector{State::previewing(), each.published}));

        // Queued for the cases without a retry as well, so that a request sent by mistake would
        // show in the count below instead of waiting for ever.
        harness.client->previews.answer(each.answer);
        EXPECT_EQ(runToCompletion(harness.controller->retry()),
                  each.retried ? Action::started : Action::ignored);
        EXPECT_EQ(harness.client->previews.count(), each.retried ? 2u : 1u);
    }
}

TEST(LegacyMigrationControllerTest, AnExecutionInProgressIsFollowedToCompletion) {
    Harness harness;
    harness.reachReady({copyGroup("C", 2), claimGroup("A")});
    const auto choice = harness.shownChoice();
    // With 0 of 2 groups done the execution is accepted but unfinished, and the controller goes on
    // with a resume request, whose answer of 2 out of 2 ends the run.
    harness.client->executions.answer(progressAnswer(0, 2));
    harness.client->resumes.answer(progressAnswer(2, 2));

    EXPECT_EQ(runToCompletion(harness.controller->execute()), Action::started);

    EXPECT_EQ(harness.published,
              (std::vector{State::executing(choice), State::inProgress(choice, progressOf(0, 2)),
                           State::executing(choice), State::complete(choice, progressOf(2, 2))}));
    // The id is saved before the request goes out. In the opposite order, an interruption between
    // the two would leave a running migration that no later begin could find.
    EXPECT_EQ(*harness.journal, (Journal{"save m-1", "execute", "resume", "clear"}));
    const auto& request = std::get<0>(harness.client->executions.calls().front());
    // The request combines the grant of the link, the first identifier drawn and the selection as
    // it was shown at the time of the call.
    EXPECT_EQ(request, (LegacyMigrationExecuteRequest{.grant = "grant-1",
                                                      .requestId = "req-1",
                                                      .selectedGroups = choice.selectedGroups()}));
    EXPECT_EQ(std::get<0>(harness.client->resumes.calls().front()).migrationId, "m-1");
    EXPECT_EQ(harness.store->stored, std::nullopt);
    // A completed migration has nothing left to repeat.
    EXPECT_EQ(runToCompletion(harness.controller->retry()), Action::ignored);
}

TEST(LegacyMigrationControllerTest, AMalformedRequestIdentifierSendsNothing) {
    struct Case {
        std::string name;
        std::function<std::string()> requestId;
        bool sent;
    };
    // Makes a generator that returns the same identifier at each call, which lets the check below
    // call it again for the expected value.
    const auto always = [](std::string id) { return [id] { return id; }; };
    // The cases mark out the accepted form: 1 to 128 characters, the first not a hyphen, with
    // letters, digits and the marks . _ : - among those allowed. One "a" and 127 hyphens make
    // exactly 128, one hyphen more is refused. The check covers the text to its very end, so a
    // trailing line break fails as well.
    const std::vector<Case> cases = {
        {"a leading hyphen", always("-abc"), false},
        {"128 characters", always("a" + std::string(127, '-')), true},
        {"129 characters", always("a" + std::string(128, '-')), false},
        {"every allowed mark", always("Z9._:-a"), true},
        {"a space", always("a b"), false},
        {"a final line break", always("abc\n"), false},
        {"empty", always(""), false},
        {"a generator that throws", []() -> std::string { throw std::runtime_error("no id"); },
         false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Harness harness;
        harness.reachReady({copyGroup("C", 2)});
        const auto choice = harness.shownChoice();
        // Replaced after the preview, in time for the first identifier to be drawn by execute.
        harness.nextRequestId = each.requestId;
        harness.client->executions.answer(progressAnswer(1, 1));

        EXPECT_EQ(runToCompletion(harness.controller->execute()), Action::started);

        if (each.sent) {
            EXPECT_EQ(*harness.journal, (Journal{"save m-1", "execute", "clear"}));
            EXPECT_EQ(std::get<0>(harness.client->executions.calls().front()).requestId,
                      each.requestId());
        } else {
            EXPECT_EQ(harness.published,
                      std::vector{State::failed(unexpected, choice, Op::execute, false)});
            // Not even the save is recorded, so the identifier is checked before the store is
            // touched and no id is left behind for a request that was never sent.
            EXPECT_TRUE(harness.journal->empty());
            EXPECT_EQ(runToCompletion(harness.controller->retry()), Action::ignored);
        }
    }
}

TEST(LegacyMigrationControllerTest, ExecuteIsIgnoredWithoutAGroupOrOverAMemberLimit) {
    // The first group is selected but has 3 members against a limit of 2. The second is excluded
    // and so leaves the selection empty.
    for (const auto& group : {copyGroup("C", 3, 2), excluded(copyGroup("C", 1))}) {
        Harness harness;
        harness.reachReady({group});

        EXPECT_EQ(runToCompletion(harness.controller->execute()), Action::ignored);

        // An ignored call leaves no trace: no executing state, no save and no request.
        EXPECT_TRUE(harness.published.empty());
        EXPECT_TRUE(harness.journal->empty());
    }
}

TEST(LegacyMigrationControllerTest, AnExecutionOutcomeKeepsWhatARetryNeeds) {
    struct Case {
        std::string name;
        LegacyMigrationExecutionResult answer;
        std::function<State(const Loaded&)> published;
        std::optional<std::string> stored;
        bool retried;
    };
    // The expected state contains the choice, which exists only after the preview of each case, so
    // the table holds functions that receive it later. Capturing by copy matters, as the
    // parameters are gone when the inner function runs.
    const auto rejected = [](LegacyMigrationExecuteRejection rejection, bool retryable) {
        return [=](const Loaded& choice) {
            return State::rejected(rejection, choice, Op::execute, retryable);
        };
    };
    const auto failed = [](LegacyMigrationClientError error, bool retryable) {
        return [=](const Loaded& choice) {
            return State::failed(error, choice, Op::execute, retryable);
        };
    };
    // Retryable outcomes keep "m-1" in the store. Two endings without a retry, an expired grant
    // and a missing server address, remove it. An answer for "m-2" offers no retry either, but
    // leaves the stored id alone.
    const std::vector<Case> cases = {
        {"group busy", LegacyMigrationExecuteRejection::groupBusy,
         rejected(LegacyMigrationExecuteRejection::groupBusy, true), "m-1", true},
        {"selection invalid", LegacyMigrationExecuteRejection::selectionInvalid,
         rejected(LegacyMigrationExecuteRejection::selectionInvalid, true), "m-1", true},
        {"grant expired", LegacyMigrationExecuteRejection::grantExpired,
         rejected(LegacyMigrationExecuteRejection::grantExpired, false), std::nullopt, false},
        {"unavailable", unavailable, failed(unavailable, true), "m-1", true},
        {"no usable server address", configuration, failed(configuration, false), std::nullopt,
         false},
        {"an answer for another migration", progressAnswer(1, 1, "m-2"), failed(unexpected, false),
         "m-1", false},
        {"complete", progressAnswer(1, 1),
         [](const Loaded& choice) { return State::complete(choice, progressOf(1, 1)); },
         std::nullopt, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Harness harness;
        harness.reachReady({copyGroup("C", 2)});
        const auto choice = harness.shownChoice();
        harness.client->executions.answer(each.answer);

        EXPECT_EQ(runToCompletion(harness.controller->execute()), Action::started);
        EXPECT_EQ(harness.published.back(), each.published(choice));
        EXPECT_EQ(harness.store->stored, each.stored);

        // This answer is for the retry. Where no retry takes place, the count below shows that it
        // was not used.
        harness.client->executions.answer(progressAnswer(1, 1));
        EXPECT_EQ(runToCompletion(harness.controller->retry()),
                  each.retried ? Action::started : Action::ignored);
        // Has to hold before the list of calls is read from both ends below: with a single call,
        // first and last would be the same entry and the comparison would prove nothing.
        ASSERT_EQ(harness.client->executions.count(), each.retried ? 2u : 1u);
        if (each.retried) {
            // A new draw would give "req-2", so equality also shows that the retry reuses the
            // first request and does not build another.
            EXPECT_EQ(std::get<0>(harness.client->executions.calls().back()),
                      std::get<0>(harness.client->executions.calls().front()))
                << "the same request identifier and selection";
            EXPECT_EQ(harness.controller->state(), State::complete(choice, progressOf(1, 1)));
        }
    }
}

TEST(LegacyMigrationControllerTest, AResumptionOutcomeKeepsWhatARetryNeeds) {
    struct Case {
        std::string name;
        LegacyMigrationExecutionResult answer;
        State published;
        std::optional<std::string> stored;
        bool retried;
    };
    const auto shown = placeholder();
    // Two outcomes differ from those of an execution. An invalid selection cannot be retried here
    // and removes the stored id, and a missing server address keeps the id, since the migration
    // was already under way before this start.
    const std::vector<Case> cases = {
        {"group busy", LegacyMigrationExecuteRejection::groupBusy,
         State::rejected(LegacyMigrationExecuteRejection::groupBusy, shown, Op::resume, true),
         "m-1", true},
        {"selection invalid", LegacyMigrationExecuteRejection::selectionInvalid,
         State::rejected(LegacyMigrationExecuteRejection::selectionInvalid, shown, Op::resume,
                         false),
         std::nullopt, false},
        {"grant invalid", LegacyMigrationExecuteRejection::grantInvalid,
         State::rejected(LegacyMigrationExecuteRejection::grantInvalid, shown, Op::resume, false),
         std::nullopt, false},
        {"unavailable", unavailable, State::failed(unavailable, shown, Op::resume, true), "m-1",
         true},
        {"no usable server address", configuration,
         State::failed(configuration, shown, Op::resume, false), "m-1", false},
        {"an answer for another migration", progressAnswer(1, 1, "m-2"),
         State::failed(unexpected, shown, Op::resume, false), "m-1", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Harness harness;
        harness.store->stored = "m-1";
        harness.client->resumes.answer(each.answer);

        EXPECT_EQ(runToCompletion(harness.controller->begin(std::nullopt)), Action::started);
        // One attempt publishes two states, executing and its outcome. No progress state lies
        // between them, because none of these answers reports progress of this migration.
        EXPECT_EQ(harness.published, (std::vector{State::executing(shown), each.published}));
        EXPECT_EQ(harness.store->stored, each.stored);

        harness.client->resumes.answer(progressAnswer(1, 1));
        EXPECT_EQ(runToCompletion(harness.controller->retry()),
                  each.retried ? Action::started : Action::ignored);
        // A second resume request is sent for retryable outcomes alone. The answer queued for it
        // completes the migration.
        EXPECT_EQ(harness.client->resumes.count(), each.retried ? 2u : 1u);
    }
}

// The two retryable failures that have no request to repeat.
TEST(LegacyMigrationControllerTest, ARetryAfterAFailedReadOfTheStoredMigrationBeginsAgain) {
    Harness harness;
    harness.store->failLoad = true;

    EXPECT_EQ(runToCompletion(harness.controller->begin(link())), Action::started);
    // The failure counts as one of resuming although a link was given, because reading the store
    // comes before the link is looked at.
    EXPECT_EQ(harness.published,
              std::vector{State::failed(unexpected, std::nullopt, Op::resume, true)});

    harness.store->failLoad = false;
    harness.client->previews.answer(previewOf({claimGroup("A")}));
    EXPECT_EQ(runToCompletion(harness.controller->retry()), Action::started);

    EXPECT_EQ(harness.controller->state(),
              State::ready(Loaded::make({claimGroup("A")}, "m-1", {"A"})));
    // The second load shows that the retry goes through the whole of begin again. The link given
    // the first time is still known, which is why a preview can follow without a new one.
    EXPECT_EQ(*harness.journal, (Journal{"load", "load", "preview"}));
    // The retry ended in a ready state, which offers no further retry.
    EXPECT_EQ(runToCompletion(harness.controller->retry()), Action::ignored);
}

TEST(LegacyMigrationControllerTest, ARetryAfterAFailedSaveExecutesAgainUnderANewIdentifier) {
    Harness harness;
    harness.reachReady({copyGroup("C", 2)});
    const auto choice = harness.shownChoice();
    harness.store->failSave = true;

    EXPECT_EQ(runToCompletion(harness.controller->execute()), Action::started);
    EXPECT_EQ(harness.published, std::vector{State::failed(unexpected, choice, Op::execute, true)});
    // With the save failed, no request reaches the server: a migration must not start without its
    // id on record.
    EXPECT_EQ(harness.client->executions.count(), 0u);

    harness.store->failSave = false;
    harness.client->executions.answer(progressAnswer(1, 1));
    EXPECT_EQ(runToCompletion(harness.controller->retry()), Action::started);

    EXPECT_EQ(harness.controller->state(), State::complete(choice, progressOf(1, 1)));
    ASSERT_EQ(harness.client->executions.count(), 1u);
    // "req-1" was drawn before the save that failed and was never sent, so the new attempt may
    // take "req-2". After a request that did go out, the retry repeats the old identifier instead.
    EXPECT_EQ(std::get<0>(harness.client->executions.calls().front()).requestId, "req-2");
    EXPECT_EQ(*harness.journal, (Journal{"save m-1", "save m-1", "execute", "clear"}));
}

TEST(LegacyMigrationControllerTest, AfterDisposeALateAnswerChangesNothing) {
    // Each case brings the controller into one kind of waiting: arrange prepares the ground, act
    // starts the call and answerLate delivers the answer once the controller has been disposed of.
    struct Case {
        std::string name;
        std::function<void(Harness&)> arrange;
        std::function<QCoro::Task<Action>(LegacyMigrationController&)> act;
        std::function<void(Harness&)> answerLate;
        std::optional<std::string> stored;
    };
    const std::vector<Case> cases = {
        {"a preview", [](Harness&) {},
         [](LegacyMigrationController& controller) { return controller.begin(link()); },
         [](Harness& harness) { harness.client->previews.answer(previewOf({claimGroup("A")})); },
         std::nullopt},
        {"an execution", [](Harness& harness) { harness.reachReady({claimGroup("A")}); },
         [](LegacyMigrationController& controller) { return controller.execute(); },
         [](Harness& harness) { harness.client->executions.answer(progressAnswer(1, 1)); }, "m-1"},
        {"a resumption", [](Harness& harness) { harness.store->stored = "m-1"; },
         [](LegacyMigrationController& controller) { return controller.begin(std::nullopt); },
         [](Harness& harness) { harness.client->resumes.answer(progressAnswer(1, 1)); }, "m-1"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Harness harness;
        each.arrange(harness);
        auto running = each.act(*harness.controller);
        // Takes the attempt up to the point where it waits for the server, so that dispose comes
        // in the middle of it.
        runUntilIdle();
        const auto before = harness.published;
        // Makes sure that the attempt had begun to show something. With an empty record the
        // comparison further down would say little.
        ASSERT_FALSE(before.empty());

        harness.controller->dispose();
        each.answerLate(harness);

        // The attempt still ends normally and reports that it was started, so a caller awaiting it
        // is not left hanging.
        EXPECT_EQ(runToCompletion(std::move(running)), Action::started);
        // Dispose sets the state back to waiting without announcing it, and the late answer is not
        // published either.
        EXPECT_EQ(harness.published, before);
        EXPECT_EQ(harness.controller->state(), State::waiting());
        // The late answers for the execution and the resumption report completion, yet "m-1" stays
        // stored, so a later controller can take the migration up again.
        EXPECT_EQ(harness.store->stored, each.stored);
        const auto calls = harness.client->previews.count() + harness.client->executions.count() +
                           harness.client->resumes.count();
        // The execution case counts one call more because reaching the ready state took a preview.
        EXPECT_EQ(calls, each.name == "an execution" ? 2u : 1u);
        EXPECT_EQ(runToCompletion(harness.controller->begin(link())), Action::ignored);
        EXPECT_EQ(runToCompletion(harness.controller->retry()), Action::ignored);
    }
}

TEST(LegacyMigrationControllerTest, DisposeCancelsTheRunningAttempt) {
    Harness harness;
    auto running = harness.controller->begin(link());
    runUntilIdle();
    // A reference to the token recorded with the call. It stays usable because no further preview
    // is made that could move the list.
    const auto& token = std::get<1>(harness.client->previews.calls().front());
    EXPECT_FALSE(token.isCancelled());

    harness.controller->dispose();

    // The token handed to the server reports the cancellation at once, before any answer has
    // arrived.
    EXPECT_TRUE(token.isCancelled());
    // Cancelling does not end the waiting call in the fake, so an answer is still needed for the
    // attempt to finish.
    harness.client->previews.answer(network);
    EXPECT_EQ(runToCompletion(std::move(running)), Action::started);
}

TEST(LegacyMigrationControllerTest, WhileARequestRunsTheOtherOperationsAreIgnored) {
    Harness harness;
    harness.reachReady({copyGroup("C", 2), claimGroup("A")});
    auto running = harness.controller->execute();
    // Runs past the save until the request is out, so the calls below meet an execution in
    // progress. During the save itself a second execute is accepted, as the next test shows.
    runUntilIdle();

    EXPECT_EQ(runToCompletion(harness.controller->execute()), Action::ignored);
    EXPECT_EQ(runToCompletion(harness.controller->refreshPreview()), Action::ignored);
    EXPECT_EQ(runToCompletion(harness.controller->retry()), Action::ignored);
    EXPECT_EQ(harness.controller->toggleGroup("A"), Action::ignored);
    EXPECT_EQ(harness.client->executions.count(), 1u);

    harness.client->executions.answer(progressAnswer(1, 1));
    EXPECT_EQ(runToCompletion(std::move(running)), Action::started);
    // One executing and one complete state: none of the four ignored calls published anything.
    EXPECT_EQ(harness.published.size(), 2u);
}

TEST(LegacyMigrationControllerTest, ASecondExecuteDuringTheSaveReplacesTheFirst) {
    Harness harness;
    harness.reachReady({copyGroup("C", 2), claimGroup("A")});
    const auto first = harness.shownChoice();
    // Saves now wait until the test answers them, which opens the gap between calling execute and
    // sending the request.
    harness.store->holdSaves = true;

    auto firstRun = harness.controller->execute();
    runUntilIdle();
    // Accepted because executing is not published before the save is done: until then the state is
    // still ready. The toggle takes A out, so the two choices differ.
    EXPECT_EQ(harness.controller->toggleGroup("A"), Action::started);
    const auto second = harness.shownChoice();
    auto secondRun = harness.controller->execute();
    runUntilIdle();
    // Releases both saves, one answer for each run.
    harness.store->heldSaves.answer();
    harness.store->heldSaves.answer();
    runUntilIdle();

    ASSERT_EQ(harness.client->executions.count(), 2u);
    // The replaced run still reaches the server, but with a token that is already cancelled. The
    // second run carries its own identifier and not that of the first.
    EXPECT_TRUE(std::get<1>(harness.client->executions.calls()[0]).isCancelled());
    EXPECT_EQ(std::get<0>(harness.client->executions.calls()[1]).requestId, "req-2");
    harness.client->executions.answer(progressAnswer(1, 1));
    harness.client->executions.answer(progressAnswer(1, 1));
    EXPECT_EQ(runToCompletion(std::move(firstRun)), Action::started);
    EXPECT_EQ(runToCompletion(std::move(secondRun)), Action::started);
    // The toggle comes first, then both runs announce that they are executing. Just the second one
    // publishes its completion, as the answer to the replaced run is dropped.
    EXPECT_EQ(harness.published,
              (std::vector{State::ready(second), State::executing(first), State::executing(second),
                           State::complete(second, progressOf(1, 1))}));
}

TEST(LegacyMigrationControllerTest, ARefreshKeepsTheChoiceAlsoThroughAFailedPreview) {
    Harness harness;
    harness.reachReady({copyGroup("C", 3), claimGroup("A")});
    // The choice now departs from the default in two ways: member C2 and the whole of group A are
    // taken out.
    ASSERT_EQ(harness.controller->toggleMember("C2", "C"), Action::started);
    ASSERT_EQ(harness.controller->toggleGroup("A"), Action::started);
    harness.client->previews.answer(network);

    EXPECT_EQ(runToCompletion(harness.controller->refreshPreview()), Action::started);
    // The failed state carries no choice, so the controller has to remember it elsewhere until the
    // retry.
    EXPECT_EQ(harness.controller->state(), State::failed(network, std::nullopt, Op::preview, true));
    // The refreshed preview shows one member more than the first, C4.
    auto grown = copyGroup("C", 4);
    harness.client->previews.answer(previewOf({grown, claimGroup("A")}));
    EXPECT_EQ(runToCompletion(harness.controller->retry()), Action::started);

    EXPECT_EQ(harness.shownChoice().selectedLegacyGroupIds, std::vector<std::string>{"C"});
    // C2 stays out and C4, unknown when the choice was made, is not added by itself. Group A
    // remains deselected too, although a first preview would have chosen it.
    EXPECT_EQ(harness.shownChoice().selectedMemberKeys(grown),
              (std::vector<std::string>{"C1", "C3"}));
}

TEST(LegacyMigrationControllerTest, AReplacedCallbackReceivesTheFollowingStates) {
    Harness harness;
    std::vector<State> replaced;
    // Setting the callback does not replay the current state: the list below holds just what begin
    // publishes afterwards.
    harness.controller->setOnStateChange(
        [&replaced](const State& state) { replaced.push_back(state); });

    EXPECT_EQ(runToCompletion(harness.controller->begin(std::nullopt)), Action::started);

    EXPECT_TRUE(harness.published.empty());
    EXPECT_EQ(replaced, std::vector{State::missingGrant()});
}

}  // namespace legacy_migration_controller_test
}  // namespace quorla::app_logic
