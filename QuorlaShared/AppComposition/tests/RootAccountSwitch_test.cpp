/*
 * Runs account handoffs against a connected account data controller and a bootstrap store whose
 * probes the tests answer by hand. A test puts the bootstrap in some state, awaits one handoff for
 * "u1", and then looks at three effects: whether the account is still open, what the bootstrap
 * state is, and how often the task list was shown. The scripted list of current users decides how
 * far a handoff gets, since the user can differ between two reads within one run.
 */
#include "AppComposition/RootAccountSwitch.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/testing/AccountDataHarness.h"
#include "AppLogic/testing/Bootstrap/BootstrapPrinting.h"
#include "AppLogic/testing/Bootstrap/FakeBootstrapProbing.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace root_account_switch_test {

using app_logic::BootstrapResult;
using app_logic::BootstrapState;
using app_logic::testing::readyState;
using rpc_contract::BootstrapLocale;
using runtime::runToCompletion;
using runtime::runUntilIdle;

class RootAccountSwitchTest : public ::testing::Test {
protected:
    RootAccountSwitchTest() { accountData_.connect("u1", readyState("u1")); }

    // The current user is read in turn from `users_`, the last one repeating.
    [[nodiscard]] RootAccountSwitch accountSwitch() {
        // The closures capture the fixture, so the returned switch must not outlive the test that
        // asked for it.
        return {
            .accountData = accountData_.controller,
            .bootstrap = &bootstrap_,
            .showTaskList = [this] { ++taskListShown_; },
            .currentUserID =
                [this] {
                    // With {"u1", "u2"} read 0 gives "u1", read 1 gives "u2", and read 2 uses
                    // index min(2, 1) = 1, so "u2" again. The list must not be empty: size() - 1
                    // would wrap round and at() would throw.
                    const auto user = users_.at(std::min(reads_, users_.size() - 1));
                    ++reads_;
                    return user;
                },
        };
    }

    testing::AccountDataHarness accountData_;
    std::shared_ptr<app_logic::testing::FakeBootstrapProbing> probe_ =
        std::make_shared<app_logic::testing::FakeBootstrapProbing>();
    // Takes the probe when it is constructed, so `probe_` has to be declared before it.
    BootstrapStore bootstrap_{probe_};
    std::vector<std::optional<std::string>> users_{"u1"};
    std::size_t reads_ = 0;
    int taskListShown_ = 0;
};

TEST_F(RootAccountSwitchTest, DropsTheRunningBootstrapDisconnectsAndShowsTheTaskList) {
    bootstrap_.accept(BootstrapResult::ready("u0"));
    // Left running on purpose, so that the handoff meets a bootstrap whose probe has no answer
    // yet.
    auto starting = bootstrap_.start(BootstrapLocale::en);

    runToCompletion(accountSwitch().handoff({.userID = "u1"}));
    // Answered only after the handoff. The late result must not land: the start gives nullopt and
    // the state stays Loading instead of completing with "u1" or keeping the "u0" accepted
    // earlier.
    probe_->probes.answer(BootstrapResult::ready("u1"));

    EXPECT_EQ(runToCompletion(std::move(starting)), std::nullopt);
    EXPECT_EQ(bootstrap_.state(), BootstrapState{BootstrapState::Loading{}});
    EXPECT_FALSE(accountData_.controller->hasOpenAccount());
    EXPECT_EQ(taskListShown_, 1);
    // One read comes before the disconnect and one after it; the second is what lets a user change
    // in between be noticed.
    EXPECT_EQ(reads_, 2u);
}

TEST_F(RootAccountSwitchTest, ASessionOfAnotherUserChangesNothing) {
    // Both rounds share one fixture, so the second also relies on the first having left the
    // account open.
    for (const std::optional<std::string>& current :
         {std::optional<std::string>("u2"), std::optional<std::string>()}) {
        SCOPED_TRACE(current.value_or("nobody"));
        users_ = {current};
        reads_ = 0;
        auto starting = bootstrap_.start(BootstrapLocale::en);

        runToCompletion(accountSwitch().handoff({.userID = "u1"}));
        probe_->probes.answer(BootstrapResult::ready("u1"));

        // The bootstrap started before the refused handoff is still the valid one, so its probe's
        // answer completes it as usual.
        EXPECT_EQ(runToCompletion(std::move(starting)),
                  BootstrapState{BootstrapState::Completed{BootstrapResult::ready("u1")}});
        EXPECT_TRUE(accountData_.controller->hasOpenAccount());
        EXPECT_EQ(taskListShown_, 0);
    }
}

TEST_F(RootAccountSwitchTest, AUserChangeDuringTheDisconnectStopsBeforeTheTaskList) {
    bootstrap_.accept(BootstrapResult::ready("u1"));
    // The first read matches the handoff's user and lets the disconnect happen; the second does
    // not, and stops the rest.
    users_ = {"u1", "u2"};

    runToCompletion(accountSwitch().handoff({.userID = "u1"}));

    EXPECT_FALSE(accountData_.controller->hasOpenAccount());
    // Still completed, which shows that the bootstrap is dropped after the second user check and
    // not together with the disconnect.
    EXPECT_EQ(bootstrap_.state(),
              BootstrapState{BootstrapState::Completed{BootstrapResult::ready("u1")}});
    EXPECT_EQ(taskListShown_, 0);
}

}  // namespace root_account_switch_test
}  // namespace quorla::app_composition
