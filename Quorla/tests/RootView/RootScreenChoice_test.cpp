/*
 * Feeds a table of store states to chooseRootScreen and compares the screen it picks with the one
 * each row expects. A row starts from defaults that describe an untouched start, and its chained
 * setters override just the states that matter to it. One loop turns each row into a
 * RootScreenInputs, so a new rule is covered by adding a row. A second table checks which screens
 * count as the end of the start-up's loading.
 */
#include "Quorla/RootView/RootScreenChoice.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::app {
namespace root_screen_choice_test {

using app_logic::AccountDataScreenState;
using app_logic::AccountDataState;
using app_logic::AccountDataSyncFailure;
using app_logic::BootstrapFailureReason;
using app_logic::BootstrapResult;
using app_logic::BootstrapRetryReason;
using app_logic::BootstrapState;
using app_logic::ClientUpdateGateState;
using app_logic::OnboardingMethod;
using app_logic::OnboardingOperation;
using local_db::LocalInitialTaskListState;

domain::User user(const std::string& id) {
    return domain::User{domain::UserId{id}, std::nullopt, {}};
}

// Sets the user alone and leaves the rest of the ready state at its defaults, because the rows
// differ in whose list is ready, not in what it holds.
LocalInitialTaskListState readyFor(const std::string& id) {
    local_db::LocalReadyTaskListState ready;
    ready.user = user(id);
    return LocalInitialTaskListState::ready(std::move(ready));
}

// Completed says only that the bootstrap ended: the result inside may be ready, retryable or
// failed, and the rows expect different screens for them.
BootstrapState completed(BootstrapResult result) {
    return {BootstrapState::Completed{std::move(result)}};
}

// One row: the stores' states and the screen expected. By default the gate is ready, nothing
// else has happened and nobody is signed in.
struct Case {
    Case(std::string name, RootScreen expected)
        : name(std::move(name)), expected(std::move(expected)) {}

    // The setters take and return rvalues, so they chain on the temporary a row starts as and
    // push_back can move the result. That temporary ends with its statement, so a chain's result
    // must not be kept as a reference.
    Case&& withGate(ClientUpdateGateState value) && {
        gate = std::move(value);
        return std::move(*this);
    }
    // Overwrites the operation as well as the flag, with a default one when no argument is given,
    // so calling it after withOperation would lose that operation.
    Case&& withOnboarding(OnboardingOperation value = {}) && {
        onboarding = true;
        operation = std::move(value);
        return std::move(*this);
    }
    // Leaves the onboarding flag alone, so a row can hold a failed operation while onboarding is
    // not to be presented.
    Case&& withOperation(OnboardingOperation value) && {
        operation = std::move(value);
        return std::move(*this);
    }
    Case&& withBootstrap(BootstrapState value) && {
        bootstrap = std::move(value);
        return std::move(*this);
    }
    // The local data and the screen state are set side by side and nothing makes them agree, which
    // lets a row pair ready data with a loading or failed screen state.
    Case&& withLocal(LocalInitialTaskListState value, AccountDataScreenState state) && {
        local = std::move(value);
        screen = std::move(state);
        return std::move(*this);
    }
    Case&& withScreen(AccountDataScreenState state) && {
        screen = std::move(state);
        return std::move(*this);
    }
    Case&& signedInAs(std::string uid) && {
        signedIn = std::move(uid);
        return std::move(*this);
    }

    std::string name;
    RootScreen expected;
    ClientUpdateGateState gate{ClientUpdateGateState::Ready{}};
    bool onboarding = false;
    OnboardingOperation operation{};
    // A row that gets past the gate and onboarding without setting a bootstrap therefore expects
    // the Bootstrap screen with Loading inside.
    BootstrapState bootstrap{BootstrapState::Loading{}};
    LocalInitialTaskListState local = LocalInitialTaskListState::noAccount();
    AccountDataScreenState screen{AccountDataScreenState::NoAccount{}};
    std::optional<std::string> signedIn;
};

std::vector<Case> cases() {
    const BootstrapResult offline = BootstrapResult::retryable(BootstrapRetryReason::offline);
    const BootstrapResult failed = BootstrapResult::failed(BootstrapFailureReason::configuration);
    const BootstrapState readyU = completed(BootstrapResult::ready("u"));
    const BootstrapState loading{BootstrapState::Loading{}};
    const AccountDataScreenState ready{AccountDataScreenState::Ready{}};
    const AccountDataScreenState noWorkspaces{AccountDataScreenState::NoWorkspaces{}};
    const OnboardingOperation anonymousFailed{
        OnboardingOperation::Failed{OnboardingMethod::anonymous(), offline}};
    std::vector<Case> rows;
    // Everything behind the gate is ready for "u", so the gate alone keeps the task list away.
    rows.push_back(Case("gate checking", {RootScreen::Gate{}})
                       .withGate({ClientUpdateGateState::Checking{}})
                       .withBootstrap(readyU)
                       .withLocal(readyFor("u"), ready));
    rows.push_back(Case("gate blocked over onboarding", {RootScreen::Gate{}})
                       .withGate({ClientUpdateGateState::Blocked{}})
                       .withOnboarding());
    rows.push_back(Case("gate recovery failed", {RootScreen::Gate{}})
                       .withGate({ClientUpdateGateState::RecoveryFailed{"OFFLINE"}}));
    // With onboarding taken out, these same states would lead to the task list, so the row proves
    // the order of the two checks.
    rows.push_back(Case("onboarding wins over a ready task list", {RootScreen::Onboarding{}})
                       .withOnboarding()
                       .withBootstrap(readyU)
                       .withLocal(readyFor("u"), ready)
                       .signedInAs("u"));
    rows.push_back(Case("onboarding after a failed anonymous start shows that failure",
                        {RootScreen::OnboardingFailedStart{offline}})
                       .withOnboarding(anonymousFailed));
    // Same failure and same result as the row before. The method alone differs, so it is what
    // decides between the two onboarding screens.
    rows.push_back(
        Case("a failed federated start stays on onboarding", {RootScreen::Onboarding{}})
            .withOnboarding({OnboardingOperation::Failed{
                OnboardingMethod::federated(app_logic::FederatedAuthProvider::google), offline}}));
    rows.push_back(Case("a failed anonymous start no longer shown is not onboarding",
                        {RootScreen::Bootstrap{loading}})
                       .withOperation(anonymousFailed));
    // Nobody is signed in here, yet the list is shown: the task list needs the bootstrapped and
    // local users to match, while the no-workspaces screen below also needs the signed-in one.
    rows.push_back(Case("bootstrap ready for U, local ready for U", {RootScreen::TaskList{"u"}})
                       .withBootstrap(readyU)
                       .withLocal(readyFor("u"), ready));
    // Another account's ready data must not appear: the bootstrap says "u" and the local data "v",
    // so the choice falls back to Loading although "u" is signed in.
    rows.push_back(Case("bootstrap ready for U, local ready for V", {RootScreen::Loading{}})
                       .withBootstrap(readyU)
                       .withLocal(readyFor("v"), ready)
                       .signedInAs("u"));
    rows.push_back(
        Case("local ready for U, the screen state still loading", {RootScreen::Loading{}})
            .withBootstrap(readyU)
            .withLocal(readyFor("u"), {AccountDataScreenState::Loading{}}));
    // The one row where bootstrap, local data and sign-in all name "u" for an account without
    // workspaces. Each of the three rows after it breaks that agreement in one place and expects
    // Loading.
    rows.push_back(Case("no workspaces for the signed-in U", {RootScreen::NoWorkspaces{"u"}})
                       .withBootstrap(readyU)
                       .withLocal(LocalInitialTaskListState::noWorkspaces(user("u")), noWorkspaces)
                       .signedInAs("u"));
    rows.push_back(Case("no workspaces for U with V signed in", {RootScreen::Loading{}})
                       .withBootstrap(readyU)
                       .withLocal(LocalInitialTaskListState::noWorkspaces(user("u")), noWorkspaces)
                       .signedInAs("v"));
    rows.push_back(
        Case("no workspaces for U with nobody signed in", {RootScreen::Loading{}})
            .withBootstrap(readyU)
            .withLocal(LocalInitialTaskListState::noWorkspaces(user("u")), noWorkspaces));
    // Local data and sign-in agree on "v" here, so the bootstrap's "u" is the odd one out.
    rows.push_back(Case("no workspaces for V bootstrapped for U", {RootScreen::Loading{}})
                       .withBootstrap(readyU)
                       .withLocal(LocalInitialTaskListState::noWorkspaces(user("v")), noWorkspaces)
                       .signedInAs("v"));
    // Ready data does not outrank an unfinished bootstrap.
    rows.push_back(Case("bootstrap loading over ready data", {RootScreen::Bootstrap{loading}})
                       .withLocal(readyFor("u"), ready));
    rows.push_back(Case("bootstrap offline", {RootScreen::Bootstrap{completed(offline)}})
                       .withBootstrap(completed(offline)));
    rows.push_back(Case("bootstrap failed", {RootScreen::Bootstrap{completed(failed)}})
                       .withBootstrap(completed(failed)));
    // The local list is ready for "u", but the screen state's error still wins over it.
    rows.push_back(Case("bootstrapped, the account data offline", {RootScreen::Offline{}})
                       .withBootstrap(readyU)
                       .withLocal(readyFor("u"), {AccountDataScreenState::Error{
                                                     AccountDataSyncFailure::offline}}));
    // The local state stays at no account, so the error shows without any local data behind it.
    rows.push_back(
        Case("bootstrapped, the account data failed", {RootScreen::Error{}})
            .withBootstrap(readyU)
            .withScreen({AccountDataScreenState::Error{AccountDataSyncFailure::failed}}));
    rows.push_back(
        Case("bootstrapped, no account yet", {RootScreen::Loading{}}).withBootstrap(readyU));
    return rows;
}

TEST(RootScreenChoiceTest, EachStateOfTheStoresShowsItsScreen) {
    for (const Case& row : cases()) {
        // syncFailure stays empty in every row, so the Offline and Error screens come from the
        // account screen state alone.
        const AccountDataState accountData{.local = row.local, .syncFailure = std::nullopt};
        const RootScreenInputs inputs{.gate = row.gate,
                                      .onboardingShouldPresent = row.onboarding,
                                      .onboardingOperation = row.operation,
                                      .bootstrap = row.bootstrap,
                                      .accountData = accountData,
                                      .accountScreen = row.screen,
                                      .signedInUID = row.signedIn};
        const RootScreen screen = chooseRootScreen(inputs);
        EXPECT_EQ(screen, row.expected)
            << row.name << ": got " << screen.name() << ", expected " << row.expected.name();
    }
}

// Gate, Bootstrap and Loading leave the loading unfinished. The others end it, the offline and
// error screens included, since they too take the start-up's place.
TEST(RootScreenChoiceTest, OnlyTheScreensThatReplaceTheStartUpFinishItsLoading) {
    const std::vector<std::pair<RootScreen, bool>> rows{
        {{RootScreen::Gate{}}, false},
        {{RootScreen::Onboarding{}}, true},
        {{RootScreen::OnboardingFailedStart{BootstrapResult::ready("u")}}, true},
        {{RootScreen::TaskList{"u"}}, true},
        {{RootScreen::NoWorkspaces{"u"}}, true},
        {{RootScreen::Bootstrap{BootstrapState{BootstrapState::Loading{}}}}, false},
        {{RootScreen::Offline{}}, true},
        {{RootScreen::Error{}}, true},
        {{RootScreen::Loading{}}, false},
    };
    for (const auto& [screen, finishes] : rows) {
        EXPECT_EQ(screen.finishesLoading(), finishes) << screen.name();
    }
}

}  // namespace root_screen_choice_test
}  // namespace quorla::app
