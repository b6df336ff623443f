/*
 * Checks how an onboarding store mirrors a controller's state, keeps a stored completion flag in
 * step with it and decides whether onboarding is shown. States reach the store through the
 * controller's change callback, either from a real start or retry against scripted answers or from
 * a state that a test reports directly. Completion is written before observers are told, and an
 * unchanged state is neither written nor announced again. The flag and the state are separate, so
 * signing out can clear the one and leave the other for later.
 */
#include "AppComposition/OnboardingStore.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QObject>
#include <QSignalSpy>

#include "AppComposition/testing/OnboardingStoreHarness.h"
#include "AppLogic/testing/Onboarding/OnboardingPrinting.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace onboarding_store_test {

using app_logic::BootstrapResult;
using app_logic::OnboardingMethod;
using app_logic::OnboardingOperation;
using app_logic::OnboardingPreparationState;
using app_logic::OnboardingState;
using rpc_contract::BootstrapLocale;
using runtime::runToCompletion;
using runtime::runUntilIdle;

// What an anonymous start for "u1" ends in. States are compared whole, so a test expecting this
// also checks the fields it does not mention.
const OnboardingState kCompleted{.hasStarted = true,
                                 .isCompleted = true,
                                 .loginPresented = false,
                                 .operation = {OnboardingOperation::Completed{"u1"}}};

class OnboardingStoreTest : public ::testing::Test {
protected:
    explicit OnboardingStoreTest(OnboardingState initial = {.hasStarted = true})
        : harness_(std::move(initial)) {}

    // Runs an anonymous start that the bootstrap answers with `result` (preparing a ready
    // account).
    void startAnonymously(const BootstrapResult& result) {
        harness_.probe->probes.answer(result);
        // A result that is not ready prepares no account. An answer queued for it would stay
        // behind and be used up by a later attempt in the same test.
        if (result == BootstrapResult::ready("u1")) {
            harness_.preparations->preparations.answer();
        }
        runToCompletion(
            harness_.controller->start(OnboardingMethod::anonymous(), BootstrapLocale::en));
    }

    // Calls the callback installed on the controller, so the store sees a state that no operation
    // produced. The controller's own state is not set here.
    void report(const OnboardingState& state) { harness_.controller->onStateChange()(state); }

    // Must be declared before store_: members are built in this order and destroyed in reverse,
    // and the store is constructed from the harness's controller and persistence.
    testing::OnboardingStoreHarness harness_;
    OnboardingStore store_{harness_.controller, harness_.persistence};
};

TEST_F(OnboardingStoreTest, TheFirstCompletedStateIsStoredBeforeObserversHearOfIt) {
    std::vector<bool> storedWhenNotified;
    QObject::connect(&store_, &OnboardingStore::stateChanged,
                     [&] { storedWhenNotified.push_back(harness_.storedCompletion()); });

    startAnonymously(BootstrapResult::ready("u1"));

    EXPECT_EQ(store_.state(), kCompleted);
    // Two changes are announced. The first comes before completion, with the flag still unset; at
    // the second the flag is already stored.
    EXPECT_EQ(storedWhenNotified, (std::vector{false, true}));
    EXPECT_FALSE(store_.shouldPresent());
}

TEST_F(OnboardingStoreTest, ACompletedStateReportedAgainWritesAndNotifiesNothing) {
    startAnonymously(BootstrapResult::ready("u1"));
    // Stands for a write the store should not make again.
    harness_.persistence->set(false, OnboardingStore::completionKey);
    QSignalSpy changes(&store_, &OnboardingStore::stateChanged);

    report(kCompleted);

    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(harness_.storedCompletion());
}

TEST_F(OnboardingStoreTest, AnOperationCompletedWithoutCompletionWritesNothing) {
    // The operation says completed but isCompleted keeps its default of false, and the flag
    // follows isCompleted.
    report({.hasStarted = true, .operation = {OnboardingOperation::Completed{"u1"}}});

    EXPECT_FALSE(harness_.storedCompletion());
}

TEST_F(OnboardingStoreTest, OnlyTheFirstBeginIsForwarded) {
    struct Case {
        bool first;
        bool second;
        bool started;
    };
    for (const auto& [first, second, started] :
         {Case{true, false, true}, Case{false, true, false}}) {
        SCOPED_TRACE(first);
        // Each case needs a harness and store of its own, because a store accepts one begin() and
        // the fixture's harness already has hasStarted set.
        testing::OnboardingStoreHarness harness;
        OnboardingStore store(harness.controller, harness.persistence);

        // The first call counts even when it passes false: in the second case the later true is
        // ignored and onboarding stays unstarted.
        store.begin(first);
        store.begin(second);

        EXPECT_EQ(store.state().hasStarted, started);
        EXPECT_EQ(store.shouldPresent(), started);
    }
}

TEST_F(OnboardingStoreTest, ConcurrentRetriesJoinOneAttemptAndAFinishedOneIsNotJoined) {
    startAnonymously(BootstrapResult::retryable(app_logic::BootstrapRetryReason::offline));
    ASSERT_EQ(store_.preparation(), OnboardingPreparationState::failed);

    auto first = store_.retry(BootstrapLocale::ja);
    auto second = store_.retry(BootstrapLocale::es);
    runUntilIdle();

    // The failed start made the first probe and the two retries share the second. Index 1 is that
    // shared probe; it carries ja, so the locale of the joining call is not used.
    EXPECT_EQ(harness_.probe->probes.count(), 2u);
    EXPECT_EQ(std::get<0>(harness_.probe->probes.calls()[1]), BootstrapLocale::ja);
    EXPECT_EQ(store_.preparation(), OnboardingPreparationState::loading);
    EXPECT_FALSE(first.isReady());
    EXPECT_FALSE(second.isReady());

    // One answer settles both retries, since they wait for the same attempt.
    harness_.probe->probes.answer(
        BootstrapResult::retryable(app_logic::BootstrapRetryReason::offline));
    runToCompletion(std::move(first));
    runToCompletion(std::move(second));
    EXPECT_EQ(store_.preparation(), OnboardingPreparationState::failed);

    harness_.probe->probes.answer(BootstrapResult::ready("u1"));
    harness_.preparations->preparations.answer();
    // The joined attempt is over, so this retry has to probe again, which makes three, and can now
    // complete.
    runToCompletion(store_.retry(BootstrapLocale::en));
    EXPECT_EQ(harness_.probe->probes.count(), 3u);
    EXPECT_EQ(store_.state(), kCompleted);
}

TEST_F(OnboardingStoreTest, PreparationFollowsTheOperation) {
    const auto method = OnboardingMethod::anonymous();
    struct Case {
        OnboardingOperation operation;
        OnboardingPreparationState preparation;
    };
    // A completed operation maps to idle just as an idle one does; loading and failed are the two
    // values that differ. The states go to the same store in turn, so each has to replace the one
    // before.
    const std::vector<Case> cases = {
        {{OnboardingOperation::Preparing{method}}, OnboardingPreparationState::loading},
        {{OnboardingOperation::Failed{
             .method = method,
             .result = BootstrapResult::retryable(app_logic::BootstrapRetryReason::offline)}},
         OnboardingPreparationState::failed},
        {{OnboardingOperation::Completed{"u1"}}, OnboardingPreparationState::idle},
        {{OnboardingOperation::Idle{}}, OnboardingPreparationState::idle},
    };
    for (const auto& [operation, preparation] : cases) {
        report({.hasStarted = true, .operation = operation});

        EXPECT_EQ(store_.preparation(), preparation);
    }
}

TEST_F(OnboardingStoreTest, AfterASignOutOnlyReturningShowsOnboardingAgain) {
    startAnonymously(BootstrapResult::ready("u1"));

    // Clears just the stored flag. The state stays completed, so onboarding does not appear yet.
    store_.persistIncompleteAfterSignOut();
    EXPECT_FALSE(harness_.storedCompletion());
    EXPECT_EQ(store_.state(), kCompleted);
    EXPECT_FALSE(store_.shouldPresent());

    // Set again so that the next check shows returnAfterSignOut() clearing the flag itself and not
    // profiting from the earlier call.
    harness_.persistence->set(true, OnboardingStore::completionKey);
    store_.returnAfterSignOut();
    EXPECT_FALSE(harness_.storedCompletion());
    EXPECT_EQ(store_.state(), (OnboardingState{.hasStarted = true}));
    EXPECT_TRUE(store_.shouldPresent());
    EXPECT_EQ(store_.preparation(), OnboardingPreparationState::idle);
}

TEST_F(OnboardingStoreTest, AReleasedStoreNoLongerWritesTheFlag) {
    // The fixture's store_ uses the same controller and is still alive. The flag can stay unset
    // only if the second store took over the controller's callback and, once released, no longer
    // acts on it.
    auto store = std::make_unique<OnboardingStore>(harness_.controller, harness_.persistence);
    store.reset();

    report(kCompleted);

    EXPECT_FALSE(harness_.storedCompletion());
}

class OnboardingStoreCompletedTest : public OnboardingStoreTest {
protected:
    // hasStarted stays false here, unlike in the base fixture, so the test can tell whether
    // begin() was forwarded.
    OnboardingStoreCompletedTest() : OnboardingStoreTest({.isCompleted = true}) {}
};

TEST_F(OnboardingStoreCompletedTest, OnboardingCompletedAtLaunchIsNeverShown) {
    // Even a first begin(true) is not forwarded once onboarding is completed: hasStarted remains
    // false and nothing is presented.
    store_.begin(true);

    EXPECT_FALSE(store_.shouldPresent());
    EXPECT_FALSE(store_.state().hasStarted);
}

}  // namespace onboarding_store_test
}  // namespace quorla::app_composition
