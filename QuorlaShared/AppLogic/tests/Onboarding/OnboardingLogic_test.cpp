/*
 * Runs the onboarding transitions as functions that take one state value and return the next, so
 * each check needs only a state before, a step and a state after. The allowed path goes from not
 * started, through begin, to a started state whose operation is idle, preparing or failed, and
 * ends when finish brings a ready result. Steps that do not fit the current state are expected to
 * hand it back unchanged. Separate tests cover when the flow is shown, where a sign-out leads and
 * which states count as loading or startable. The constants and small builders below supply the
 * states that the tests share.
 */
#include "AppLogic/Onboarding/OnboardingLogic.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppLogic/testing/Onboarding/OnboardingPrinting.h"

namespace quorla::app_logic {
namespace onboarding_logic_test {

using Operation = OnboardingOperation;
using Result = BootstrapResult;

// Two federated methods are needed beside the anonymous one, because finish must tell providers
// apart and not just compare the kind of method.
const OnboardingMethod kAnonymous = OnboardingMethod::anonymous();
const OnboardingMethod kApple = OnboardingMethod::federated(FederatedAuthProvider::apple);
const OnboardingMethod kGoogle = OnboardingMethod::federated(FederatedAuthProvider::google);
const Result kBlocked = Result::blocked(
    {.minimumSupportedAppVersion = "2.0.0", .storeUrl = "https://store.example.com/"});

// Builds a state that has begun but not completed. The default operation is the idle one, so
// started() alone means that nothing is preparing and nothing has failed.
OnboardingState started(Operation operation = {}, bool loginPresented = false) {
    return {.hasStarted = true,
            .isCompleted = false,
            .loginPresented = loginPresented,
            .operation = std::move(operation)};
}

const OnboardingState kNotStarted{};
// The user id must stay equal to the one in the "finish ready" row, whose expected state is this
// constant.
const OnboardingState kCompleted{.hasStarted = true,
                                 .isCompleted = true,
                                 .loginPresented = false,
                                 .operation = {Operation::Completed{"u1"}}};

Operation preparing(const OnboardingMethod& method) {
    return {Operation::Preparing{method}};
}

Operation failed(const OnboardingMethod& method, Result result) {
    return {Operation::Failed{.method = method, .result = std::move(result)}};
}

TEST(OnboardingLogicTest, TransitionsAsTheFlowAllows) {
    using Step = std::function<OnboardingState(const OnboardingState&)>;
    struct Case {
        const char* name;
        OnboardingState before;
        Step step;
        OnboardingState after;
    };
    // Each factory returns a closure that holds copies of its arguments, since the step runs only
    // later, in the loop over the cases.
    const auto begin = [](bool required) {
        return [required](const OnboardingState& state) {
            return OnboardingLogic::begin(state, required);
        };
    };
    // A start is accepted from idle or after a failure and replaces the operation with a
    // preparation. During another preparation it changes nothing.
    const auto start = [](const OnboardingMethod& method) {
        return [method](const OnboardingState& state) {
            return OnboardingLogic::start(state, method);
        };
    };
    // An empty result means the attempt was abandoned: the operation goes back to idle instead of
    // failed. A result counts only if its method equals the one being prepared, provider included,
    // so a late Google answer cannot end an Apple preparation.
    const auto finish = [](const OnboardingMethod& method, std::optional<Result> result) {
        return [method, result](const OnboardingState& state) {
            return OnboardingLogic::finish(state, method, result);
        };
    };
    // Showing and hiding are not symmetric during a preparation: showing is ignored, while hiding
    // takes effect and leaves the preparation running. Outside a preparation, both drop an earlier
    // failure.
    const auto presentLogin = [](bool presented) {
        return [presented](const OnboardingState& state) {
            return OnboardingLogic::presentLogin(state, presented);
        };
    };
    // Rows that expect no change matter as much as the others. For example, begin(true) on a
    // started state with a failed Apple attempt must keep that failure and not reset it to idle.
    // The login flag survives start, abandonment and failure, but completion clears it: preparing
    // with the login shown, then ready for "u1", gives kCompleted with loginPresented false.
    const std::vector<Case> cases{
        {"begin when required", kNotStarted, begin(true), started()},
        {"begin not required", kNotStarted, begin(false), kNotStarted},
        {"begin after completion", kCompleted, begin(true), kCompleted},
        {"begin again", started(failed(kApple, kBlocked)), begin(true),
         started(failed(kApple, kBlocked))},
        {"start before begin", kNotStarted, start(kAnonymous), kNotStarted},
        {"start after completion", kCompleted, start(kAnonymous), kCompleted},
        {"start while another prepares", started(preparing(kApple)), start(kAnonymous),
         started(preparing(kApple))},
        {"start", started({}, true), start(kGoogle), started(preparing(kGoogle), true)},
        {"start after a failure", started(failed(kApple, kBlocked)), start(kApple),
         started(preparing(kApple))},
        {"finish abandoned", started(preparing(kApple), true), finish(kApple, std::nullopt),
         started({}, true)},
        {"finish ready", started(preparing(kAnonymous), true),
         finish(kAnonymous, Result::ready("u1")), kCompleted},
        {"finish failed keeps the login", started(preparing(kGoogle), true),
         finish(kGoogle, kBlocked), started(failed(kGoogle, kBlocked), true)},
        {"finish of another method", started(preparing(kAnonymous)),
         finish(kApple, Result::ready("u1")), started(preparing(kAnonymous))},
        {"finish of another provider", started(preparing(kApple)), finish(kGoogle, std::nullopt),
         started(preparing(kApple))},
        {"finish while idle", started(), finish(kAnonymous, Result::ready("u1")), started()},
        {"present login clears a failure", started(failed(kApple, kBlocked)), presentLogin(true),
         started({}, true)},
        {"present login while preparing", started(preparing(kApple)), presentLogin(true),
         started(preparing(kApple))},
        {"hide login while preparing", started(preparing(kApple), true), presentLogin(false),
         started(preparing(kApple))},
        {"hide login after a failure", started(failed(kApple, kBlocked), true), presentLogin(false),
         started()},
        {"present login before begin", kNotStarted, presentLogin(true), kNotStarted},
        {"present login after completion", kCompleted, presentLogin(true), kCompleted},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);

        EXPECT_EQ(each.step(each.before), each.after);
    }
}

TEST(OnboardingLogicTest, PresentsOnlyWhileStartedAndNotCompleted) {
    EXPECT_FALSE(OnboardingLogic::shouldPresent(kNotStarted));
    EXPECT_TRUE(OnboardingLogic::shouldPresent(started(preparing(kApple))));
    EXPECT_FALSE(OnboardingLogic::shouldPresent(kCompleted));
    // Completion without a start is not presented either, so a default hasStarted is enough to
    // keep the flow hidden.
    EXPECT_FALSE(OnboardingLogic::shouldPresent({.isCompleted = true}));
}

TEST(OnboardingLogicTest, ASignOutReturnsToTheStart) {
    // A sign-out leads to an already started, idle flow and not to kNotStarted, so onboarding is
    // presented without another begin.
    EXPECT_EQ(OnboardingLogic::returnAfterSignOut(), started());
}

TEST(OnboardingLogicTest, OnlyAPreparationIsLoading) {
    EXPECT_TRUE(preparing(kApple).isLoading());
    EXPECT_FALSE(failed(kApple, kBlocked).isLoading());
    EXPECT_FALSE(Operation{}.isLoading());
    // The preparation state has its own isLoading and canStart. Loading is the one state that
    // refuses a start; a failure permits another try.
    EXPECT_TRUE(isLoading(OnboardingPreparationState::loading));
    EXPECT_FALSE(isLoading(OnboardingPreparationState::failed));
    EXPECT_FALSE(canStart(OnboardingPreparationState::loading));
    EXPECT_TRUE(canStart(OnboardingPreparationState::idle));
    EXPECT_TRUE(canStart(OnboardingPreparationState::failed));
}

}  // namespace onboarding_logic_test
}  // namespace quorla::app_logic
